#include "app_controller.h"
#include "cattle_vm.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "login_controller.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QQmlEngine>

namespace {

constexpr qint64 kFarm = 4; // the newcomer's own farm, filled here
const QString kReader = QStringLiteral("herd.reader@example.com");

qint64 addGroup(ServiceCalls& calls, const QByteArray& token, const char* name, int color) {
    const ServiceCalls::Json body = {{"sid", kFarm},
                                     {"herd", {{"id", 0}, {"name", name}, {"color", color}, {"count", 0}}}};
    return calls.call(QStringLiteral("addherd"), body, token)["data"].get<qint64>();
}

// Two groups, one with two animals and one empty, and two animals in no group.
void fillFarm(ServiceProcess& service) {
    ServiceCalls calls(service);
    FarmFixture farm(calls, service.dataDir(), kFarm);
    const QByteArray token = calls.token(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
    const qint64 milking = addGroup(calls, token, "Sağmal", 3);
    addGroup(calls, token, "Kuru", 0);
    farm.animal(QStringLiteral("TR101"), 0, 1500, milking);
    farm.animal(QStringLiteral("TR102"), 0, 1400, milking);
    farm.animal(QStringLiteral("TR201"), 0, 600);
    farm.animal(QStringLiteral("TR202"), 1, 30);
    farm.rederive();
    // A member who may read the herd but not change it.
    if (farm.member(kReader, {QStringLiteral("hr")}).isEmpty())
        qFatal("the reader account could not be made");
}

} // namespace

// The herd-group screens against the real stand-in, signed in as the owner of a small farm; the test may
// take an animal out of the herd behind the page's back and sign another account in.
class HerdTest : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
public:
    explicit HerdTest(ServiceProcess& service) : service_(service) {}
    // A fresh build has no screenshot folder yet.
    QString screenshotDir() const {
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        return QStringLiteral(SCREENSHOT_DIR);
    }
    // The animal leaves the herd, or comes back, in the service's own rows.
    Q_INVOKABLE bool setAnimalStatus(const QString& kupe, const QString& status) {
        const ServiceDb db(service_.dataDir());
        return db.exec(QStringLiteral("UPDATE animals SET status = ? WHERE farm_id = ? AND kupe = ?"),
                       {status, kFarm, kupe});
    }
    Q_INVOKABLE bool signIn(const QString& email, const QString& password) {
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(email, password));
        const AppController* app = Registry::instance().find<AppController>();
        return app && app->isSignedIn() && app->user().email == email;
    }

private:
    ServiceProcess& service_;
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    return runQuickTestsWithService(
        argc, argv, "herd_screens", QUICK_TEST_SOURCE_DIR, service,
        [](ServiceProcess& s) {
            QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(
                QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1")));
            CattleVM* vm = Registry::instance().find<CattleVM>();
            QDeadlineTimer deadline(10000);
            while ((vm->loadedSid() != kFarm || vm->isLoading() || vm->herds().size() < 2) &&
                   !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (vm->herds().size() < 2)
                qFatal("the dashboard did not load the farm's groups");
            qmlRegisterSingletonType<HerdTest>("HerdTest", 1, 0, "HerdTest",
                                               [&s](QQmlEngine*, QJSEngine*) { return new HerdTest(s); });
        },
        [](ServiceProcess& s) {
            QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
            fillFarm(s);
        });
}

#include "tst_herd_screens.moc"
