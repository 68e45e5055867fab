#pragma once

#include "farm_controller.h"
#include "gadget_list_model.h"
#include "notif_mode.h"
#include "reminder_records.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <utility>

// One group of the reminder page: the reminders under one key, in the list's order.
class NotifGrup {
    Q_GADGET
    QML_VALUE_TYPE(notifGrup)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString icon READ icon)
    Q_PROPERTY(int count READ count)

public:
    QString key;
    QList<ListNotif> notifs;

    QString icon() const { return notifs.isEmpty() ? QString() : notifs.first().icon(); }
    int count() const { return int(notifs.size()); }
    bool operator==(const NotifGrup&) const = default;
};

// The reminders of one month: their groups by title, the period filter (today, this week, the month), the
// show-completed switch, the group chosen in the legend, and the page's writes. Every row lives once, keyed
// by its id; the shown list and the groups are rebuilt from it, so a change of `done` shows in both.
// "Today" is read when used and the views are rebuilt at midnight. It belongs to the signed-in account's
// farm: sign-out and a farm change drop it.
class NotifController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lives in the registry")
    Q_PROPERTY(QDate startDate READ startDate NOTIFY monthChanged)
    Q_PROPERTY(QDate endDate READ endDate NOTIFY monthChanged)
    Q_PROPERTY(QDate today READ today NOTIFY todayChanged)
    Q_PROPERTY(bool currentMonth READ currentMonth NOTIFY monthChanged)
    Q_PROPERTY(NotifMode::Value notifMode READ notifMode NOTIFY notifModeChanged)
    Q_PROPERTY(bool showDone READ showDone NOTIFY showDoneChanged)
    Q_PROPERTY(QString selectedGrup READ selectedGrupText NOTIFY selectedGrupChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(GadgetListModel* shownNotifs READ shownNotifsModel CONSTANT)
    Q_PROPERTY(GadgetListModel* notifGrups READ notifGrupsModel CONSTANT)
    // The reminders whose toggle or delete is on its way.
    Q_PROPERTY(QVariantList writingIds READ writingIds NOTIFY writingChanged)

public:
    explicit NotifController(FarmSession& session, QObject* parent = nullptr);

    void onInit() override;

    QDate today() const;
    QDate startDate() const { return startDate_; }
    QDate endDate() const { return endDate_; }
    bool currentMonth() const;
    NotifMode::Value notifMode() const { return notifMode_; }
    bool showDone() const { return showDone_; }
    const std::optional<QString>& selectedGrup() const { return selectedGrup_; }
    QString selectedGrupText() const { return selectedGrup_.value_or(QString()); }
    bool isLoading() const { return loading_ > 0; }
    const QList<ListNotif>& allNotifs() const { return allNotifs_; }
    const QList<ListNotif>& shownNotifs() const { return shownNotifs_.items(); }
    const QList<NotifGrup>& notifGrups() const { return notifGrups_.items(); }
    GadgetListModel* shownNotifsModel() { return &shownNotifs_; }
    GadgetListModel* notifGrupsModel() { return &notifGrups_; }

    // The days the next load asks for.
    std::pair<QDate, QDate> loadRange() const;
    QCoro::Task<void> getNotifList();
    Q_INVOKABLE void previousMonth();
    Q_INVOKABLE void nextMonth();
    Q_INVOKABLE void selectNotifGrup(const QString& key);
    void selectGrup(std::optional<QString> key);
    Q_INVOKABLE void setNotifMode(NotifMode::Value mode);
    Q_INVOKABLE void setDoneVisibility(bool show);
    // The writes act on the row with the reminder's id; a refusal or no answer changes nothing. A reminder
    // whose toggle or delete is on its way takes no second one of either, and its row shows it.
    QCoro::Task<bool> toogleListNotif(ListNotif notif);
    QCoro::Task<bool> deleteListNotif(ListNotif notif);
    Q_INVOKABLE void toggle(const ListNotif& notif) { toogleListNotif(notif); }
    Q_INVOKABLE void remove(const ListNotif& notif) { deleteListNotif(notif); }
    Q_INVOKABLE bool isWriting(qint64 id) const { return writingIds_.contains(id); }
    QVariantList writingIds() const;
    // A task; the outcome is empty when stored, else a translation key or the service's refusal key.
    QCoro::Task<QString> addListNotif(QString title, QString text, QString date);
    // The event a reminder proposes; the outcome is empty when stored (the reminder is then marked done),
    // else the service's refusal key or "error-network".
    QCoro::Task<QString> addCowEvent(NotifEvent proposal, CowEvent event);

    // What a row shows, by the rules on today's date.
    Q_INVOKABLE QColor stateColor(const ListNotif& notif) const;
    Q_INVOKABLE bool offersDone(const ListNotif& notif) const;
    // The row's text: an animal reminder's translated, "@val" filled with its event date; a task's as typed.
    Q_INVOKABLE QString rowText(const ListNotif& notif) const;
    // The quick action's event category name ("" for none) and whether its window is open now.
    Q_INVOKABLE QString proposedEvent(const ListNotif& notif) const;
    Q_INVOKABLE QString proposalIcon(const ListNotif& notif) const;
    Q_INVOKABLE bool dateOK(const ListNotif& notif) const;
    // Records the proposed event at `at`, with the notes; proposalSaved(ok) follows.
    Q_INVOKABLE void recordProposal(const ListNotif& notif, bool positive, const QString& note,
                                    const QDateTime& at);
    // The moment the dialogs open at, from the app's one clock.
    Q_INVOKABLE QDateTime now() const;

    Q_INVOKABLE QString photoAddress(const QString& fileName) const;
    // The task dialog's save: a blank title or notes is refused here; otherwise taskSaved(outcome) follows.
    Q_INVOKABLE QString saveTask(const QString& title, const QString& text, const QDateTime& date);

    // The midnight timer fired: when the date did change, filters and the current-month test follow it, and
    // the list loads again when the days it needs changed; otherwise (an early timer) it waits for the date
    // again.
    void dayTurned();

Q_SIGNALS:
    void monthChanged();
    void todayChanged();
    void notifModeChanged();
    void showDoneChanged();
    void selectedGrupChanged();
    void loadingChanged();
    void proposalSaved(const QString& outcome);
    void taskSaved(const QString& outcome);
    // A toggle or delete that the service did not take, with the translated reason.
    void writeFailed(const QString& message);
    void writingChanged();

private:
    // Posts a write whose reply is the new row's id: the id, or none and the refusal key or "error-network".
    template <class E, class R> QCoro::Task<std::pair<qint64, QString>> postNew(E endpoint, R request);
    void reportRefusal(const QString& key);
    void setAll(QList<ListNotif> notifs);
    void regroup();
    void showRows();
    QList<ListNotif> filtered(const QList<ListNotif>& notifs) const;
    void stepMonth(int months);
    void armMidnight();
    void changeLoading(int delta);
    // A confirmed write makes a load still on its way stale: its answer would bring back what the write
    // changed, so the month is read again after it.
    void afterWrite();
    void setWriting(qint64 id, bool writing);

    QDate startDate_;
    QDate endDate_;
    NotifMode::Value notifMode_ = NotifMode::month;
    bool showDone_ = true;
    std::optional<QString> selectedGrup_;
    QList<ListNotif> allNotifs_;
    RecordListModel<ListNotif> shownNotifs_;
    RecordListModel<NotifGrup> notifGrups_;
    QTimer midnight_;
    QDate shownDay_;
    std::pair<QDate, QDate> asked_; // the days of the last load
    int loading_ = 0;
    quint64 loads_ = 0;
    QSet<qint64> writingIds_;
};
