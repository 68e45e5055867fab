#pragma once

#include "account_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The accounts remembered on this computer for the account switch: at most one entry per e-mail, kept as
// the JSON text of a list in the credential storage; no entry is the empty text.
namespace RememberedAccounts {

// The list of a stored text; an empty or unreadable text gives none.
QList<QuickUser> parse(const QString& json);
// The text to store: the empty text for no entry.
QString text(const QList<QuickUser>& accounts);
// The list as stored now.
QList<QuickUser> read();

bool contains(const QList<QuickUser>& accounts, const QString& email);
QList<QuickUser> without(QList<QuickUser> accounts, const QString& email);
// `entry` in place of any entry of its e-mail, at the end.
QList<QuickUser> with(QList<QuickUser> accounts, QuickUser entry);
// The entry of `user` with the password it signed in with and, for a provider account, its refresh token.
QuickUser entryFor(const VelbrookUser& user);

} // namespace RememberedAccounts

// Whether the signed-in account is one of the remembered accounts; toggling adds or removes it. The
// account is the one signed in when the box was made.
class QuickLoginToggle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool checked READ checked NOTIFY checkedChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit QuickLoginToggle(QObject* parent = nullptr);

    bool checked() const { return checked_; }
    bool busy() const { return busy_; }

    // Shows the flipped state at once; a failed write puts it back.
    Q_INVOKABLE void toggle() { flip(); }
    QCoro::Task<void> flip();

Q_SIGNALS:
    void checkedChanged();
    void busyChanged();

private:
    void setChecked(bool checked);
    void setBusy(bool busy);

    VelbrookUser user_;
    bool checked_ = false;
    bool busy_ = false;
};
