#pragma once

#include "controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AppControllerNetworkOps;
class FarmSession;

namespace LoginScreen {
Q_NAMESPACE
QML_ELEMENT
enum Value { login, renewPass };
Q_ENUM_NS(Value)
// "LoginScreen.login", "LoginScreen.renewPass".
QString toString(Value value);
} // namespace LoginScreen

// The sign-in form: checks the e-mail and the password, signs in, and routes the service's error to the
// field it names. Errors are shown translated.
class LoginController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through Controllers")
    Q_PROPERTY(LoginScreen::Value loginScreen READ loginScreen NOTIFY changed)
    // QML of Qt 6.4 cannot name lower-case enum values: the mode as a flag.
    Q_PROPERTY(bool renewMode READ renewMode NOTIFY changed)
    Q_PROPERTY(QString emailError READ emailError WRITE setEmailError NOTIFY changed)
    Q_PROPERTY(QString passError READ passError WRITE setPassError NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString loginError READ loginError WRITE setLoginError NOTIFY changed)
    Q_PROPERTY(QString forgotMessage READ forgotMessage NOTIFY changed)
    Q_PROPERTY(QString forgotError READ forgotError NOTIFY changed)

public:
    LoginController(AppControllerNetworkOps& ops, FarmSession& session, QObject* parent = nullptr);

    LoginScreen::Value loginScreen() const { return loginScreen_; }
    bool renewMode() const { return loginScreen_ == LoginScreen::renewPass; }
    QString emailError() const { return emailError_; }
    QString passError() const { return passError_; }
    bool isLoading() const { return isLoading_; }
    QString loginError() const { return loginError_; }
    QString forgotMessage() const { return forgotMessage_; }
    QString forgotError() const { return forgotError_; }
    // The sign-in page clears a field's error when its text changes.
    void setEmailError(const QString& text);
    void setPassError(const QString& text);
    void setLoginError(const QString& text);

    Q_INVOKABLE static bool isValidEmail(const QString& text);
    Q_INVOKABLE void signIn(const QString& email, const QString& password) { userLogin(email, password); }
    // `gtoken`: the identity provider's access token of a Google sign-in.
    QCoro::Task<void> userLogin(QString email, QString password,
                                std::optional<QString> gtoken = std::nullopt);

    // The Google sign-in: the browser flow, its tokens into the credential storage, then the form sign-in
    // with the Google-account password text. A failure is printed only; the page stays as it was.
    Q_INVOKABLE void startGoogleSignIn() { loginWithGoogle(); }
    QCoro::Task<void> loginWithGoogle();
    // How the provider's page is opened (the system browser); tests play the browser.
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { urlOpener_ = std::move(opener); }

Q_SIGNALS:
    void changed();

private:
    void routeError(const QString& error);

    AppControllerNetworkOps& ops_;
    FarmSession& session_;
    LoginScreen::Value loginScreen_ = LoginScreen::login;
    QString emailError_;
    QString passError_;
    bool isLoading_ = false;
    QString loginError_;
    QString forgotMessage_;
    QString forgotError_;
    std::function<bool(const QUrl&)> urlOpener_;
};
