#pragma once

#include "app_controller_network_ops.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What every account dialog shares: its button is disabled while its request runs, a refusal keeps the
// dialog open with the translated error, and `done` tells it to close once the service took the change.
class AccountForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a base of the account dialogs' forms")
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit AccountForm(QObject* parent = nullptr);

    bool busy() const { return busy_; }
    QString error() const { return error_; }
    // The dialog's message line clears itself after its time.
    Q_INVOKABLE void clearError() { setError({}); }

Q_SIGNALS:
    void busyChanged();
    void errorChanged();
    void done();
    // The texts a form's fields hold, written from QML.
    void textsChanged();

protected:
    // The account operations; none outside the app's composition.
    AppControllerNetworkOps* ops() const;
    // Starts a request: false (and nothing changes) while one runs.
    bool begin();
    // Ends it: closes on success, shows the error otherwise.
    void finish(const AccountReply& reply);
    // Shows `key` translated ("" clears).
    void setError(const QString& key);
    void setBusy(bool busy);

private:
    bool busy_ = false;
    QString error_;
};

// The join dialog: the manager's e-mail and the entry code as typed, sent as they stand. Only a manager
// can type a code.
class JoinDairyForm : public AccountForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString adminEmail MEMBER adminEmail_ NOTIFY textsChanged)
    Q_PROPERTY(QString code MEMBER code_ NOTIFY textsChanged)
    Q_PROPERTY(bool codeEditable READ codeEditable CONSTANT)

public:
    explicit JoinDairyForm(QObject* parent = nullptr);
    bool codeEditable() const { return codeEditable_; }

    Q_INVOKABLE void join() { submit(); }
    QCoro::Task<void> submit();

private:
    QString adminEmail_;
    QString code_;
    bool codeEditable_ = false;
};

// The account edit dialog: the name and the farm number, filled from the account when it opens; only the
// manager can change the farm number, and the request carries it unchanged for anyone else.
class EditAccountForm : public AccountForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER name_ NOTIFY textsChanged)
    Q_PROPERTY(QString farmNumber MEMBER farmNumber_ NOTIFY textsChanged)
    Q_PROPERTY(bool farmNumberEditable READ farmNumberEditable CONSTANT)

public:
    explicit EditAccountForm(QObject* parent = nullptr);
    bool farmNumberEditable() const { return farmNumberEditable_; }

    Q_INVOKABLE void save() { submit(); }
    QCoro::Task<void> submit();

private:
    QString name_;
    QString farmNumber_;
    bool farmNumberEditable_ = false;
};

// The password dialog: the current password and the new one twice. The button is offered for a new
// password of at least 7 characters repeated exactly; the service checks the rest and names what it refuses.
class PassChangeForm : public AccountForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString current MEMBER current_ NOTIFY textsChanged)
    Q_PROPERTY(QString next MEMBER next_ NOTIFY textsChanged)
    Q_PROPERTY(QString repeat MEMBER repeat_ NOTIFY textsChanged)
    Q_PROPERTY(bool canChange READ canChange NOTIFY textsChanged)

public:
    explicit PassChangeForm(QObject* parent = nullptr);

    static bool acceptable(const QString& next, const QString& repeat);
    bool canChange() const { return acceptable(next_, repeat_); }

    Q_INVOKABLE void change() { submit(); }
    QCoro::Task<void> submit();

Q_SIGNALS:
    // After `done`: the translated confirmation for the page to show.
    void changed(const QString& message);

private:
    QString current_;
    QString next_;
    QString repeat_;
};

// The leave dialog: ends the membership; the sign-in screen follows only when the service took it.
class LeaveDairyForm : public AccountForm {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit LeaveDairyForm(QObject* parent = nullptr);

    Q_INVOKABLE void leave() { submit(); }
    QCoro::Task<void> submit();
};
