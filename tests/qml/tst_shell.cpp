#include "initial_binding.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "screen_test_helper.h"
#include "service_db.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QQmlEngine>

namespace {
ServiceProcess* service = nullptr;
}

// The shell against the real stand-in: the test switches languages and sets the staff member's rights in
// the service's own membership row, which the next sign-in reads.
class ShellTest : public ScreenTestHelper {
    Q_OBJECT
public:
    ShellTest() : ScreenTestHelper(QStringLiteral(SCREENSHOT_DIR)) {}
    Q_INVOKABLE bool setStaffRights(int hr, int mr, int fr) {
        const ServiceDb db(service->dataDir());
        return db.exec(QStringLiteral("UPDATE memberships SET hr = ?, mr = ?, fr = ? WHERE account_id = 2"),
                       {hr, mr, fr});
    }
};

int main(int argc, char** argv) {
    return runQuickTestsWithService(argc, argv, "shell", QUICK_TEST_SOURCE_DIR, service, [](ServiceProcess&) {
        qmlRegisterSingletonType<ShellTest>("ShellTest", 1, 0, "ShellTest",
                                            [](QQmlEngine*, QJSEngine*) { return new ShellTest; });
    });
}

#include "tst_shell.moc"
