#include "app_storage.h"
#include "quick_test_setup.h"
#include "screen_test_helper.h"
#include "service_db.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QQmlEngine>

// The whole window against the real stand-in, from the owner's new entry code to another account that
// joins with it and the end of the run.
class JoinTest : public ScreenTestHelper {
    Q_OBJECT
public:
    JoinTest() : ScreenTestHelper(QStringLiteral(SCREENSHOT_DIR)) {}
    // A value of the local storage as text, "" when absent.
    Q_INVOKABLE QString stored(const QString& key) const { return AppStorage::read(key).toString(); }
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    return runQuickTestsWithService(
        argc, argv, "join_flow", QUICK_TEST_SOURCE_DIR, service,
        [](ServiceProcess&) {
            qmlRegisterSingletonType<JoinTest>("JoinTest", 1, 0, "JoinTest",
                                               [](QQmlEngine*, QJSEngine*) { return new JoinTest; });
        },
        [](ServiceProcess& s) {
            // The owner's farm keeps settings of its own, which a member who joins takes over.
            ServiceDb(s.dataDir())
                .exec(QStringLiteral(
                    "INSERT INTO settings (farm_id, units, currency, weannotif, weanday, pregnotif, pregday, "
                    "drynotif, dryday, updated_at) VALUES (1, 'birim_metric', 'EUR', 1, 60, 1, 35, 1, 55, "
                    "'2026-01-01 00:00:00') ON CONFLICT (farm_id) DO UPDATE SET currency = "
                    "excluded.currency, "
                    "dryday = excluded.dryday"));
        });
}

#include "tst_join_flow.moc"
