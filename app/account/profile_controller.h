#pragma once

#include "account_records.h"
#include "farm_controller.h"
#include "gadget_list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What the profile and settings pages share: the farm's members (with the entry codes that wait for an
// account), the manager's e-mail and the farm's own reminder rules, with the calls that change them. Lists
// change only when the service took a write. Registered by the profile page when it first opens after a
// sign-in or a change of farm, and kept until then.
class ProfileController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the profile page")
    // Lists reach the views as models, never as value sequences, whose copies QML may outlive.
    Q_PROPERTY(GadgetListModel* syncUsers READ syncUsersModel CONSTANT)
    Q_PROPERTY(QString adminEmail READ adminEmail NOTIFY adminEmailChanged)
    Q_PROPERTY(GadgetListModel* customNotifs READ customNotifsModel CONSTANT)
    // The members and codes (by e-mail) whose removal is on its way.
    Q_PROPERTY(QStringList removing READ removing NOTIFY removingChanged)

public:
    explicit ProfileController(FarmSession& session, QObject* parent = nullptr);

    // Loads the members and the rules, not waiting for them.
    void onInit() override;

    const QList<SyncUser>& syncUsers() const { return syncUsers_.items(); }
    const QString& adminEmail() const { return adminEmail_; }
    const QList<CustomNotif>& customNotifs() const { return customNotifs_.items(); }
    GadgetListModel* syncUsersModel() { return &syncUsers_; }
    GadgetListModel* customNotifsModel() { return &customNotifs_; }
    QStringList removing() const { return QStringList(removing_.cbegin(), removing_.cend()); }

    // A new entry code, or the error key to show in its place.
    struct EntryCode {
        QString code;
        QString error;
    };
    // How a rule's save ended: the error key when it did not.
    struct RuleSave {
        bool ok = false;
        std::optional<QString> message;
    };

    QCoro::Task<void> getSyncUserList();
    QCoro::Task<EntryCode> getEntryCode();
    // Registers the code and lists it with the rights the service gave it.
    QCoro::Task<bool> saveEntryCode(QString code);
    QCoro::Task<void> updateUserYetki(SyncUser member);
    // A member whose removal is on its way takes no second one, and no change of rights.
    QCoro::Task<void> deleteSyncUser(SyncUser member);
    QCoro::Task<void> getCustomNotifs();
    QCoro::Task<RuleSave> saveCustomNotif(CustomNotif rule);
    // The error key when the rule was not deleted, "" when it was.
    QCoro::Task<QString> deleteCustomNotif(CustomNotif rule);

    // The views' entry points; each starts its call without waiting for it.
    Q_INVOKABLE void reloadMembers() { getSyncUserList(); }
    // Codes that were used or lapsed since the list was loaded show their state: reloads while one waits.
    Q_INVOKABLE void reloadWhilePending();
    Q_INVOKABLE void saveRights(const SyncUser& member) { updateUserYetki(member); }
    Q_INVOKABLE void removeMember(const SyncUser& member) { deleteSyncUser(member); }

Q_SIGNALS:
    void syncUsersChanged();
    void adminEmailChanged();
    void customNotifsChanged();
    void removingChanged();

private:
    // Counts the loads and the confirmed writes, so that only a load started after the last of them fills
    // its list: an older one would put back what a write changed.
    quint64 membersLoad_ = 0;
    quint64 rulesLoad_ = 0;
    RecordListModel<SyncUser, QString> syncUsers_{this, [](const SyncUser& u) { return u.email; }};
    QString adminEmail_;
    QSet<QString> removing_;
    RecordListModel<CustomNotif> customNotifs_;
};
