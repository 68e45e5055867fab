// The event log's controller against the real stand-in: the month's whole days, the groups in order of
// first appearance, filter and sort, a delete that keeps the dashboard's count in step with the list, a
// refused delete that keeps the row, a delete on its way that takes no second one and a late load that
// brings nothing back, and the controller's lifetime (farm change, sign-out).
#include "app_binding.h"
#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "cattle_vm.h"
#include "events_controller.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "registry.h"
#include "scripted_server.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
constexpr qint64 kFarm = 4;
constexpr qint64 kOtherFarm = 3;

QStringList codes(const QList<EventGroup>& groups) {
    QStringList out;
    for (const EventGroup& g : groups)
        out << QStringLiteral("%1(%2)").arg(g.code()).arg(g.count());
    return out;
}

QStringList kupes(const QList<ListCowEvent>& rows) {
    QStringList out;
    for (const ListCowEvent& e : rows)
        out << e.kupe;
    return out;
}

} // namespace

class TstEventsController : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<FarmFixture> farm_;
    std::unique_ptr<StorageFixture> storage_;
    QDate first_;
    QDate last_;
    qint64 foreignEvent_ = 0;

    qint64 event(qint64 animal, const char* cat, QDate day, const char* time, qint64 farm = kFarm) {
        farm_->db().exec(
            QStringLiteral("INSERT INTO events (farm_id, animal_id, cat, date, deger, info, note, "
                           "created_at) VALUES (?, ?, ?, ?, 0, '', '', ?)"),
            {farm, animal, QString::fromLatin1(cat),
             QString(day.toString(Qt::ISODate) + QLatin1Char(' ') + QLatin1String(time)), farm_->day(0)});
        return farm_->db().scalar(QStringLiteral("SELECT max(id) FROM events")).toLongLong();
    }
    EventsController* log() {
        EventsController* ctrl = Registry::instance().find<EventsController>();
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
        const QDate today = QDate::currentDate();
        first_ = QDate(today.year(), today.month(), 1);
        last_ = first_.addMonths(1).addDays(-1);
        const qint64 a = farm_->animal(QStringLiteral("B200"), 0, 1500);
        const qint64 b = farm_->animal(QStringLiteral("A100"), 0, 1500);
        // KO, HG, KO, DY by date; the first at day 1 00:00:00, the last at 23:30 on the month's last day.
        event(a, "KO", first_, "00:00:00");
        event(b, "HG", first_, "08:00:00");
        event(b, "KO", first_.addDays(1), "10:00:00");
        event(a, "DY", last_, "23:30:00");
        event(a, "KG", first_.addDays(-1), "23:59:59");
        FarmFixture other(calls, service_.dataDir(), kOtherFarm);
        foreignEvent_ =
            event(other.animal(QStringLiteral("X1"), 0, 1500), "KG", first_, "10:00:00", kOtherFarm);
        farm_->rederive();
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        QVERIFY(AppBinding::signInAndLoad(service_.baseUrl(), kEmail, kPass));
    }
    void cleanup() {
        Registry::instance().clear();
        storage_.reset();
    }

    // The month is sent as whole days; both of its edge events come back and group in order.
    void monthListsWholeDaysAndGroups() {
        EventsController* ctrl = log();
        QAbstractItemModelTester rowsTester(ctrl->shownRowsModel());
        QAbstractItemModelTester groupsTester(ctrl->byCategoryModel());
        const EventListRequest request = ctrl->listRequest();
        QCOMPARE(request.start, first_.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
        QCOMPARE(request.end, last_.toString(Qt::ISODate) + QStringLiteral(" 23:59:59"));
        QCOMPARE(request.sid, kFarm);
        QCOMPARE(request.email, kEmail);
        QTRY_COMPARE(ctrl->eventList().size(), 4);
        QCOMPARE(ctrl->eventList().first().date, first_.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
        QCOMPARE(ctrl->eventList().last().date, last_.toString(Qt::ISODate) + QStringLiteral(" 23:30:00"));
        QCOMPARE(codes(ctrl->byCategory()), (QStringList{"KO(2)", "HG(1)", "DY(1)"}));
        QCOMPARE(ctrl->byCategory().first().badge(), ctrl->eventList().first().icon());
        // Date ascending at first, then by ear tag keeping the direction.
        QCOMPARE(kupes(ctrl->shownRows()), (QStringList{"B200", "A100", "A100", "B200"}));
        ctrl->tapColumn(EventsController::Cow);
        QCOMPARE(kupes(ctrl->shownRows()), (QStringList{"A100", "A100", "B200", "B200"}));
        ctrl->tapCategory(QStringLiteral("KO"));
        QCOMPARE(kupes(ctrl->shownRows()), (QStringList{"A100", "B200"}));
        ctrl->tapCategory(QStringLiteral("KO"));
        QCOMPARE(ctrl->shownRows().size(), 4);
    }

    // A delete the service confirms takes the row out; the dashboard's count then equals the list's length.
    void deleteKeepsTheDashboardInStep() {
        EventsController* ctrl = log();
        QTRY_COMPARE(ctrl->eventList().size(), 4);
        CattleVM* vm = Registry::instance().find<CattleVM>();
        QCOMPARE(vm->eventCount(), 4);
        const ListCowEvent hg = ctrl->eventList().at(1);
        QCOMPARE(hg.catName(), QStringLiteral("HG"));
        QCOMPARE(ctrl->groupColors(), (QList<int>{0, 1, 2}));
        QVERIFY(QCoro::waitFor(ctrl->deleteListEvent(hg)));
        QCOMPARE(ctrl->eventList().size(), 3);
        QCOMPARE(codes(ctrl->byCategory()), (QStringList{"KO(2)", "DY(1)"}));
        // The pie's categories keep their colours, also through a reload of the same month.
        QCOMPARE(ctrl->groupColors(), (QList<int>{0, 2}));
        QTRY_COMPARE_WITH_TIMEOUT(vm->eventCount(), 3, 5000);
        ctrl->reload();
        QTRY_VERIFY(!ctrl->isLoading());
        QCOMPARE(ctrl->eventList().size(), vm->eventCount());
        QCOMPARE(ctrl->groupColors(), (QList<int>{0, 2}));
        // After another month this one colours its groups afresh, in their order.
        ctrl->changeEvtDates(-1);
        QTRY_VERIFY(!ctrl->isLoading());
        ctrl->changeEvtDates(1);
        QTRY_VERIFY(!ctrl->isLoading());
        QTRY_COMPARE(codes(ctrl->byCategory()), (QStringList{"KO(2)", "DY(1)"}));
        QCOMPARE(ctrl->groupColors(), (QList<int>{0, 1}));
    }

    // Another farm's event is refused: the row stays and the service's message comes translated.
    void refusedDeleteKeepsTheRow() {
        EventsController* ctrl = log();
        QTRY_VERIFY(!ctrl->eventList().isEmpty());
        const QList<ListCowEvent> before = ctrl->eventList();
        ListCowEvent foreign = before.first();
        foreign.id = foreignEvent_;
        foreign.cat = EventCat::KG;
        QSignalSpy failed(ctrl, &EventsController::deleteFailed);
        QVERIFY(!QCoro::waitFor(ctrl->deleteListEvent(foreign)));
        QCOMPARE(ctrl->eventList(), before);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(),
                 Localization::instance().translate(QStringLiteral("svcerr_notfound")));
        QCOMPARE(farm_->db()
                     .scalar(QStringLiteral("SELECT count(*) FROM events WHERE id = ?"), {foreignEvent_})
                     .toInt(),
                 1);
    }

    // Through a line that keeps chosen answers back: an event whose delete is on its way shows it and takes
    // no second delete; a load the service read before a delete and answered after it brings nothing back.
    void deleteOnItsWayTakesNoSecond() {
        using Kind = ScriptedServer::Reply::Kind;
        const qint64 animal = farm_->animal(QStringLiteral("C300"), 0, 1500);
        const qint64 first = event(animal, "KO", first_.addDays(2), "09:00:00");
        const qint64 second = event(animal, "HG", first_.addDays(3), "09:00:00");
        farm_->rederive();
        ScriptedServer line;
        line.relayTo(service_.baseUrl());
        QVERIFY(AppBinding::signInAndLoad(line.baseUrl(), kEmail, kPass));
        EventsController* ctrl = log();
        const auto row = [ctrl](qint64 id) -> std::optional<ListCowEvent> {
            for (const ListCowEvent& e : ctrl->eventList())
                if (e.id == id)
                    return e;
            return std::nullopt;
        };
        const auto stored = [this](qint64 id) {
            return farm_->db()
                .scalar(QStringLiteral("SELECT count(*) FROM events WHERE id = ?"), {id})
                .toInt();
        };
        QTRY_VERIFY(row(first) && row(second));
        const qsizetype listed = ctrl->eventList().size();
        QSignalSpy failed(ctrl, &EventsController::deleteFailed);

        line.loseAnswerTo("eventdel", Kind::Held);
        ctrl->deleteEvent(*row(first));
        QTRY_COMPARE(line.heldCount(), 1);
        QVERIFY(ctrl->deleting());
        QVERIFY(ctrl->isDeleting(*row(first)));
        QVERIFY(!ctrl->isDeleting(*row(second)));
        QVERIFY(!QCoro::waitFor(ctrl->deleteListEvent(*row(first))));
        line.releaseHeld();
        QTRY_VERIFY(!row(first));
        QVERIFY(!ctrl->deleting());
        QCOMPARE(line.bodiesTo("eventdel").size(), 1);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(stored(first), 0);

        line.loseAnswerTo("eventlist", Kind::Held);
        ctrl->reload();
        QTRY_COMPARE(line.heldCount(), 1);
        QVERIFY(QCoro::waitFor(ctrl->deleteListEvent(*row(second))));
        QVERIFY(!row(second));
        QCOMPARE(stored(second), 0);
        line.releaseHeld();
        QVERIFY(line.waitForTaken());
        QTRY_VERIFY(!ctrl->isLoading());
        QVERIFY(!row(second));
        QCOMPARE(ctrl->eventList().size(), listed - 2);
        QCOMPARE(failed.size(), 0);
    }

    // The period and the list persist while registered; a farm change and a sign-out drop the controller.
    void controllerBelongsToTheFarm() {
        EventsController* first = log();
        first->changeEvtDates(1);
        QTRY_VERIFY(!first->isLoading());
        QCOMPARE(first->period()->start().date(), first_.addMonths(-1));
        QCOMPARE(first->eventList().size(), 1);
        QPointer<EventsController> watched(first);
        InitialBinding::resetFarmControllers();
        QTRY_VERIFY(!watched);
        EventsController* second = log();
        QCOMPARE(second->period()->start().date(), first_);
        QPointer<EventsController> watchedSecond(second);
        Registry::instance().find<AppControllerNetworkOps>()->signOut();
        QTRY_VERIFY(!watchedSecond);
        QVERIFY(!Registry::instance().isCreated<EventsController>());
    }
};

QTEST_GUILESS_MAIN(TstEventsController)
#include "tst_events_controller.moc"
