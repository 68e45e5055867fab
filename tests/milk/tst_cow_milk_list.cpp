// The per-cow lists: a line's figures and bands, the ear-tag order of its records and the editor's rule,
// then the rows of both views against the real stand-in, with the expansion and the edits kept by key and
// record id, and an amount that is no number above 0 marked and not sent.
#include "app_controller.h"
#include "calls_answered.h"
#include "cattle_vm.h"
#include "cow_milk_figures.h"
#include "cow_milk_rows.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "milk_controller.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"
#include "string_extensions.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
// The farm whose rows the tests write straight into the database. It has to be the one kEmail
// signs in to, or the lists would not show them.
constexpr qint64 kFarm = 4;

// Makes a record without any service. An empty milk or day stands for a record that has no amount
// or no date, which the figures must cope with.
BireyMilk record(qint64 id, qint64 hid, const QString& kupe, std::optional<double> milk,
                 std::optional<QString> day = QStringLiteral("2025-03-07"),
                 MilkTime::Value time = MilkTime::morning) {
    BireyMilk r;
    r.id = id;
    r.hid = hid;
    r.kupe = kupe;
    r.milk = milk;
    r.mdate = day;
    r.period = time;
    return r;
}

// fromRgba() takes the alpha from the top byte, so these are opaque colours; the expected bands
// must match in alpha too.
const QColor kRed = QColor::fromRgba(0xFFF44336);
const QColor kGreen = QColor::fromRgba(0xFF43A047);
const QColor kGrey = QColor::fromRgba(0xFF424242);

} // namespace

// The service and its four cows are set up once for the class. The milk records of the farm are
// wiped before each test, so a test writes its own with milking() and then signs in to load them.
class TstCowMilkList : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    // farm_ is built on calls_ and calls_ on service_. Members are destroyed in reverse order of
    // declaration, so this order keeps each one alive for as long as it is used.
    std::unique_ptr<ServiceCalls> calls_;
    std::unique_ptr<FarmFixture> farm_;
    std::unique_ptr<StorageFixture> storage_;
    // Ear tag to database id, filled in initTestCase(). The keys are case-sensitive, so "b" and
    // "B" are two cows.
    QHash<QString, qint64> cows_;

    // Looked up on every call, because the registry is cleared between tests and controllerGone()
    // has the controller replaced in the middle of one.
    MilkController* milk() { return Registry::instance().find<MilkController>(); }
    // Returns after the login, the cattle list and the milk records have each been waited for.
    // Rows written with milking() before this call are therefore in the lists afterwards; rows
    // written later would need another load.
    void signIn(const QString& email, const QString& pass) {
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(email, pass));
        QVERIFY(Registry::instance().find<AppController>()->isSignedIn());
        QTRY_VERIFY(!Registry::instance().find<CattleVM>()->isLoading());
        QCoro::waitFor(milk()->getCowMilk(true));
    }
    // Writes past the service into its database. Amounts are stored in hundredths, so 8 litres
    // become 800, and the cast cuts off what is finer than that. The tag must be one of the cows
    // from initTestCase(), since the lookup gives 0 for an unknown one.
    void milking(const char* kupe, int daysAgo, const char* period, double litres) {
        farm_->db().exec(
            QStringLiteral("INSERT INTO cow_milk (farm_id, animal_id, mdate, period, milk, birim) "
                           "VALUES (?, ?, ?, ?, ?, 'lt')"),
            {kFarm, cows_.value(QString::fromLatin1(kupe)), farm_->day(daysAgo), QString::fromLatin1(period),
             qint64(litres * 100)});
    }
    // One text for each visible row from top to bottom, with the lines and the records of open
    // lines mixed as on screen.
    QStringList labels(const CowMilkRows& rows) {
        QStringList out;
        for (int i = 0; i < rows.count(); ++i)
            out << rows.data(rows.index(i), CowMilkRows::LabelRole).toString();
        return out;
    }
    QVariant at(const CowMilkRows& rows, int row, int role) { return rows.data(rows.index(row), role); }
    // Ordered by id, so a test finds its records in the order in which it called milking().
    QList<QVariantList> stored() {
        return farm_->db().rows(
            QStringLiteral(
                "SELECT animal_id, mdate, period, milk FROM cow_milk WHERE farm_id = ? ORDER BY id"),
            {kFarm});
    }

