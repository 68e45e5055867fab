/*
 * Holds the request cycle the account dialogs share and the forms that join a dairy, edit the
 * account, change the password and leave. Each submit() passes begin(), awaits one operation and
 * hands the reply to finish(), but only if its QPointer shows that the form outlived the wait.
 */
#include "account_forms.h"

#include "app_controller_network_ops.h"
#include "localization.h"
#include "registry.h"
#include "signed_in_user.h"

#include <QPointer>

AccountForm::AccountForm(QObject* parent) : QObject(parent) {}

AppControllerNetworkOps* AccountForm::ops() const {
    return Registry::instance().find<AppControllerNetworkOps>();
}

// After true, finish() or setBusy(false) must follow, or busy_ stays set and later requests are
// refused. False also covers a missing operations object, so callers use ops() right after this
// without a null check.
bool AccountForm::begin() {
    if (busy_ || !ops())
        return false;
    setError({});
    setBusy(true);
    return true;
}

void AccountForm::finish(const AccountReply& reply) {
    // Busy falls before done or the error is signalled, so a handler of either can already start
    // another request.
    setBusy(false);
    if (reply.ok)
        Q_EMIT done();
    else
        setError(reply.error);
}

void AccountForm::setError(const QString& key) {
    const QString text = key.isEmpty() ? QString() : Localization::instance().translate(key);
    // Compares translated texts, so setting the same error again emits nothing.
    if (error_ != text) {
        error_ = text;
        Q_EMIT errorChanged();
    }
}

void AccountForm::setBusy(bool busy) {
    if (busy_ != busy) {
        busy_ = busy;
        Q_EMIT busyChanged();
    }
}

JoinDairyForm::JoinDairyForm(QObject* parent)
    : AccountForm(parent), codeEditable_(SignedInUser::get().admin) {}

QCoro::Task<void> JoinDairyForm::submit() {
    if (!begin())
        co_return;
    QPointer<JoinDairyForm> self(this);
    // Named values: GCC 12 destroys a temporary of a co_await expression twice (heap corruption).
    const QString admin = adminEmail_;
    const QString code = codeEditable_ ? code_ : QString();
    const AccountReply reply = co_await ops()->joinToDairy(admin, code);
    if (self)
        finish(reply);
}

EditAccountForm::EditAccountForm(QObject* parent)
    : AccountForm(parent), name_(SignedInUser::get().isim), farmNumber_(SignedInUser::get().isletme),
      farmNumberEditable_(SignedInUser::get().admin) {}

QCoro::Task<void> EditAccountForm::submit() {
    if (!begin())
        co_return;
    QPointer<EditAccountForm> self(this);
    // A member's farm number goes back as the account holds it, whatever the field shows.
    const QString farmNumber = farmNumberEditable_ ? farmNumber_ : SignedInUser::get().isletme;
    const AccountReply reply = co_await ops()->editUserInfo(farmNumber, name_);
    if (self)
        finish(reply);
}

PassChangeForm::PassChangeForm(QObject* parent) : AccountForm(parent) {}

bool PassChangeForm::acceptable(const QString& next, const QString& repeat) {
    // toUcs4() counts code points, not UTF-16 units: six emoji outside the basic plane have a
    // QString size of 12 but count as 6 here and are refused.
    return !next.isEmpty() && next == repeat && next.toUcs4().size() >= 7;
}

QCoro::Task<void> PassChangeForm::submit() {
    if (!canChange() || !begin())
        co_return;
    QPointer<PassChangeForm> self(this);
    const auto [ok, message] = co_await ops()->changePassword(current_, next_);
    if (!self)
        co_return;
    if (ok)
        Q_EMIT changed(Localization::instance().translate(QStringLiteral("ProfileView_sifredegisti")));
    // The fallback key is filled in on success too, but finish() reads the error only when ok is
    // false.
    finish(AccountReply{ok, message.isEmpty() ? QStringLiteral("ProfileView_sifrehata") : message});
}

LeaveDairyForm::LeaveDairyForm(QObject* parent) : AccountForm(parent) {}

QCoro::Task<void> LeaveDairyForm::submit() {
    if (!begin())
        co_return;
    QPointer<LeaveDairyForm> self(this);
    // The leave runs to its end also when the dialog closes meanwhile.
    const AccountReply reply = co_await ops()->leaveDairy();
    if (self)
        finish(reply);
}
