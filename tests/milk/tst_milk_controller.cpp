// The milk controller against the real stand-in: a saved day list reads back with exact sums, both range
// ends come back, an edit that moves a record out of the range takes it out of every map, a refused write
// changes nothing, and the month's income follows each dairy record's sales.
#include "app_controller.h"
#include "cattle_vm.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "milk_controller.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using Json = nlohmann::ordered_json;

namespace {

const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
// The farm the newcomer account works in. The database clean-up in init and the direct service
// calls are bound to this id, so it must stay in step with kEmail.
constexpr qint64 kFarm = 4;

// The prices and the herd of 4 are the same in each record, so income follows from the amounts
// sold alone: 2 at 25.5 and 8 at 16.1 give 51.0 + 128.8 = 179.8. The sums below count on these
// figures.
TotalMilk milking(QDate day, MilkTime::Value time, double milked, double rsold, double wsold) {
    TotalMilk m;
    m.cows = 4;
    m.milked = milked;
    m.rsold = rsold;
    m.wsold = wsold;
    m.rprice = 25.5;
    m.wprice = 16.1;
    m.mdate = day.toString(Qt::ISODate);
    m.period = time;
    return m;
}

} // namespace

// The service and its animals live for the whole run, while registry, storage and the farm's milk
// rows start anew for each test. Test slots run in the order they are declared, so animals added
// by one test are still there for the ones after it.
class TstMilkController : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    // Each of these is built from the one before it: calls_ from service_, farm_ from calls_.
    // Members are destroyed in reverse order, so keep this order of declaration.
    std::unique_ptr<ServiceCalls> calls_;
    std::unique_ptr<FarmFixture> farm_;
    std::unique_ptr<StorageFixture> storage_;
    // Session token for calls made straight to the service, past the controllers under test.
    QByteArray owner_;
    // First day of the current month, the lower end of the range the lists show by default. It
    // equals today_ when the tests run on the first.
    QDate first_;
    QDate today_;
    qint64 cow_ = 0;

    // Looked up on each call because init and staffMayNotSave clear the registry. A pointer kept
    // across a clear would belong to the earlier set of objects.
    MilkController* milk() { return Registry::instance().find<MilkController>(); }
    // Asks the service itself for the month's income, so the tests see what was stored and not
    // what the controller believes. Tests compare differences between two readings, which leaves
    // other income of the month out of the question.
    double monthIncome() {
        const Json reply = calls_->call(QStringLiteral("summaryfin"),
                                        {{"sid", kFarm}, {"email", kEmail.toStdString()}}, owner_);
        return reply["data"]["gelir"].get<double>();
    }
    // Waits until the dashboard has loaded as well, so that its requests are not still running
    // when a test begins. It returns void because QVERIFY leaves the function with a bare return.
    void signIn(const QString& email, const QString& pass) {
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(email, pass));
        QVERIFY(Registry::instance().find<AppController>()->isSignedIn());
        QTRY_VERIFY(!Registry::instance().find<CattleVM>()->isLoading());
    }

