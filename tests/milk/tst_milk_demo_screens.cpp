// The milk page on the demo farm, against the real stand-in: 45 milking cows and two milkings a day of
// each, enough lines for the lists to scroll and make their rows again.
#include "screen_test_helper.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QQmlEngine>

class MilkDemoTest : public ScreenTestHelper {
    Q_OBJECT
public:
    MilkDemoTest() : ScreenTestHelper(QStringLiteral(SCREENSHOT_DIR)) {}
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    return runQuickTestsWithService(argc, argv, "milk_demo_screens", QUICK_TEST_SOURCE_DIR, service,
                                    [](ServiceProcess&) {
                                        signInAndWaitForFarm(QStringLiteral("owner@example.com"),
                                                             QStringLiteral("Demo1234"));
                                        qmlRegisterSingletonType<MilkDemoTest>(
                                            "MilkDemoTest", 1, 0, "MilkDemoTest",
                                            [](QQmlEngine*, QJSEngine*) { return new MilkDemoTest; });
                                    });
}

#include "tst_milk_demo_screens.moc"
