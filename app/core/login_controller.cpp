/*
 * Carries a sign-in from the form or from Google to the session's reply. userLogin() checks the
 * input, waits on the service call, hands an account to ops_ and sends a failure through
 * routeError(); the Google path stores its tokens and then joins userLogin(). A wait can outlast
 * the controller, so a QPointer is tested before members are used again.
 */
#include "login_controller.h"

#include "account_endpoints.h"
#include "app_controller_network_ops.h"
#include "app_storage.h"
#include "enum_text.h"
#include "farm_session.h"
#include "google_sign_in.h"
#include "localization.h"

#include <QPointer>
#include <QRegularExpression>

QString LoginScreen::toString(Value value) {
    return QStringLiteral("LoginScreen.") + enumKey(value);
}

LoginController::LoginController(AppControllerNetworkOps& ops, FarmSession& session, QObject* parent)
    : Controller(parent), ops_(ops), session_(session) {}

void LoginController::setEmailError(const QString& text) {
    if (emailError_ != text) {
        emailError_ = text;
        Q_EMIT changed();
    }
}

void LoginController::setPassError(const QString& text) {
    if (passError_ != text) {
        passError_ = text;
        Q_EMIT changed();
    }
}

void LoginController::setLoginError(const QString& text) {
    if (loginError_ != text) {
        loginError_ = text;
        Q_EMIT changed();
    }
}

bool LoginController::isValidEmail(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[^@]+@[^@]+\\.[^@]+$"));
    return pattern.match(text).hasMatch();
}

// Parameters are by value: signIn() passes references and returns at the first suspension, yet the
// password is needed after it.
QCoro::Task<void> LoginController::userLogin(QString email, QString password, std::optional<QString> gtoken) {
    // Enter in the password field reaches here while the busy overlay shows: one sign-in at a time.
    if (isLoading_)
        co_return;
    const Localization& tr = Localization::instance();
    if (!isValidEmail(email)) {
        setEmailError(tr.translate(QStringLiteral("LoginVM_epostaerr")));
        co_return;
    }
    // Code points are counted, not UTF-16 units: four emoji give 4 and are refused, though
    // QString::size() would say 8.
    if (password.toUcs4().size() < 5) {
        setPassError(tr.translate(QStringLiteral("LoginVM_sifhata")));
        co_return;
    }
    // Set after the checks, whose early returns then have nothing to reset, and before the wait,
    // so a second call turns back.
    isLoading_ = true;
    Q_EMIT changed();
    QPointer<LoginController> self(this);
    const LoginRequest request{email,
                               password,
                               ops_.signInDevice(),
                               AppControllerNetworkOps::languageCode(),
                               AppControllerNetworkOps::getTimeOffsetInMinutes(),
                               gtoken};
    const RestApi::ErrorHandler onError = [this, self](const CallFailure& failure) {
        if (self)
            routeError(failureKey(failure));
    };
    const std::optional<AccountSession> reply = co_await session_.call(Endpoints::dlogin, request, onError);
    if (!self)
        co_return;
    if (reply)
        ops_.successfulLogin(reply->user, reply->token, password);
    isLoading_ = false;
    Q_EMIT changed();
}

void LoginController::routeError(const QString& error) {
    if (error == u"temp_password") {
        loginScreen_ = LoginScreen::renewPass;
        Q_EMIT changed();
        return;
    }
    const QString text = Localization::instance().translate(error);
    // The key is tested, not its translation, and "user" comes first: "user_pass" lands on the
    // e-mail field, "pass_short" on the password, "timeout" on the general error.
    if (error.contains(u"user"))
        setEmailError(text);
    else if (error.contains(u"pass"))
        setPassError(text);
    else
        setLoginError(text);
}

QCoro::Task<void> LoginController::loginWithGoogle() {
    QPointer<LoginController> self(this);
    const std::optional<GoogleSignIn::Outcome> outcome =
        co_await GoogleSignIn::authorize(ops_.credentialsPath(), urlOpener_);
    if (!self || !outcome)
        co_return;
    // The tokens go only to the credential storage (these keys are secrets of the user store).
    try {
        co_await AppStorage::write(QStringLiteral("user_google_access_token"), outcome->accessToken);
        // Without a new refresh token the stored one stays.
        if (!outcome->refreshToken.isEmpty())
            co_await AppStorage::write(QStringLiteral("user_google_refresh_token"), outcome->refreshToken);
    } catch (const std::exception& e) {
        qCWarning(lcGoogle).noquote() << "Error: the provider's tokens could not be stored:" << e.what();
        co_return;
    }
    if (!self)
        co_return;
    // This text takes the password's place; RememberedAccounts::entryFor() compares the stored
    // password with it to recognise a Google account.
    co_await userLogin(outcome->email, AppControllerNetworkOps::googlePasswordText(), outcome->accessToken);
}
