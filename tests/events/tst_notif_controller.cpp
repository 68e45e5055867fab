// The reminder controller against the real stand-in: a task added and marked done keeps the dashboard's
// counts equal to the list's open rows, and a farm change or a sign-out drops the controller.
#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "cattle_vm.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "login_controller.h"
#include "notif_controller.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTest>

namespace {

const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
constexpr qint64 kFarm = 4;

qint64 openCount(const QList<ListNotif>& rows) {
    return std::count_if(rows.cbegin(), rows.cend(), [](const ListNotif& n) { return n.done == 0; });
}

} // namespace

class TstNotifController : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<FarmFixture> farm_;
    std::unique_ptr<StorageFixture> storage_;

    NotifController* reminders() {
        NotifController* ctrl = Registry::instance().find<NotifController>();
        [&] {
            QVERIFY(ctrl);
            QTRY_VERIFY(!ctrl->isLoading());
        }();
        return ctrl;
    }

private slots:
    void initTestCase() {
        QVERIFY(service_.start());
        ServiceCalls calls(service_);
        farm_ = std::make_unique<FarmFixture>(calls, service_.dataDir(), kFarm);
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(kEmail, kPass));
        QVERIFY(Registry::instance().find<AppController>()->isSignedIn());
        QTRY_VERIFY(!Registry::instance().find<CattleVM>()->isLoading());
    }
    void cleanup() {
        Registry::instance().clear();
        storage_.reset();
    }

    // Today's task, then marked done: the dashboard's day count is the day filter's open rows at each step.
    void countsFollowTheWrites() {
        Registry::instance().find<AppController>()->setNotifMode(NotifMode::day);
        NotifController* ctrl = reminders();
        QCOMPARE(ctrl->notifMode(), NotifMode::day);
        CattleVM* vm = Registry::instance().find<CattleVM>();
        const QString today = ctrl->today().toString(Qt::ISODate);
        QCOMPARE(
            QCoro::waitFor(ctrl->addListNotif(QStringLiteral("Süt tankı"), QStringLiteral("servis"), today)),
            QString());
        QCOMPARE(ctrl->shownNotifs().last().title, QStringLiteral("Süt tankı"));
        QTRY_COMPARE(vm->notifCounts().day, openCount(ctrl->shownNotifs()));
        const ListNotif task = ctrl->shownNotifs().last();
        QVERIFY(QCoro::waitFor(ctrl->toogleListNotif(task)));
        QCOMPARE(
            farm_->db().scalar(QStringLiteral("SELECT done FROM reminders WHERE id = ?"), {task.id}).toInt(),
            1);
        QTRY_COMPARE(vm->notifCounts().day, openCount(ctrl->shownNotifs()));
        // A blank title is the service's refusal, shown by its key.
        QCOMPARE(QCoro::waitFor(ctrl->addListNotif(QStringLiteral(" "), QStringLiteral("x"), today)),
                 QStringLiteral("AddListNotif_titleerr"));
    }

    // The month and the lists persist while registered; a farm change and a sign-out drop the controller.
    void controllerBelongsToTheFarm() {
        NotifController* first = reminders();
        first->nextMonth();
        QTRY_VERIFY(!first->isLoading());
        QPointer<NotifController> watched(first);
        InitialBinding::resetFarmControllers();
        QTRY_VERIFY(!watched);
        NotifController* second = reminders();
        QVERIFY(second->currentMonth());
        QPointer<NotifController> watchedSecond(second);
        Registry::instance().find<AppControllerNetworkOps>()->signOut();
        QTRY_VERIFY(!watchedSecond);
        QVERIFY(!Registry::instance().isCreated<NotifController>());
    }
};

QTEST_GUILESS_MAIN(TstNotifController)
#include "tst_notif_controller.moc"
