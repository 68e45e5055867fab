#pragma once

#include "app_controller_network_ops.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The placeholder page's update check: asks the farm service for a newer version and opens its address in
// the browser, or tells that the running version is current. A failed check or an address that cannot be
// opened is reported as a failure, never as "current".
class UpdateCheck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppControllerNetworkOps* account READ account WRITE setAccount NOTIFY accountChanged)
    Q_PROPERTY(Outcome outcome READ outcome NOTIFY outcomeChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    enum Outcome { None, Current, Failed };
    Q_ENUM(Outcome)

    explicit UpdateCheck(QObject* parent = nullptr);

    AppControllerNetworkOps* account() const { return account_; }
    void setAccount(AppControllerNetworkOps* account);
    Outcome outcome() const { return outcome_; }
    bool busy() const { return busy_; }

    // Started, not awaited; a press while a check runs does nothing.
    Q_INVOKABLE void check() { run(); }
    QCoro::Task<void> run();

    // Only a https address with a host goes to the browser.
    static bool mayOpen(const QUrl& url);

Q_SIGNALS:
    void accountChanged();
    void outcomeChanged();
    void busyChanged();

private:
    void setOutcome(Outcome outcome);
    void setBusy(bool busy);

    QPointer<AppControllerNetworkOps> account_;
    Outcome outcome_ = None;
    bool busy_ = false;
};
