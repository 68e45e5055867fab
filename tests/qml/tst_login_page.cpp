#include "app_controller_network_ops.h"
#include "farm_session.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "scripted_server.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QDir>
#include <QQmlEngine>
#include <memory>

// The sign-in page against the real stand-in: the test moves between languages; the page signs in. Refusals
// the stand-in never gives come from a scripted service that a sign-in controller of its own talks to.
class LoginTest : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
public:
    ~LoginTest() override { restoreSignIn(); }

    // A fresh build has no screenshot folder yet.
    QString screenshotDir() const {
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        return QStringLiteral(SCREENSHOT_DIR);
    }
    Q_INVOKABLE void setLocale(const QString& name) {
        Localization::instance().setCurrentLocale(QLocale(name));
    }

    // From here on the page's sign-in controller is a new one whose every sign-in is refused with `error`.
    Q_INVOKABLE bool scriptSignInRefusal(const QString& error) {
        restoreSignIn();
        auto* ops = Registry::instance().find<AppControllerNetworkOps>();
        if (!ops)
            return false;
        scripted_ = std::make_unique<ScriptedServer>();
        scripted_->setFallback(
            ScriptedServer::Reply::respond(200, R"({"error":")" + error.toUtf8() + R"(","data":null})"));
        session_ = std::make_unique<FarmSession>(scripted_->baseUrl());
        Registry::instance().remove<LoginController>();
        Registry::instance().put(new LoginController(*ops, *session_));
        return true;
    }
    // The stand-in's sign-in controller again, made afresh on its next use.
    Q_INVOKABLE void restoreSignIn() {
        if (!session_)
            return;
        Registry& registry = Registry::instance();
        registry.remove<LoginController>();
        auto* ops = registry.find<AppControllerNetworkOps>();
        auto* session = registry.find<FarmSession>();
        if (ops && session)
            registry.lazyPut<LoginController>([ops, session] { return new LoginController(*ops, *session); });
        session_.reset();
        scripted_.reset();
    }

private:
    std::unique_ptr<ScriptedServer> scripted_;
    std::unique_ptr<FarmSession> session_;
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    return runQuickTestsWithService(
        argc, argv, "login_page", QUICK_TEST_SOURCE_DIR, service, [](ServiceProcess&) {
            qmlRegisterSingletonType<LoginTest>("LoginTest", 1, 0, "LoginTest",
                                                [](QQmlEngine*, QJSEngine*) { return new LoginTest; });
        });
}

#include "tst_login_page.moc"
