/*
 * Runs one update check at a time as a coroutine and shows its state through properties. run()
 * asks the account object and sorts the answer: none is a failure, an empty one means current, and
 * other text must pass mayOpen() before the browser gets it.
 */
#include "update_check.h"

#include "app_controller_network_ops.h"

#include <QDesktopServices>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUpdate, "velbrook.update")

UpdateCheck::UpdateCheck(QObject* parent) : QObject(parent) {}

void UpdateCheck::setAccount(AppControllerNetworkOps* account) {
    if (account_ == account)
        return;
    account_ = account;
    Q_EMIT accountChanged();
}

bool UpdateCheck::mayOpen(const QUrl& url) {
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QCoro::Task<void> UpdateCheck::run() {
    if (busy_)
        co_return;
    QPointer<AppControllerNetworkOps> account = account_;
    if (!account) {
        setOutcome(Failed);
        co_return;
    }
    // This object may be destroyed while the answer is awaited, so no member may be touched after
    // the await until this weak pointer has been checked.
    QPointer<UpdateCheck> self(this);
    // Set before the await, so that a second call during the wait returns at once.
    setBusy(true);
    const std::optional<QString> answer = co_await account->checkNewVersion();
    if (!self)
        co_return;
    setBusy(false);
    if (!answer) {
        setOutcome(Failed);
        co_return;
    }
    if (answer->isEmpty()) {
        setOutcome(Current);
        co_return;
    }
    // Strict parsing makes a malformed address invalid instead of repairing it, and mayOpen() then
    // refuses it.
    const QUrl url(*answer, QUrl::StrictMode);
    if (!mayOpen(url)) {
        qCWarning(lcUpdate) << "the update address is not a https address; it stays closed";
        setOutcome(Failed);
        co_return;
    }
    if (!QDesktopServices::openUrl(url)) {
        qCWarning(lcUpdate) << "the browser did not open the update address";
        setOutcome(Failed);
        co_return;
    }
    // The browser took the address; the page itself stays as it is.
}

void UpdateCheck::setOutcome(Outcome outcome) {
    if (outcome_ == outcome)
        return;
    outcome_ = outcome;
    Q_EMIT outcomeChanged();
}

void UpdateCheck::setBusy(bool busy) {
    if (busy_ == busy)
        return;
    busy_ = busy;
    Q_EMIT busyChanged();
}
