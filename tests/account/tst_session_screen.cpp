/*
 * Runs the Qt Quick tests named session_screen and gives their QML one call that changes an
 * account's password through a second client, with a token of its own. The runner's callback just
 * registers the singleton and signs nobody in.
 */
#include "quick_test_setup.h"
#include "screen_test_helper.h"
#include "service_calls.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QQmlEngine>

// The whole window against the real stand-in while another installation changes the password.
class SessionTest : public ScreenTestHelper {
    Q_OBJECT
public:
    explicit SessionTest(ServiceProcess& service)
        : ScreenTestHelper(QStringLiteral(SCREENSHOT_DIR)), service_(service) {}
    // Signs in elsewhere and changes the password there, which ends every other session of the account.
    Q_INVOKABLE QString changePasswordElsewhere(const QString& email, const QString& pass, const QString& next) {
        ServiceCalls calls(service_);
        // A separate sign-in, so the change isn't sent with the window's own token.
        const QByteArray token = calls.token(email, pass);
        // The uid is fixed at 1, so the email has to be that account's. An empty result means the
        // service took the change.
        return ServiceCalls::error(calls.call(QStringLiteral("changepass"),
                                              {{"sid", 1},
                                               {"uid", 1},
                                               {"email", email.toStdString()},
                                               {"pass", pass.toStdString()},
                                               {"newpass", next.toStdString()}},
                                              token));
    }

private:
    // Not owned: the process has to outlive the singleton.
    ServiceProcess& service_;
};

int main(int argc, char** argv) {
    // Captured by reference below, so the factory reads the pointer when QML first asks for the
    // singleton, not the null set here.
    ServiceProcess* service = nullptr;
    return runQuickTestsWithService(argc, argv, "session_screen", QUICK_TEST_SOURCE_DIR, service,
                                    [&service](ServiceProcess&) {
                                        qmlRegisterSingletonType<SessionTest>(
                                            "SessionTest", 1, 0, "SessionTest",
                                            [&service](QQmlEngine*, QJSEngine*) { return new SessionTest(*service); });
                                    });
}

#include "tst_session_screen.moc"
