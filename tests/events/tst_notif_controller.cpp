// The reminder controller against the real stand-in: a task added and marked done keeps the dashboard's
// counts equal to the list's open rows, a toggle or delete on its way takes no second one, a late load
// brings back nothing a write changed, and a farm change or a sign-out drops the controller.
#include "app_binding.h"
#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "cattle_vm.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "login_controller.h"
#include "notif_controller.h"
#include "registry.h"
#include "scripted_server.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <optional>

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

    // A task of today's, added as the page adds one: the newest row of its title.
    ListNotif addTask(NotifController* ctrl, const QString& title) {
        const QString today = ctrl->today().toString(Qt::ISODate);
        [&] {
            QCOMPARE(QCoro::waitFor(ctrl->addListNotif(title, QStringLiteral("not"), today)), QString());
        }();
        ListNotif added;
        for (const ListNotif& n : ctrl->allNotifs())
            if (n.title == title && n.id > added.id)
                added = n;
        return added;
    }
    static std::optional<ListNotif> listed(NotifController* ctrl, qint64 id) {
        for (const ListNotif& n : ctrl->allNotifs())
            if (n.id == id)
                return n;
        return std::nullopt;
    }
    // The stored `done` of a reminder; none when it is gone.
    QVariant storedDone(qint64 id) const {
        const QVariant done =
            farm_->db().scalar(QStringLiteral("SELECT done FROM reminders WHERE id = ?"), {id});
        return done.isValid() ? QVariant(done.toInt()) : QVariant();
    }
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

    // Through a line that keeps chosen answers back: while a task's toggle or delete is on its way, it is
    // marked and takes no second toggle or delete; the first write then acts once.
    void writeOnItsWayTakesNoSecond_data() {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("toggle") << false;
        QTest::newRow("delete") << true;
    }
    void writeOnItsWayTakesNoSecond() {
        QFETCH(bool, deleting);
        using Kind = ScriptedServer::Reply::Kind;
        ScriptedServer line;
        line.relayTo(service_.baseUrl());
        QVERIFY(AppBinding::signInAndLoad(line.baseUrl(), kEmail, kPass));
        NotifController* ctrl = reminders();
        const ListNotif task = addTask(ctrl, QStringLiteral("Yalak temizliği"));
        QVERIFY(task.id > 0);
        QSignalSpy failed(ctrl, &NotifController::writeFailed);
        const QByteArray endpoint = deleting ? "notifdelete" : "notiftoggle";

        line.loseAnswerTo(endpoint, Kind::Held);
        if (deleting)
            ctrl->remove(task);
        else
            ctrl->toggle(task);
        QTRY_COMPARE(line.heldCount(), 1);
        QVERIFY(ctrl->isWriting(task.id));
        QCOMPARE(ctrl->writingIds(), QVariantList{task.id});
        QVERIFY(!QCoro::waitFor(ctrl->toogleListNotif(task)));
        QVERIFY(!QCoro::waitFor(ctrl->deleteListNotif(task)));
        line.releaseHeld();
        QTRY_VERIFY(!ctrl->isWriting(task.id));
        QCOMPARE(line.bodiesTo("notiftoggle").size(), deleting ? 0 : 1);
        QCOMPARE(line.bodiesTo("notifdelete").size(), deleting ? 1 : 0);
        QCOMPARE(failed.size(), 0);
        const std::optional<ListNotif> row = listed(ctrl, task.id);
        QCOMPARE(row.has_value(), !deleting);
        QCOMPARE(storedDone(task.id), deleting ? QVariant() : QVariant(1));
        if (!deleting)
            QCOMPARE(row->done, 1);
    }

    // A load the service read before a toggle or a delete and answered after it brings back nothing the
    // writes changed.
    void lateLoadKeepsTheWrites() {
        using Kind = ScriptedServer::Reply::Kind;
        ScriptedServer line;
        line.relayTo(service_.baseUrl());
        QVERIFY(AppBinding::signInAndLoad(line.baseUrl(), kEmail, kPass));
        NotifController* ctrl = reminders();
        const ListNotif done = addTask(ctrl, QStringLiteral("Süt tankı servisi"));
        const ListNotif gone = addTask(ctrl, QStringLiteral("Gübre çukuru"));
        QVERIFY(done.id > 0 && gone.id > 0);

        line.loseAnswerTo("notiflist", Kind::Held);
        ctrl->getNotifList();
        QTRY_COMPARE(line.heldCount(), 1);
        QVERIFY(QCoro::waitFor(ctrl->toogleListNotif(done)));
        QVERIFY(QCoro::waitFor(ctrl->deleteListNotif(gone)));
        line.releaseHeld();
        QVERIFY(line.waitForTaken());
        QTRY_VERIFY(!ctrl->isLoading());
        const std::optional<ListNotif> kept = listed(ctrl, done.id);
        QVERIFY(kept);
        QCOMPARE(kept->done, 1);
        QVERIFY(!listed(ctrl, gone.id));
        QCOMPARE(storedDone(done.id), QVariant(1));
        QCOMPARE(storedDone(gone.id), QVariant());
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
