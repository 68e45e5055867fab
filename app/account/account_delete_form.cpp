/*
 * Sends the deletion of the signed-in account, either with the typed password or after an owner
 * check at Google. Both ways share the busy state through begin(), so one request runs at a time,
 * and both hold a QPointer to the form because it can be destroyed while they wait. The owner
 * check hangs on check_, which cancel() deletes to end its wait.
 */
#include "account_delete_form.h"

#include "app_controller.h"
#include "profile_log.h"
#include "registry.h"
#include "signed_in_user.h"

AccountDeleteForm::AccountDeleteForm(QObject* parent) : AccountForm(parent) {
    SignedInUser::watch(this, [this] { Q_EMIT googleFormChanged(); });
}

AccountDeleteForm::~AccountDeleteForm() {
    cancel();
}

bool AccountDeleteForm::googleForm() const {
    return SignedInUser::get().login == LoginType::google;
}

void AccountDeleteForm::cancel() {
    // check_ is a QPointer and reads null once its object is gone, so calling this with no check
    // running deletes null and does nothing.
    delete check_.data();
}

QCoro::Task<void> AccountDeleteForm::submitPassword() {
    if (password_.isEmpty()) {
        setError(QStringLiteral("Hesap Şifrenizi Giriniz!"));
        co_return;
    }
    if (!begin())
        co_return;
    QPointer<AccountDeleteForm> self(this);
    const QString password = password_;
    const auto [ok, message] = co_await ops()->deleteUserAccount(password);
    if (self)
        finish(AccountReply{ok, message.value_or(QString())});
}

QCoro::Task<void> AccountDeleteForm::submitGoogle() {
    if (!googleForm() || !begin())
        co_return;
    QPointer<AccountDeleteForm> self(this);
    check_ = new QObject(this);
    const QString email = SignedInUser::get().email;
    const GoogleSignIn::Wait wait = GoogleSignIn::waitAtMost(ownerCheckMs_, check_.data());
    const std::optional<GoogleSignIn::Outcome> owner =
        co_await GoogleSignIn::authorize(ops()->credentialsPath(), open_, wait);
    if (!self)
        co_return;
    cancel();
    // Another account at the provider, even one differing only in letter case, deletes nothing.
    if (!owner || owner->email != email) {
        // Bypasses finish(): neither done nor an error follows, so the dialog stays open and the
        // check can be started again.
        setBusy(false);
        co_return;
    }
    const std::optional<QString> token = owner->accessToken;
    const auto [ok, message] =
        co_await ops()->deleteUserAccount(AppControllerNetworkOps::googlePasswordText(), token);
    if (self)
        finish(AccountReply{ok, message.value_or(QString())});
}
