#include "app_binding.h"
#include "app_storage.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "screen_test_helper.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QQmlEngine>

// The account page and its dialogs against the real stand-in, as the demo farm's manager and as its member.
class AccountTest : public ScreenTestHelper {
    Q_OBJECT
public:
    AccountTest() : ScreenTestHelper(QStringLiteral(SCREENSHOT_DIR)) {}
    // Signs the account in place of the one signed in, with a fresh registration of the page's controllers.
    Q_INVOKABLE bool signIn(const QString& email, const QString& password) {
        QCoro::waitFor(Registry::instance().find<AppControllerNetworkOps>()->userLogOut());
        signInAndWaitForFarm(email, password);
        return Registry::instance().find<AppController>()->user().email == email;
    }
    Q_INVOKABLE QString rememberedText() const { return AppStorage::instance()->quickLoginJson(); }
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    return runQuickTestsWithService(
        argc, argv, "account_screens", QUICK_TEST_SOURCE_DIR, service, [](ServiceProcess&) {
            signInAndWaitForFarm(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"), 1);
            qmlRegisterSingletonType<AccountTest>("AccountTest", 1, 0, "AccountTest",
                                                  [](QQmlEngine*, QJSEngine*) { return new AccountTest; });
        });
}

#include "tst_account_screens.moc"