private slots:
    void initTestCase() {
        // The calls are counted in the service's log.
        service_.setCaptureOutput(true);
        QVERIFY(service_.start());
        calls_ = std::make_unique<ServiceCalls>(service_);
        farm_ = std::make_unique<FarmFixture>(*calls_, service_.dataDir(), kFarm);
        // Tags chosen to tell sorting rules apart: "9" and "10" swap places between numeric and
        // character order, and "b" and "B" show whether case counts.
        for (const char* kupe : {"9", "10", "b", "B"}) {
            const qint64 id = farm_->animal(QString::fromLatin1(kupe), 0, 1500);
            farm_->event(id, "DY", 60, 1);
            cows_.insert(QString::fromLatin1(kupe), id);
        }
        farm_->rederive();
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        // Turkish fixes the texts the tests expect, such as the label "10, 10 adı", and fits the
        // decimal comma in amounts like "19,5".
        Localization::instance().setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        // The service keeps running between tests, so the records of the previous test are removed
        // here.
        farm_->db().exec(QStringLiteral("DELETE FROM cow_milk WHERE farm_id = ?"), {kFarm});
    }
    void cleanup() {
        Registry::instance().clear();
        storage_.reset();
    }

    // A day of one cow milked twice and one once; an animal's mean over the days it has.
    void lineFigures() {
        const QList<BireyMilk> day{record(1, 7, "A", 10),
                                   record(2, 7, "A", 8, "2025-03-07", MilkTime::evening),
                                   record(3, 8, "B", 12)};
        // A cow milked twice counts once: 10 + 8 + 12 = 30 litres from two animals give a mean of
        // 15.
        const CowMilkFigures::DayFigures d = CowMilkFigures::ofDay(day);
        QCOMPARE(d.total, 30.0);
        QCOMPARE(d.cowCount, 2);
        QCOMPARE(d.cowMean, 15.0);
        // The record without an amount adds nothing to the total, and its date is one that is
        // already there. That leaves 10 + 6 = 16 litres over two days, a mean of 8.
        const QList<BireyMilk> cow{record(1, 7, "A", 10), record(2, 7, "A", std::nullopt, "2025-03-07"),
                                   record(3, 7, "A", 6, "2025-03-08")};
        QCOMPARE(CowMilkFigures::ofCow(cow).total, 16.0);
        QCOMPARE(CowMilkFigures::ofCow(cow).dayMean, 8.0);
        // No dated record: 0, not a division by zero.
        const QList<BireyMilk> undated{record(1, 7, "A", 10, std::nullopt), record(2, 7, "A", 4, QString())};
        QCOMPARE(CowMilkFigures::ofCow(undated).dayMean, 0.0);
        // The empty list is the other way to a zero divisor and also gives 0.
        QCOMPARE(CowMilkFigures::ofDay({}).cowMean, 0.0);
    }

    // A figure exactly on a limit is still grey. A day may stray 8 percent from its reference and
    // a cow 10 percent: 92 of 100 and 540 of 600 are grey, 91.9 and 539 are red.
    void bands_data() {
        QTest::addColumn<bool>("day");
        QTest::addColumn<double>("figure");
        QTest::addColumn<double>("reference");
        QTest::addColumn<QColor>("color");
        QTest::newRow("day on 0.92") << true << 92.0 << 100.0 << kGrey;
        QTest::newRow("day below 0.92") << true << 91.9 << 100.0 << kRed;
        QTest::newRow("day on 1.08") << true << 108.0 << 100.0 << kGrey;
        QTest::newRow("day above 1.08") << true << 108.1 << 100.0 << kGreen;
        QTest::newRow("cow on 0.90") << false << 540.0 << 600.0 << kGrey;
        QTest::newRow("cow below 0.90") << false << 539.0 << 600.0 << kRed;
        QTest::newRow("cow on 1.10") << false << 660.0 << 600.0 << kGrey;
        QTest::newRow("cow above 1.10") << false << 661.0 << 600.0 << kGreen;
        // With a reference of 0 both limits are 0 as well, so any milk lies above them and turns
        // green, while no milk lies on them and stays grey.
        QTest::newRow("sums not loaded, some milk") << true << 0.5 << 0.0 << kGreen;
        QTest::newRow("sums not loaded, no milk") << true << 0.0 << 0.0 << kGrey;
    }
    void bands() {
        QFETCH(bool, day);
        QFETCH(double, figure);
        QFETCH(double, reference);
        QFETCH(QColor, color);
        QCOMPARE(day ? CowMilkFigures::dayBand(figure, reference)
                     : CowMilkFigures::cowBand(figure, reference),
                 color);
    }

    // By character code, equal tags in the grouping's order.
    void earTagOrder() {
        // Character order puts "10" before "9", and upper case before lower, so "B" comes before
        // "b". Records 2 and 5 carry the same tag and keep the order they came in.
        const QList<BireyMilk> records{record(1, 1, "9", 1), record(2, 2, "10", 1), record(3, 3, "b", 1),
                                       record(4, 4, "B", 1), record(5, 2, "10", 1)};
        QList<qint64> ids;
        // byEarTag() returns positions in the list it was given and not the records, so each one
        // is looked up again.
        for (const int i : CowMilkFigures::byEarTag(records))
            ids << records[i].id;
        QCOMPARE(ids, (QList<qint64>{2, 5, 1, 4, 3}));
    }

    // The cases are edits of one record: 12.5 litres on the morning of 2025-03-07. Accepted says
    // whether the text may stand as an amount, sent whether anything differs from that record. The
    // milk column counts only where sent is true.
    void editorRule_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("time");
        QTest::addColumn<QString>("day");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<double>("milk");
        QTest::newRow("unchanged") << "12,5" << 0 << "2025-03-07" << true << false << 0.0;
        // An empty box is accepted and means keep the amount, so the changed time goes out with
        // the old 12.5.
        QTest::newRow("cleared with a new time") << "" << 1 << "2025-03-07" << true << true << 12.5;
        QTest::newRow("new amount, comma") << "13,5" << 0 << "2025-03-07" << true << true << 13.5;
        QTest::newRow("new day") << "12,5" << 0 << "2025-03-08" << true << true << 12.5;
        QTest::newRow("negative") << "-3" << 0 << "2025-03-07" << false << false << 0.0;
        QTest::newRow("zero") << "0" << 0 << "2025-03-07" << false << false << 0.0;
        QTest::newRow("letters") << "abc" << 0 << "2025-03-07" << false << false << 0.0;
        // The ceiling itself is still allowed; 100,5 is refused.
        QTest::newRow("the ceiling") << "100" << 0 << "2025-03-07" << true << true << 100.0;
        QTest::newRow("past the ceiling") << "100,5" << 0 << "2025-03-07" << false << false << 0.0;
    }
    void editorRule() {
        QFETCH(QString, amount);
        QFETCH(int, time);
        QFETCH(QString, day);
        QFETCH(bool, accepted);
        QFETCH(bool, sent);
        QFETCH(double, milk);
        const BireyMilk old = record(4, 7, "A", 12.5);
        QCOMPARE(CowMilkFigures::amountAccepted(amount), accepted);
        // edited() is asked only about an accepted amount. Its empty result then means that
        // nothing changed, not that the input was bad.
        if (!accepted)
            return;
        const std::optional<BireyMilk> edit = CowMilkFigures::edited(old, amount, MilkTime::Value(time), day);
        QCOMPARE(edit.has_value(), sent);
        if (!edit)
            return;
        QCOMPARE(edit->milk, std::optional<double>(milk));
        QCOMPARE(edit->period, std::optional<MilkTime::Value>(MilkTime::Value(time)));
        QCOMPARE(edit->mdate, std::optional<QString>(day));
        // The identity must come through unchanged, or the edit would land on another record or
        // another animal.
        QCOMPARE(edit->id, old.id);
        QCOMPARE(edit->hid, old.hid);
    }

    // Days with their records in ear-tag order; by cow each animal with its days; each view opens collapsed.
    void rowsOfBothViews() {
        // The earlier day holds 10 + 8 + 5 = 23 litres from three cows and the later day one
        // record of cow "10". Tag order differs from the order of writing, so the labels below
        // show that the rows were sorted.
        milking("9", 2, "m", 10);
        milking("10", 2, "m", 8);
        milking("b", 2, "e", 5);
        milking("10", 1, "m", 7);
        signIn(kEmail, kPass);
        CowMilkRows rows;
        // Attached while the list is still empty, so that it checks the signals of each later
        // insertion and removal.
        QAbstractItemModelTester tester(&rows);
        rows.setController(milk());
        // lineCount() counts the days or cows, while count() also includes the records of open
        // lines. They agree here because everything is closed.
        QCOMPARE(rows.lineCount(), 2);
        QCOMPARE(rows.count(), 2);
        QCOMPARE(at(rows, 0, CowMilkRows::TotalRole).toDouble(), 23.0);
        QCOMPARE(at(rows, 0, CowMilkRows::CowCountRole).toInt(), 3);
        // Opening the earlier day puts its three records in rows 1 to 3 and moves the later day
        // from row 1 to row 4.
        rows.toggle(0);
        QVERIFY(rows.isExpanded(0));
        QCOMPARE(labels(rows).mid(1, 3), (QStringList{"10, 10 adı", "9, 9 adı", "b, b adı"}));
        QCOMPARE(at(rows, 1, CowMilkRows::ShowDateRole).toBool(), false);
        QCOMPARE(at(rows, 3, CowMilkRows::LastRole).toBool(), true);
        QCOMPARE(at(rows, 4, CowMilkRows::KindRole).toInt(), int(CowMilkRows::DayLine));

        // The day opened above does not carry over: the cow view starts with three closed lines,
        // one for each cow that has milk.
        milk()->setCowMilkType(int(MilkController::CowMilkListType::cow));
        QCOMPARE(rows.count(), 3);
        QCOMPARE(at(rows, 0, CowMilkRows::KindRole).toInt(), int(CowMilkRows::CowLine));
        const int ten = int(labels(rows).indexOf(QStringLiteral("10, 10 adı")));
        QVERIFY(ten >= 0);
        // Cow "10" gave 8 and 7 litres on two days, 15 in total and 7.5 a day. Opening the line
        // adds those two records, which takes the count from 3 to 5.
        QCOMPARE(at(rows, ten, CowMilkRows::TotalRole).toDouble(), 15.0);
        QCOMPARE(at(rows, ten, CowMilkRows::MeanRole).toDouble(), 7.5);
        rows.toggle(ten);
        QCOMPARE(rows.count(), 5);
        // Under a cow the records differ by day and need their date; under a day the line above
        // already shows it.
        QCOMPARE(at(rows, ten + 1, CowMilkRows::ShowDateRole).toBool(), true);
        rows.toggle(ten);
        QCOMPARE(rows.count(), 3);
    }

    // The editor's values live in the list by record id; an amount below 0 is marked and not sent, a
    // cleared box with a new time sends the old amount, and the open day stays open after the reload.
    void editInPlace() {
        milking("9", 2, "m", 10);
        milking("10", 2, "m", 8);
        signIn(kEmail, kPass);
        CowMilkRows rows;
        rows.setController(milk());
        // The open day gives row 1 to cow "10" and row 2 to cow "9", the reverse of the order
        // written. So row 1 is the second entry of stored().
        rows.toggle(0);
        const QList<QVariantList> before = stored();
        rows.startEdit(1);
        QVERIFY(at(rows, 1, CowMilkRows::EditingRole).toBool());
        QCOMPARE(at(rows, 1, CowMilkRows::DraftAmountRole).toString(), QStringLiteral("8"));
        // Each new load of the day list is counted, so a save that wrongly went out would show up
        // as a reload.
        QSignalSpy reloads(milk()->cowByDayModel(), &GadgetListModel::recordsChanged);
        // The log covers the whole run, so the calls of earlier tests are taken as the starting
        // count.
        const qsizetype edits = service_.settledOutput().count("editcowmilk");
        // Nothing changed: nothing is sent.
        QVERIFY(rows.saveEdit(1));
        // saveEdit() returns true for an unchanged record too: the editor closes, though nothing
        // went out.
        QVERIFY(!at(rows, 1, CowMilkRows::EditingRole).toBool());
        rows.startEdit(1);
        rows.setDraftAmount(1, QStringLiteral("-2"));
        QVERIFY(!rows.saveEdit(1));
        QVERIFY(at(rows, 1, CowMilkRows::InvalidRole).toBool());
        QVERIFY(at(rows, 1, CowMilkRows::EditingRole).toBool());
        // Without waiting for open calls, the zero below could simply mean that a reload had not
        // arrived yet.
        QVERIFY(waitCallsAnswered());
        QCOMPARE(reloads.size(), 0);
        QCOMPARE(service_.settledOutput().count("editcowmilk"), edits);
        QCOMPARE(stored(), before);

        // Changing the draft takes the mark away at once, before another save. The empty text then
        // stands for the old amount of 8 litres.
        rows.setDraftAmount(1, QString());
        QVERIFY(!at(rows, 1, CowMilkRows::InvalidRole).toBool());
        rows.setDraftTime(1, MilkTime::evening);
        QVERIFY(rows.saveEdit(1));
        QTRY_VERIFY(reloads.size() > 0);
        QCOMPARE(stored().first(), before.first());
        // Same cow, same day and the old 800 hundredths; just the period has become "e".
        QCOMPARE(stored().at(1), (QVariantList{cows_.value("10"), farm_->day(2), "e", 800}));
        QVERIFY(rows.isExpanded(0));
        QCOMPARE(rows.count(), 3);

        // Row 2 is cow "9". The day keeps its other record, so its line and one row remain.
        rows.remove(2);
        QTRY_COMPARE(stored().size(), 1);
        QTRY_COMPARE(rows.count(), 2);
    }

    // A deleted record takes only its own row away: no reset, the other lines' rows stand as they were
    // and the line above shows its new total; an amount past the ceiling keeps the editor open with
    // what was typed and why it was not sent.
    void deleteAndRefuseInPlace() {
        for (const char* kupe : {"9", "10", "b"})
            milking(kupe, 2, "m", 10);
        milking("9", 1, "m", 6);
        milking("10", 1, "m", 7);
        signIn(kEmail, kPass);
        CowMilkRows rows;
        QAbstractItemModelTester tester(&rows);
        rows.setController(milk());
        // Opened from the bottom up, since opening row 0 first would push the later day from row 1
        // down to row 4.
        rows.toggle(1); // the later day below, then the earlier above it
        rows.toggle(0);
        // 0 the earlier day, 1-3 its records "10", "9", "b"; 4 the later day, 5-6 its records.
        const QStringList before = labels(rows);
        QCOMPARE(before, (QStringList{StringExtensions::locDateStr(farm_->day(2)), "10, 10 adı", "9, 9 adı",
                                      "b, b adı", StringExtensions::locDateStr(farm_->day(1)), "10, 10 adı",
                                      "9, 9 adı"}));
        // The spies start after both days are open, so the insertions from opening them are not
        // counted.
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);

        rows.startEdit(2);
        rows.setDraftAmount(2, QStringLiteral("150"));
        QVERIFY(!rows.saveEdit(2));
        QVERIFY(at(rows, 2, CowMilkRows::EditingRole).toBool());
        QCOMPARE(at(rows, 2, CowMilkRows::DraftAmountRole).toString(), QStringLiteral("150"));
        QCOMPARE(at(rows, 2, CowMilkRows::InvalidTextRole).toString(),
                 Localization::instance().translate(QStringLiteral("AddCowMilk_miktarerr")));
        // Cancelling drops the refused draft, and the spy is emptied afterwards so that the
        // editor's own changes are not judged as effects of the delete.
        rows.cancelEdit(2);
        changed.clear();

        // Read before the delete, because row 3 belongs to the later day's line once the record
        // has gone.
        const qint64 gone = at(rows, 3, CowMilkRows::RecordIdRole).toLongLong();
        rows.remove(3);
        QTRY_COMPARE(rows.count(), 6);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(removed.size(), 1);
        // The arguments are the parent, the first and the last row, so both being 3 means that
        // exactly one row left.
        QCOMPARE(removed.first().at(1).toInt(), 3);
        QCOMPARE(removed.first().at(2).toInt(), 3);
        QStringList expected = before;
        expected.removeAt(3);
        QCOMPARE(labels(rows).mid(1), expected.mid(1));
        // The earlier day had three records of 10 litres, and 20 are left. Its record in row 2 now
        // closes the group and must carry the last mark.
        QCOMPARE(at(rows, 0, CowMilkRows::TotalRole).toDouble(), 20.0);
        QVERIFY(at(rows, 2, CowMilkRows::LastRole).toBool());
        // Nothing of the later day was told as changed but the bands, which follow the range's new sums,
        // and the gone record's own mark while its delete was on its way.
        const QList<int> bands{CowMilkRows::TotalColorRole, CowMilkRows::MeanColorRole};
        const QList<int> mark{CowMilkRows::DeletingRole};
        int marked = 0;
        // Sorts every reported change into three kinds. The delete mark may touch row 3 alone, a
        // change of just the two band colours may be anywhere, and whatever else changes must end
        // above row 3, within the earlier day. The role lists compare in order, so the model has
        // to report the two colours in the order given above.
        for (const QList<QVariant>& change : changed) {
            const QList<int> roles = change.at(2).value<QList<int>>();
            if (roles == mark) {
                QCOMPARE(change.at(0).value<QModelIndex>().row(), 3);
                ++marked;
            } else if (roles != bands) {
                QVERIFY2(change.at(1).value<QModelIndex>().row() < 3, "a row of the other day changed");
            }
        }
        QCOMPARE(marked, 1);
        QCOMPARE(farm_->db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM cow_milk WHERE id = ?"), {gone})
                     .toLongLong(),
                 0);
    }

    // Rows of a controller that is gone (a farm change rebuilds it) read as nothing and leave; the next
    // controller's rows follow it.
    void controllerGone() {
        milking("9", 2, "m", 10);
        signIn(kEmail, kPass);
        CowMilkRows rows;
        QAbstractItemModelTester tester(&rows);
        rows.setController(milk());
        rows.toggle(0);
        QCOMPARE(rows.count(), 2);
        // Replaces the farm's controllers while the list still points at the old one. The rows may
        // leave a little later through the event loop, hence the waiting comparison.
        InitialBinding::resetFarmControllers();
        QTRY_COMPARE(rows.count(), 0);
        QVERIFY(!at(rows, 0, CowMilkRows::LabelRole).isValid());
        // milk() now finds the new controller, which has loaded nothing yet and so needs the load
        // below.
        rows.setController(milk());
        QCoro::waitFor(milk()->getCowMilk(true));
        // The day the person opened stays open.
        QTRY_COMPARE(rows.count(), 2);
        // Day and record both read 10 litres again without another toggle: the list itself
        // remembers which day was open, and the new controller supplies the figures.
        QCOMPARE(at(rows, 0, CowMilkRows::TotalRole).toDouble(), 10.0);
        QCOMPARE(at(rows, 1, CowMilkRows::TotalRole).toDouble(), 10.0);
    }

    // A member with per-cow milk entry edits the farm's per-cow records.
    void staffEditsARecord() {
        // The staff account's records come from the service's own data. init() empties only the
        // farm with number kFarm, and milking() is not called here.
        signIn(QStringLiteral("staff@example.com"), QStringLiteral("Staff1234"));
        CowMilkRows rows;
        rows.setController(milk());
        QVERIFY(rows.lineCount() > 0);
        rows.toggle(0);
        // Kept from before the edit, so that the database is asked about this very record whatever
        // happens to the rows after the save.
        const qint64 id = at(rows, 1, CowMilkRows::RecordIdRole).toLongLong();
        rows.startEdit(1);
        rows.setDraftAmount(1, QStringLiteral("19,5"));
        QVERIFY(rows.saveEdit(1));
        // saveEdit() returns before the service has stored the amount, so the database is polled
        // until 19,5 litres appear as 1950 hundredths.
        QTRY_COMPARE(
            farm_->db().scalar(QStringLiteral("SELECT milk FROM cow_milk WHERE id = ?"), {id}).toLongLong(),
            1950);
    }
};

QTEST_MAIN(TstCowMilkList)
#include "tst_cow_milk_list.moc"
