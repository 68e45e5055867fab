/*
 * Runs the batch grid's Quick tests against a live service process. One callback seeds farm 4 with
 * two animals; the other signs in and registers the helper object that the QML side calls. Through
 * it a test can compare what the service has stored, read straight from its database, with the
 * count the app's own view model holds, and can drive the locale, the clipboard and repeated keys.
 */
#include "app_controller.h"
#include "cattle_vm.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

// The batch grid opened on its own against the real stand-in, signed in as the owner of farm 4, which
// holds one animal whose tag a test row repeats.
class GridTest : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
public:
    explicit GridTest(ServiceProcess& service) : service_(service) {}
    QString screenshotDir() const {
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        return QStringLiteral(SCREENSHOT_DIR);
    }
    Q_INVOKABLE void setLocale(const QString& name) {
        Localization::instance().setCurrentLocale(QLocale(name));
    }
    // Animals of farm 4 with that ear tag, as stored.
    Q_INVOKABLE int stored(const QString& kupe) const {
        // Each call opens its own read-only connection, so it reads the rows as they are now and
        // cannot alter them. Animals of any status count, unlike in liveAnimals().
        return ServiceDb(service_.dataDir(), ServiceDb::Mode::ReadOnly)
            .scalar(QStringLiteral("SELECT count(*) FROM animals WHERE farm_id = 4 AND kupe = ?"), {kupe})
            .toInt();
    }
    Q_INVOKABLE int liveAnimals() const {
        return ServiceDb(service_.dataDir(), ServiceDb::Mode::ReadOnly)
            .scalar(QStringLiteral("SELECT count(*) FROM animals WHERE farm_id = 4 AND status = 'live'"))
            .toInt();
    }
    Q_INVOKABLE qint64 dashboardAnimals() const {
        return Registry::instance().find<CattleVM>()->allCowCount();
    }
    // What a copy elsewhere leaves for the paste keys.
    Q_INVOKABLE void setClipboard(const QString& text) const { QGuiApplication::clipboard()->setText(text); }
    // A key held down: the repeated press that follows the first.
    Q_INVOKABLE void autoRepeat(QQuickItem* item, int key) const {
        // The event goes to the window, which passes it to the item with focus; the argument only
        // locates that window and must already be in one. sendEvent delivers before returning, so
        // a stack event is enough.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), /*autorep=*/true);
        QCoreApplication::sendEvent(item->window(), &press);
    }

private:
    ServiceProcess& service_;
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    return runQuickTestsWithService(
        argc, argv, "cow_data_grid", QUICK_TEST_SOURCE_DIR, service,
        [](ServiceProcess& s) {
            // Blocks until the sign-in coroutine finishes, so the check that follows sees its
            // outcome.
            QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(
                QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1")));
            if (!Registry::instance().find<AppController>()->isSignedIn())
                qFatal("the sign-in failed");
            // The engine owns the object returned here, while the service is only borrowed and
            // must outlive it.
            qmlRegisterSingletonType<GridTest>("GridTest", 1, 0, "GridTest",
                                               [&s](QQmlEngine*, QJSEngine*) { return new GridTest(s); });
        },
        [](ServiceProcess& s) {
            ServiceCalls calls(s);
            FarmFixture farm(calls, s.dataDir(), 4);
            farm.animal(QStringLiteral("TR-USED"), 0, 1500);
            farm.animal(QStringLiteral("TR-DAM"), 0, 900);
            farm.rederive();
        });
}

#include "tst_cow_data_grid.moc"