private slots:
    // The service must run before the token is asked for and the fixture writes to its data.
    // rederive comes last, after the animal and its event are in.
    void initTestCase() {
        QVERIFY(service_.start());
        calls_ = std::make_unique<ServiceCalls>(service_);
        owner_ = calls_->token(kEmail, kPass);
        farm_ = std::make_unique<FarmFixture>(*calls_, service_.dataDir(), kFarm);
        today_ = QDate::currentDate();
        first_ = QDate(today_.year(), today_.month(), 1);
        cow_ = farm_->animal(QStringLiteral("S1"), 0, 1500);
        farm_->event(cow_, "DY", 100, 1);
        farm_->rederive();
    }
    // Storage is replaced before the dependencies are bound and the sign-in runs on them. Only
    // this farm's milk is deleted: staffMayNotSave needs the records of the staff member's own
    // farm.
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        signIn(kEmail, kPass);
        farm_->db().exec(QStringLiteral("DELETE FROM total_milk WHERE farm_id = ?"), {kFarm});
        farm_->db().exec(QStringLiteral("DELETE FROM cow_milk WHERE farm_id = ?"), {kFarm});
    }
    // The registry goes first, so its objects are gone before the storage they ran with.
    void cleanup() {
        Registry::instance().clear();
        storage_.reset();
    }

    void dayListReadsBackExactly() {
        MilkController* ctrl = milk();
        // The testers are attached before the save, so they check the models through each change
        // the loading makes and fail the test on a broken signal or index.
        QAbstractItemModelTester byDay(ctrl->dairyByDayModel());
        QAbstractItemModelTester byPeriod(ctrl->dairyByPeriodModel());
        // The range's two ends and a day before it.
        const QList<TotalMilk> list{milking(first_, MilkTime::evening, 0.3, 0.1, 0.2),
                                    milking(first_, MilkTime::morning, 0.1, 0.05, 0.05),
                                    milking(today_, MilkTime::night, 0.2, 0, 0.2),
                                    milking(first_.addDays(-1), MilkTime::morning, 5, 0, 5)};
        // The evening is sent before the morning on purpose: the list must come back sorted by day
        // and then by milking. The fourth record is stored too, but lies a day before the range,
        // hence 3 records and not 4.
        const MilkController::SaveOutcome saved = QCoro::waitFor(ctrl->addDairyMilkList(list));
        QCOMPARE(saved.first, std::optional<bool>(true));
        QTRY_COMPARE(ctrl->dairyRecords().size(), 3);
        QCOMPARE(ctrl->dairyRecords()[0].period, std::optional(MilkTime::morning));
        QCOMPARE(ctrl->dairyRecords()[2].mdateText(), today_.toString(Qt::ISODate));
        const TotalPeridSum& sum = ctrl->dairySum();
        QCOMPARE(sum.milked, 0.6);
        QCOMPARE(sum.rsold, 0.15);
        // Raw income is rounded per record before it is added: 0.05 × 25.5 = 1.275 becomes 1.28
        // and 0.1 × 25.5 is 2.55, together 3.83. Rounding only the total of 3.825 would not prove
        // that.
        QCOMPARE(sum.rgelir, 1.28 + 2.55); // each record's income to the hundredth
        // Averages divide by days that have milk, not by the length of the range. With two days,
        // 0.6 gives 0.3 a day and 0.075 a cow, rounded to 0.08; on the first of the month both
        // ends are one day and the figures are 0.6 and 0.15.
        const int days = first_ == today_ ? 1 : 2;
        QCOMPARE(sum.perday, std::round(0.6 / days * 100) / 100);
        QCOMPARE(sum.percow, std::round(0.6 / days / 4 * 100) / 100);
        QCOMPARE(ctrl->dairyByDay().size(), days);
        // Over a month the periods are single days, so both groupings must agree. Over a year they
        // differ, as largeYearGroupedInFull shows with 12 periods.
        QCOMPARE(ctrl->dairyByPeriod(), ctrl->dairyByDay());
    }

    // Moved out of the range, the record leaves the list, the day map and the chart, and the sums follow;
    // a refused edit changes nothing.
    void editsAndDeletes() {
        MilkController* ctrl = milk();
        QCOMPARE(QCoro::waitFor(ctrl->addDairyMilkList({milking(today_, MilkTime::morning, 10, 2, 8),
                                                        milking(today_, MilkTime::evening, 4, 0, 4)}))
                     .first,
                 std::optional<bool>(true));
        QTRY_COMPARE(ctrl->dairyRecords().size(), 2);
        const double income = monthIncome();

        QSignalSpy failed(ctrl, &MilkController::writeFailed);
        // A copy, so setting it to 0 leaves the controller's own record alone. The check for 10.0
        // further down therefore tells whether the refused edit touched the list.
        TotalMilk refused = ctrl->dairyRecords().first();
        refused.milked = 0;
        QVERIFY(!QCoro::waitFor(ctrl->editDairyMilk(refused)));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(),
                 Localization::instance().translate(QStringLiteral("Addmilk_miktarerr")));
        QCOMPARE(ctrl->dairyRecords().first().milked, 10.0);

        const TotalMilk& stored = ctrl->dairyRecords().first();
        TotalMilk edited = stored.copyWith({}, stored.period, 0, 10, 0, 0);
        edited.wsold = 10;
        QVERIFY(QCoro::waitFor(ctrl->editDairyMilk(edited)));
        // The edit takes away 2 × 25.5 and 8 × 16.1 and puts 10 × 16.1 in their place, so the
        // month's income drops by 18.8.
        QCOMPARE(monthIncome(), income - 51.0 - 128.8 + 161.0);

        TotalMilk moved = ctrl->dairyRecords().first();
        moved.mdate = first_.addDays(-3).toString(Qt::ISODate);
        // Once the edit has been awaited, list and groups must already be right, so they are
        // compared at once. The sum may follow a little later and is waited for.
        QVERIFY(QCoro::waitFor(ctrl->editDairyMilk(moved)));
        QCOMPARE(ctrl->dairyRecords().size(), 1);
        QCOMPARE(ctrl->dairyByDay().size(), 1);
        QCOMPARE(ctrl->dairyByDay().first().records.size(), 1);
        QCOMPARE(ctrl->dairyByPeriod().first().records.size(), 1);
        QTRY_COMPARE(ctrl->dairySum().milked, 4.0);

        // The id is copied out first, since the record it comes from is removed by the delete.
        const qint64 left = ctrl->dairyRecords().first().id;
        const double before = monthIncome();
        QVERIFY(QCoro::waitFor(ctrl->deleteDairyMilk(left)));
        QVERIFY(ctrl->dairyRecords().isEmpty() && ctrl->dairyByPeriod().isEmpty());
        // What is left is the evening record, with 4 sold at 16.1, so exactly 64.4 must go.
        QCOMPARE(monthIncome(), before - 4 * 16.1);
        QTRY_COMPARE(ctrl->dairySum().milked, 0.0);
    }

    // A record whose delete is on its way takes no second delete and no edit: neither is sent (the service
    // would refuse the gone record, and the farmer be told the delete failed), and the list marks it
    // until it has let it go.
    void recordOnItsWayOutTakesNoSecondWrite() {
        MilkController* ctrl = milk();
        QCOMPARE(QCoro::waitFor(ctrl->addDairyMilkList({milking(today_, MilkTime::morning, 10, 2, 8),
                                                        milking(today_, MilkTime::evening, 4, 0, 4)}))
                     .first,
                 std::optional<bool>(true));
        QTRY_COMPARE(ctrl->dairyRecords().size(), 2);
        QSignalSpy failed(ctrl, &MilkController::writeFailed);
        // A copy, because the record leaves the list while the test still needs its id and period.
        const TotalMilk going = ctrl->dairyRecords().first();
        // A QCoro task starts running when called, so the record is already marked as going when
        // this returns. The task is awaited only after the second delete and the edit have been
        // tried, which keeps the first delete under way meanwhile.
        QCoro::Task<bool> first = ctrl->deleteDairyMilk(going.id);
        QVERIFY(ctrl->dairyDeleting(going.id));
        QCOMPARE(ctrl->dairyDeletingIds(), QVariantList{going.id});
        QVERIFY(!QCoro::waitFor(ctrl->deleteDairyMilk(going.id)));
        QVERIFY(!QCoro::waitFor(ctrl->editDairyMilk(going.copyWith({}, going.period, 0, 3, 0, 0))));
        QVERIFY(QCoro::waitFor(std::move(first)));
        QVERIFY(!ctrl->dairyDeleting(going.id));
        QCOMPARE(ctrl->dairyRecords().size(), 1);
        // The turned-down delete and edit return false without a message: writeFailed is for
        // refusals the farmer should see.
        QCOMPARE(failed.size(), 0);
        QCOMPARE(farm_->db()
                     .scalar(QStringLiteral("SELECT count(*) FROM total_milk WHERE farm_id = ?"), {kFarm})
                     .toInt(),
                 1);
    }

    void cowEditsAndDeletes() {
        // Stored through the service, so the controller first meets these records when it loads
        // them. An empty error text means the call succeeded.
        for (const char* period : {"m", "e"}) {
            const Json milk{{"hid", cow_},
                            {"milk", 7.5},
                            {"birim", ""},
                            {"mdate", today_.toString(Qt::ISODate).toStdString()},
                            {"period", period}};
            QCOMPARE(ServiceCalls::error(calls_->call(QStringLiteral("addcowmilk"),
                                                      {{"sid", kFarm}, {"milk", milk}}, owner_)),
                     QString());
        }
        MilkController* ctrl = milk();
        // Switching to the cow page brings its list in, with no explicit load here. The two
        // milkings of 7.5 make 15 and fall into one cow's group.
        ctrl->setMilkPage(int(MilkController::MilkPage::cow));
        QTRY_COMPARE(ctrl->cowRecords().size(), 2);
        QCOMPARE(ctrl->cowSum().milk, 15.0);
        QCOMPARE(ctrl->cowByCow().size(), 1);
        QCOMPARE(ctrl->cowByCow().first().records.size(), 2);

        // Onto the cow's other milking: refused, nothing changes.
        const BireyMilk morning = ctrl->cowRecords().first();
        // The cow already has an evening record for this day, so the morning one cannot take its
        // place. The comparison after it covers the whole record, not just the amount.
        QVERIFY(
            !QCoro::waitFor(ctrl->editCowMilk(morning.copyWith(morning.mdateText(), 9, MilkTime::evening))));
        QCOMPARE(ctrl->cowRecords().first(), morning);
        // The day before the month began is out of range, so the record leaves the list although
        // the edit succeeds. The evening's 7.5 remains.
        QVERIFY(QCoro::waitFor(ctrl->editCowMilk(
            morning.copyWith(first_.addDays(-1).toString(Qt::ISODate), 9, morning.period))));
        QCOMPARE(ctrl->cowRecords().size(), 1);
        QCOMPARE(ctrl->cowByDay().first().records.size(), 1);
        QTRY_COMPARE(ctrl->cowSum().milk, 7.5);
        QVERIFY(QCoro::waitFor(ctrl->deleteCowMilk(ctrl->cowRecords().first().id)));
        QVERIFY(ctrl->cowRecords().isEmpty() && ctrl->cowByCow().isEmpty());
    }

    // A year of many cows is grouped away from the window: the maps hold every record once under its day
    // and its animal, and two edits sent one after the other both stay.
    void largeYearGroupedInFull() {
        QList<qint64> herd;
        // Milking cows, so that their records may be edited.
        for (int i = 0; i < 30; ++i) {
            herd << farm_->animal(QStringLiteral("Y%1").arg(i, 2, 10, QLatin1Char('0')), 0, 1500);
            farm_->event(herd.last(), "DY", 800, 1);
        }
        farm_->rederive();
        QStringList ids;
        for (const qint64 id : herd)
            ids << QString::number(id);
        // Last year, whole: morning and evening of every day.
        const QDate january(today_.year() - 1, 1, 1);
        // Joins each cow with each day and both milkings: 30 × 365 × 2 = 21900 rows, or 21960 in a
        // leap year. Day offsets start at 0, so the last is the year's length less one. The bound
        // values follow the order of the question marks, the date first. Milk is stored in
        // hundredths, so 1000 is 10 litres.
        QVERIFY(farm_->db().exec(
            QStringLiteral(
                "WITH RECURSIVE days(d) AS (SELECT 0 UNION ALL SELECT d + 1 FROM days WHERE d < %2) "
                "INSERT INTO cow_milk (farm_id, animal_id, mdate, period, milk, birim) "
                "SELECT a.farm_id, a.id, date(?, '+' || d || ' days'), p.period, 1000, 'lt' "
                "FROM animals a, days, (SELECT 'm' AS period UNION ALL SELECT 'e') p "
                "WHERE a.farm_id = ? AND a.id IN (%1)")
                .arg(ids.join(u','))
                .arg(january.daysInYear() - 1),
            {january.toString(Qt::ISODate), kFarm}));
        const qint64 stored =
            farm_->db()
                .scalar(QStringLiteral("SELECT count(*) FROM cow_milk WHERE farm_id = ?"), {kFarm})
                .toLongLong();
        // Below this many records the grouping would not go to the worker, and the test would pass
        // without trying that path.
        QVERIFY2(stored >= MilkController::kGroupOnWorkerFrom, "the year is to be grouped on a worker");

        MilkController* ctrl = milk();
        ctrl->cowPeriod()->choose(TimePeriod::year);
        // One step goes back a year, to the one just filled.
        ctrl->cowPeriod()->step(1);
        QCoro::waitFor(ctrl->getCowMilk(true));
        QCOMPARE(ctrl->cowRecords().size(), stored);
        QCOMPARE(ctrl->cowByCow().size(), herd.size());
        QCOMPARE(ctrl->cowByDay().size(), january.daysInYear());
        QCOMPARE(ctrl->cowByPeriod().size(), 12);
        // The groups hold row numbers into this store, not records, so day, animal and amount are
        // read through it.
        const CowMilkStore& held = ctrl->cowMapRecords();
        // Group sizes must add up to the stored count and each row must carry its group's key, so
        // a row left out or filed under the wrong day shows.
        qsizetype inDays = 0;
        for (const CowDayGroup& day : ctrl->cowByDay()) {
            inDays += day.records.size();
            QVERIFY(std::all_of(day.records.cbegin(), day.records.cend(),
                                [&](qint32 i) { return held.dayText(i) == day.key; }));
        }
        qsizetype inCows = 0;
        for (const CowGroup& cow : ctrl->cowByCow()) {
            inCows += cow.records.size();
            QVERIFY(std::all_of(cow.records.cbegin(), cow.records.cend(),
                                [&](qint32 i) { return held.hid(i) == cow.key; }));
        }
        QCOMPARE(inDays, stored);
        QCOMPARE(inCows, stored);

        const BireyMilk first = ctrl->cowRecords().at(0);
        const BireyMilk second = ctrl->cowRecords().at(1);
        // Both edits are started before either is awaited, so they overlap. Neither may bring back
        // the other record's old amount of 10 when the groups are renewed.
        auto one = ctrl->editCowMilk(first.copyWith(first.mdateText(), 3, first.period));
        auto two = ctrl->editCowMilk(second.copyWith(second.mdateText(), 4, second.period));
        QVERIFY(QCoro::waitFor(std::move(one)));
        QVERIFY(QCoro::waitFor(std::move(two)));
        // Searches the cow groups by record id, as row numbers may change when the groups are
        // rebuilt. The store is fetched anew on each call so that a repeated check sees the
        // current one; -1 means the record is in no group.
        const auto amountIn = [ctrl](const BireyMilk& record) {
            const CowMilkStore& held = ctrl->cowMapRecords();
            for (const CowGroup& cow : ctrl->cowByCow())
                for (const qint32 i : cow.records)
                    if (held.id(i) == record.id)
                        return held.milkOrZero(i);
            return -1.0;
        };
        QTRY_COMPARE(amountIn(first), 3.0);
        QCOMPARE(amountIn(second), 4.0);
    }

    // Staff read the farm's milk and may not save it: the refusal comes back as its message.
    void staffMayNotSave() {
        // init has signed in the owner, so the registry is emptied and bound again before the
        // staff member signs in.
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        signIn(QStringLiteral("staff@example.com"), QStringLiteral("Staff1234"));
        MilkController* ctrl = milk();
        ctrl->reloadShown();
        QTRY_VERIFY(!ctrl->dairyRecords().isEmpty());
        // Counts the whole table and not one farm, so a row stored under another farm would be
        // noticed too.
        const qint64 stored =
            farm_->db().scalar(QStringLiteral("SELECT count(*) FROM total_milk")).toLongLong();
        const MilkController::SaveOutcome saved =
            QCoro::waitFor(ctrl->addDairyMilkList({milking(today_, MilkTime::night, 10, 0, 10)}));
        QCOMPARE(saved.first, std::optional<bool>(false));
        QCOMPARE(saved.second, Localization::instance().translate(QStringLiteral("milk_noedit_right")));
        QCOMPARE(farm_->db().scalar(QStringLiteral("SELECT count(*) FROM total_milk")).toLongLong(), stored);
    }
};

// No window is needed, but an event loop is: the awaited calls and the QTRY checks depend on it.
QTEST_GUILESS_MAIN(TstMilkController)
#include "tst_milk_controller.moc"
