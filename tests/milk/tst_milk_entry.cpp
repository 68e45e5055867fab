// The whole-dairy entry dialog's controller, the in-place editor and the page's rules: what is typed and
// what reaches the real stand-in, the prices and switches kept between openings, the refusals, and the
// chart bars, day bands, header directions and money texts the page draws.
#include "add_dairy_milk_controller.h"
#include "app_controller.h"
#include "app_storage.h"
#include "cattle_vm.h"
#include "dairy_milk_list.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "milk_controller.h"
#include "milk_entry_rules.h"
#include "milk_page_rules.h"
#include "milk_summary.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"
#include "summary_rules.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

// The account the cases sign in with, except the staff case, which replaces it by signing in anew.
const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
// The farm whose total_milk rows init() clears and the cases count. The staff case counts farm 1
// instead.
constexpr qint64 kFarm = 4;
using Field = AddDairyMilkController::Field;

// Looks the text up at the moment of the call, so an expected text is in the language then in
// force instead of being written out here. The key goes through Latin-1, which is enough for plain
// ASCII keys.
QString translated(const char* key) {
    return Localization::instance().translate(QString::fromLatin1(key));
}

} // namespace

// Runs the milk entry code against one service process that lives for the whole class, while the
// registry, the app's storage and the sign-in are made anew for each case. A typical case opens
// the dialog through open(), types into its rows through fill(), saves, and then compares the
// marks and messages with what the database holds. The clearing of the farm's milkings in init()
// is what lets a case expect exact counts and reuse today's morning milking. The later cases leave
// the dialog aside and try the in-place editor, the chart and text rules and the sort header
// directly.
class TstMilkEntry : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    // Held by pointer because it can be built only once the service has started. It is declared
    // before farm_, which is given a reference to it, so it is destroyed after farm_.
    std::unique_ptr<ServiceCalls> calls_;
    std::unique_ptr<FarmFixture> farm_;
    // Replaced for each case, so prices and switches kept by one case do not reach the next.
    std::unique_ptr<StorageFixture> storage_;
    QDate today_;
    // Owns the dialog under test. A pointer got from open() must not be used after the next open()
    // or after cleanup().
    std::unique_ptr<AddDairyMilkOpening> opening_;

    // Looked up on each call and not kept, because init() and the staff case empty the registry
    // and bind new controllers.
    MilkController* milk() { return Registry::instance().find<MilkController>(); }
    void signIn(const QString& email, const QString& pass) {
        // Blocks on the login while events still run, then polls until CattleVM has stopped
        // loading, so that a case does not begin in the middle of a load.
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(email, pass));
        QVERIFY(Registry::instance().find<AppController>()->isSignedIn());
        QTRY_VERIFY(!Registry::instance().find<CattleVM>()->isLoading());
    }
    // A fresh opening of the dialog, as QML makes it.
    AddDairyMilkController* open(const QVariant& prefill = {}) {
        // The old opening goes before the new one is built. With the assignment alone the new one
        // would be made first, and two dialog controllers would exist at once for the one place in
        // the registry.
        opening_.reset();
        opening_ = std::make_unique<AddDairyMilkOpening>();
        // The prefill must be set before componentComplete(), the order in which QML sets initial
        // properties and then completes an object.
        opening_->setPrefill(prefill);
        opening_->componentComplete();
        return opening_->controller();
    }
    // Sets all five text fields of a row that must already exist: row 0 comes with the opening,
    // further ones need addRow(). Date and milk time are left alone, so a row stays at today's
    // morning unless the case changes it. The texts are read in the app's language, so "20,2" is
    // 20.2 and "1.000" is a thousand.
    void fill(AddDairyMilkController* dialog, int row, const QString& milked, const QString& unused,
              const QString& calves, const QString& retail, const QString& cows = QStringLiteral("4")) {
        dialog->setField(row, Field::milked, milked);
        dialog->setField(row, Field::unused, unused);
        dialog->setField(row, Field::calves, calves);
        dialog->setField(row, Field::retail, retail);
        dialog->setField(row, Field::cows, cows);
    }
    // Asks the database itself and not the app's lists, so a refused save is shown to have stored
    // nothing.
    qint64 storedMilkings(qint64 farm) {
        return farm_->db()
            .scalar(QStringLiteral("SELECT count(*) FROM total_milk WHERE farm_id = ?"), {farm})
            .toLongLong();
    }

private slots:
    void initTestCase() {
        // The service has to be up first, because the two fixtures below are built from it and its
        // data directory.
        QVERIFY(service_.start());
        calls_ = std::make_unique<ServiceCalls>(service_);
        farm_ = std::make_unique<FarmFixture>(*calls_, service_.dataDir(), kFarm);
        // Seeded once for all cases: init() empties total_milk and leaves this animal in place.
        const qint64 cow = farm_->animal(QStringLiteral("S1"), 0, 1500);
        farm_->event(cow, "DY", 100, 1);
        farm_->rederive();
    }
    void init() {
        // Read per case: a run that passes midnight would otherwise expect the day before.
        today_ = QDate::currentDate();
        // The storage comes first and the registry is emptied before the bindings are made, so the
        // new controllers start from this case's storage and none is left from the last case.
        storage_ = std::make_unique<StorageFixture>();
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        signIn(kEmail, kPass);
        // A second milking of the same day and time is refused, and fill() leaves rows at today's
        // morning. Rows left by an earlier case would therefore make the next save fail as a
        // duplicate.
        farm_->db().exec(QStringLiteral("DELETE FROM total_milk WHERE farm_id = ?"), {kFarm});
    }
    // Takes things down in the reverse order of init(): the dialog, then the controllers, then the
    // storage they were using.
    void cleanup() {
        opening_.reset();
        Registry::instance().clear();
        storage_.reset();
    }

    // What is typed into a row: the wholesale shown, the fields marked, and whether the row may be saved.
    void rowInputs_data() {
        QTest::addColumn<QStringList>("typed"); // milked, unused, calves, retail, cows
        QTest::addColumn<QString>("wholesale");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("milkedMark");
        QTest::addColumn<QString>("cowsMark");
        // The last two arguments are the expected texts for the milked and cows fields. They are
        // compared only when that field is listed in `marked`, so the defaults do no harm in rows
        // that mark something else.
        const auto row = [](const char* tag, QStringList typed, const char* wholesale, QStringList marked,
                            bool passes, QString milkedMark = MilkEntryRules::kRequired,
                            QString cowsMark = translated("Addmilk_sagmalerr")) {
            QTest::newRow(tag) << typed << QString::fromLatin1(wholesale) << marked << passes << milkedMark
                               << cowsMark;
        };
        // 100 − (2 + 10 + 20.2) = 67.8, shown with one decimal and the language's comma.
        row("sums", {"100", "2", "10", "20,2", "4"}, "67,8", {}, true);
        // Each amount reads well by itself and only the remainder, 10 − 15 = −5, is wrong, so the
        // mark goes to the row and not to a field.
        row("retail over milked", {"10", "0", "0", "15", "4"}, "-5,0", {"row"}, false);
        // A milked amount of 0 is refused with the same "required" text as letters or an empty
        // box.
        row("milked 0", {"0", "0", "0", "0", "4"}, "0,0", {"milked"}, false);
        row("milked letters", {"abc", "0", "0", "0", "4"}, "0,0", {"milked"}, false);
        row("milked empty", {"", "0", "0", "0", "4"}, "0,0", {"milked"}, false);
        // The field is marked, yet its value still counts in the wholesale shown: 50 − (−3) = 53.
        row("negative calves", {"50", "0", "-3", "0", "4"}, "53,0", {"calves"}, false);
        row("the language's decimal comma", {"50", "0", "0", "1,5", "4"}, "48,5", {}, true);
        // The point groups thousands here: 2000 − 1000.5 = 999.5.
        row("thousands grouped", {"2000", "0", "0", "1.000,5", "4"}, "999,5", {}, true);
        // A point must be followed by a group of three digits, so "1.5" does not read. It then
        // counts as 0 and the wholesale stays at 50.
        row("a point before decimals", {"50", "0", "0", "1.5", "4"}, "50,0", {"retail"}, false);
        row("letters in unused", {"50", "x", "0", "0", "4"}, "50,0", {"unused"}, false);
        row("fraction of a cow", {"50", "0", "0", "0", "2.5"}, "50,0", {"cows"}, false);
        row("negative cows", {"50", "0", "0", "0", "-1"}, "50,0", {"cows"}, false);
        // Unlike the milked amount, the cow count may be 0.
        row("no cows", {"50", "0", "0", "0", "0"}, "50,0", {}, true);
        row("cows grouped", {"50", "0", "0", "0", "1.000"}, "50,0", {}, true);
        row("cows at the ceiling", {"50", "0", "0", "0", "10.000"}, "50,0", {}, true);
        // One past the ceiling gets a text of its own that names the limit.
        row("cows past the ceiling", {"50", "0", "0", "0", "10.001"}, "50,0", {"cows"}, false,
            MilkEntryRules::kRequired, QStringLiteral("Sağmal hayvan sayısı en fazla 10.000 olabilir!"));
        // This far past it the field gets the general cows text from the default argument, not the
        // one that names the ceiling.
        row("cows far past the ceiling", {"50", "0", "0", "0", "99999999999"}, "50,0", {"cows"}, false);
        row("cows grouped wrongly", {"50", "0", "0", "0", "1.00"}, "50,0", {"cows"}, false);
        // The ceiling is inclusive: 1 000 000 litres pass, and half a litre more is refused in the
        // next row.
        row("milked at the ceiling", {"1000000", "0", "0", "0", "4"}, "1000000,0", {}, true);
        row("milked past the ceiling", {"1000000,5", "0", "0", "0", "4"}, "1000000,5", {"milked"}, false,
            translated("Addmilk_maxerr"));
        // The exponent form counts as an amount that does not read: the wholesale falls to 0,0 and
        // the mark is the "required" text, not the ceiling's.
        row("milked far past the ceiling", {"5e16", "0", "0", "0", "4"}, "0,0", {"milked"}, false);
    }
    void rowInputs() {
        QFETCH(QStringList, typed);
        QFETCH(QString, wholesale);
        QFETCH(QStringList, marked);
        QFETCH(bool, passes);
        QFETCH(QString, milkedMark);
        QFETCH(QString, cowsMark);
        AddDairyMilkController* dialog = open();
        fill(dialog, 0, typed[0], typed[1], typed[2], typed[3], typed[4]);
        // Compared before saving, since the wholesale follows the typing and does not wait for a
        // save.
        QCOMPARE(dialog->rows()[0].wholesale, wholesale);
        const bool saved = QCoro::waitFor(dialog->saveAllEntries());
        const MilkEntryRowData& row = dialog->rows()[0];
        // The order must match `names` below, because the loop pairs the two lists by index.
        const QStringList marks{row.milkedMark, row.unusedMark, row.calvesMark,
                                row.retailMark, row.cowsMark,   row.rowMark};
        const QStringList names{"milked", "unused", "calves", "retail", "cows", "row"};
        // Each mark must be set exactly when its name is listed. For "retail over milked" the row
        // mark has to hold a text and the five field marks have to be empty, so a stray mark fails
        // as well as a missing one.
        for (int i = 0; i < names.size(); ++i)
            QVERIFY2(marks[i].isEmpty() != marked.contains(names[i]), qPrintable(names[i]));
        QCOMPARE(saved, passes);
        QCOMPARE(dialog->saveMessage(), passes ? QString() : MilkEntryRules::kRowsFailed);
        // The table was empty at the start of the case, so 0 shows that a refused row was not sent
        // on and stored.
        QCOMPARE(storedMilkings(kFarm), passes ? 1 : 0);
        if (marked.contains("milked"))
            QCOMPARE(row.milkedMark, milkedMark);
        if (marked.contains("row"))
            QCOMPARE(row.rowMark, MilkEntryRules::kNegativeLeft);
        if (marked.contains("cows"))
            QCOMPARE(row.cowsMark, cowsMark);
        // The count stored is the count typed, read as the language groups it.
        if (passes)
            QCOMPARE(farm_->db()
                         .scalar(QStringLiteral("SELECT cows FROM total_milk WHERE farm_id = ?"), {kFarm})
                         .toString()
                         .remove(QLatin1Char('.')),
                     typed[4].remove(QLatin1Char('.')));
    }

    // 100 − (2 + 10 + 20.2) counts 67.8 in the total and is sent as 67.8; the retail price goes with the
    // retail switch on, the wholesale price stays home with its switch off, and the incomes follow.
    void pricesAndTotalsReachTheService() {
        AddDairyMilkController* dialog = open();
        fill(dialog, 0, "100", "2", "10", "20,2");
        dialog->addRow();
        QCOMPARE(dialog->rows().size(), 2);
        // Rows need distinct keys even while both are new.
        QVERIFY(dialog->rows()[0].key != dialog->rows()[1].key);
        fill(dialog, 1, "30", "0", "0", "4");
        // Both rows are for today, so the second has to take another milking time or it would be
        // refused as a duplicate.
        dialog->setMilkTime(1, MilkTime::evening);
        // The second row leaves 30 − 4 = 26. QCOMPARE compares doubles with a tolerance, so the
        // sum of fractions need not match bit for bit.
        QCOMPARE(dialog->totalWholesale(), 67.8 + 26.0);
        QCOMPARE(dialog->totalRetail(), 24.2);
        dialog->setAddRetailIncome(true);
        // The retail switch is on and the wholesale one is left off, which is why the stored rows
        // below differ in their two prices.
        dialog->setRetailPriceText("2,5");
        dialog->setWholesalePriceText("1,5"); // the Turkish decimal separator
        QCOMPARE(dialog->wholesalePrice(), 1.5);
        // Does not read: the price in force stays, and the field says so.
        dialog->setWholesalePriceText("1.5.0");
        QCOMPARE(dialog->wholesalePrice(), 1.5);
        QCOMPARE(dialog->wholesalePriceMark(),
                 Localization::instance().translate(QStringLiteral("Addmilk_price_notread")));
        dialog->setWholesalePriceText("1,8");
        QVERIFY(dialog->wholesalePriceMark().isEmpty());
        // 24.2 litres of retail at 2.5 make 60.5.
        QCOMPARE(dialog->retailIncomeText(),
                 SummaryRules::money(60.5, Localization::instance().localeName()));
        QVERIFY(dialog->retailIncomeText().endsWith(QLatin1String("TL")));
        // The spy counts signals from its construction on, so it must exist before the save.
        QSignalSpy closed(dialog, &AddDairyMilkController::closeApproved);
        QVERIFY(QCoro::waitFor(dialog->saveAllEntries()));
        QCOMPARE(closed.count(), 1);
        // The list, the sums and the chart show the saved day.
        MilkController* ctrl = milk();
        // Polled, because the lists may fill after the save has already returned.
        QTRY_COMPARE(ctrl->dairyRecords().size(), 2);
        QTRY_COMPARE(ctrl->dairySum().milked, 130.0);
        // Two milkings of one day form a single group, and so a single bar of 100 + 30 = 130
        // litres.
        QCOMPARE(ctrl->dairyByDay().size(), 1);
        QCOMPARE(ctrl->dairyByDay()[0].key, today_.toString(Qt::ISODate));
        MilkBarSeries chart;
        chart.setController(ctrl);
        QCOMPARE(chart.count(), 1);
        QCOMPARE(chart.items()[0].value, 130.0);
        for (const TotalMilk& m : ctrl->dairyRecords()) {
            QCOMPARE(m.rprice, 2.5);
            // The 1.8 typed above is not sent, because its switch is off.
            QCOMPARE(m.wprice, 0.0);
            // Each row has the income of its own litres: 20.2 × 2.5 = 50.5 and 4 × 2.5 = 10.
            QCOMPARE(m.rgelir, MilkEntryRules::income(m.rsold, 2.5));
            QCOMPARE(m.wgelir, 0.0);
        }
        // Compared as a sum, so it holds in whichever order the two rows come back.
        QCOMPARE(ctrl->dairyRecords()[0].wsold + ctrl->dairyRecords()[1].wsold, 67.8 + 26.0);
    }

    // A sale's income becomes one finance item: past finance's ceiling the dialog says so and sends
    // nothing; at it the milking is stored.
    void incomeCeiling_data() {
        QTest::addColumn<bool>("retail");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("passes");
        // 1 000 000 litres × 1000 = 1 000 000 000, the highest income accepted. At 1000,01 it is 1
        // 000 010 000 and is refused.
        QTest::newRow("retail at the ceiling") << true << "1000" << true;
        QTest::newRow("retail past the ceiling") << true << "1000,01" << false;
        QTest::newRow("wholesale at the ceiling") << false << "1000" << true;
        QTest::newRow("wholesale past the ceiling") << false << "1000,01" << false;
    }
    void incomeCeiling() {
        QFETCH(bool, retail);
        QFETCH(QString, price);
        QFETCH(bool, passes);
        AddDairyMilkController* dialog = open();
        // The milked amount sits at its own ceiling, which passes, so only the price can cause a
        // refusal. All of it goes to the sale being tried: either everything is retail, or retail
        // is 0 and everything is left as wholesale.
        fill(dialog, 0, "1000000", "0", "0", retail ? "1000000" : "0");
        if (retail) {
            dialog->setAddRetailIncome(true);
            dialog->setRetailPriceText(price);
        } else {
            dialog->setAddWholesaleIncome(true);
            dialog->setWholesalePriceText(price);
        }
        QCOMPARE(QCoro::waitFor(dialog->saveAllEntries()), passes);
        QCOMPARE(dialog->saveMessage(), passes ? QString() : translated("Addmilk_incomeerr"));
        QCOMPARE(storedMilkings(kFarm), passes ? 1 : 0);
    }

    // A retail price of 0 sends no retail income even with its switch on.
    void zeroPriceSendsNoIncome() {
        AddDairyMilkController* dialog = open();
        fill(dialog, 0, "40", "0", "0", "10");
        // No retail price is typed, and the case's new storage holds none, so the price in force
        // is 0.
        dialog->setAddRetailIncome(true);
        dialog->setAddWholesaleIncome(true);
        dialog->setWholesalePriceText("1,8");
        QVERIFY(QCoro::waitFor(dialog->saveAllEntries()));
        QTRY_COMPARE(milk()->dairyRecords().size(), 1);
        const TotalMilk m = milk()->dairyRecords()[0];
        QCOMPARE(m.rprice, 0.0);
        QCOMPARE(m.rgelir, 0.0);
        QCOMPARE(m.wprice, 1.8);
        // (40 − 10) × 1.8 = 54: the zero retail price does not hold back the wholesale income.
        QCOMPARE(m.wgelir, 54.0);
    }

    // The batch as a saved per-cow entry hands it over (the value itself), and as QML writes one.
    void prefillOfACowBatch_data() {
        QTest::addColumn<QVariant>("batch");
        ManyBireyMilk saved;
        saved.mdate = QStringLiteral("2024-05-03");
        saved.period = MilkTime::evening;
        saved.milk = 154.5;
        // Twelve cows against two records in the list, so the row's count is seen to come from
        // this field and not from the list's length.
        saved.sagmal = 12;
        saved.list = {BireyCowMilk{11, 100}, BireyCowMilk{12, 54.5}};
        QTest::newRow("saved batch") << QVariant::fromValue(saved);
        // The same values as a plain map, with the period as an integer, must fill the row just as
        // the typed batch does.
        QTest::newRow("written in QML") << QVariant(QVariantMap{
            {"mdate", "2024-05-03"}, {"period", int(MilkTime::evening)}, {"milk", 154.5}, {"sagmal", 12}});
    }
    void prefillOfACowBatch() {
        QFETCH(QVariant, batch);
        AddDairyMilkController* dialog = open(batch);
        QVERIFY(dialog->hasPrefill());
        QCOMPARE(dialog->rows().size(), 1);
        const MilkEntryRowData& row = dialog->rows()[0];
        QCOMPARE(row.cows, QStringLiteral("12"));
        QCOMPARE(row.milked, QStringLiteral("154,5"));
        QCOMPARE(row.milkTime, MilkTime::evening);
        QCOMPARE(row.date, QDate(2024, 5, 3));
        // Nothing but the milked amount is prefilled, so all of it is left as wholesale.
        QCOMPARE(row.wholesale, QStringLiteral("154,5"));
        // Without a prefill: one empty row with the herd's milking cows, today, morning.
        AddDairyMilkController* empty = open();
        // From here on `dialog` and `row` belong to the opening that open() has just replaced and
        // must not be read.
        QVERIFY(!empty->hasPrefill());
        QCOMPARE(empty->rows()[0].cows, QString::number(empty->milkingCowCount()));
        QCOMPARE(empty->rows()[0].milked, QString());
        QCOMPARE(empty->rows()[0].wholesale, QStringLiteral("0,0"));
        QCOMPARE(empty->rows()[0].date, today_);
        empty->removeRow(0); // the last row stays
        QCOMPARE(empty->rows().size(), 1);
        // The registry knows the dialog's controller for as long as its opening lives, and the
        // reset below takes it out again.
        QCOMPARE(Registry::instance().find<AddDairyMilkController>(), empty);
        opening_.reset();
        QVERIFY(!Registry::instance().find<AddDairyMilkController>());
    }

    // A second milking of one day and time is refused with its text; the rows stay, the values are kept
    // as they were at the refused attempt and come back with the next opening.
    void refusedSaveKeepsRowsAndValues() {
        // The first save takes today's morning, the milking the second attempt then collides with.
        AddDairyMilkController* dialog = open();
        fill(dialog, 0, "40", "0", "0", "0");
        QVERIFY(QCoro::waitFor(dialog->saveAllEntries()));
        dialog = open();
        fill(dialog, 0, "41", "0", "0", "0");
        dialog->setAddWholesaleIncome(true);
        dialog->setWholesalePriceText("17,25");
        QVERIFY(!QCoro::waitFor(dialog->saveAllEntries()));
        // The refusal comes from the service after the rows have passed the dialog's own checks,
        // so the message is the service's text and not the one for failed rows.
        QCOMPARE(dialog->saveMessage(), translated("svcerr_duplicate"));
        QCOMPARE(dialog->rows()[0].milked, QStringLiteral("41"));
        QCOMPARE(storedMilkings(kFarm), 1);
        // Polled, since the value may reach the storage after the refused save has returned.
        QTRY_COMPARE(AppStorage::readDouble(AddDairyMilkController::kWholesalePriceKey), 17.25);
        dialog = open();
        // A new controller reads the kept price and switch, so both outlive the dialog in which
        // they were set.
        QCOMPARE(dialog->wholesalePrice(), 17.25);
        QVERIFY(dialog->addWholesaleIncome());
        QVERIFY(!dialog->addRetailIncome());
    }

    // Staff see the farm's milk and may not save it: nothing is stored.
    void staffGetTheRightsText() {
        // init() has signed in the other account, so the controllers are dropped and bound again
        // before staff signs in.
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        signIn(QStringLiteral("staff@example.com"), QStringLiteral("Staff1234"));
        milk()->reloadShown();
        // The list must fill first: it shows that staff may read the milk, and that only the
        // saving is refused below.
        QTRY_VERIFY(!milk()->dairyRecords().isEmpty());
        // init() clears only kFarm and farm 1 keeps its milkings, so the count is compared with
        // the one taken before the attempt.
        const qint64 before = storedMilkings(1);
        AddDairyMilkController* dialog = open();
        fill(dialog, 0, "40", "0", "0", "0");
        QVERIFY(!QCoro::waitFor(dialog->saveAllEntries()));
        QCOMPARE(dialog->saveMessage(), translated("milk_noedit_right"));
        QCOMPARE(storedMilkings(1), before);
    }

    // The editor: incomes follow the edited amounts, a box that does not read keeps the save back, an
    // empty cows box keeps the count absent.
    void editorBuildsTheEditedRecord() {
        // Made whole: GCC 12 with the sanitizers takes an assignment into the empty date for a read of it.
        const TotalMilk record{.id = 7,
                               .cows = std::nullopt,
                               .milked = 120,
                               .calves = 10,
                               .rsold = 20,
                               .wsold = 90,
                               .mdate = QStringLiteral("2024-05-03"),
                               .period = MilkTime::noon,
                               .rprice = 2.5,
                               .wprice = 1.5,
                               .rgelir = 50,
                               .wgelir = 135};
        DairyMilkEditor editor;
        editor.setRecord(record);
        QCOMPARE(editor.milkedText(), QStringLiteral("120,0"));
        QCOMPARE(editor.cowsText(), QString());
        editor.setText(DairyMilkEditor::rsold, "30");
        // 120 − 10 − 30 = 80, replacing the record's stored 90.
        QCOMPARE(editor.shownWholesale(), 80.0);
        std::optional<TotalMilk> edited = editor.edited();
        QVERIFY(edited);
        QCOMPARE(edited->wsold, 80.0);
        // Incomes are worked out again at the record's prices: 30 × 2.5 = 75 and 80 × 1.5 = 120.
        QCOMPARE(edited->rgelir, 75.0);
        QCOMPARE(edited->wgelir, 120.0);
        QCOMPARE(edited->cows, std::nullopt);
        QCOMPARE(edited->period, std::optional(MilkTime::noon));
        editor.setText(DairyMilkEditor::calves, "abc");
        // A box that does not read counts as 0 in the wholesale shown, 120 − 30 = 90, while its
        // mark keeps the record from being handed out.
        QCOMPARE(editor.shownWholesale(), 90.0);
        QVERIFY(!editor.calvesMark().isEmpty());
        QVERIFY(!editor.edited());
        editor.setText(DairyMilkEditor::calves, "100");
        // 120 − 100 − 30 = −10. The editor puts this mark on the wholesale, where the dialog puts
        // it on the row.
        QCOMPARE(editor.wholesaleMark(), MilkEntryRules::kNegativeLeft);
        QVERIFY(!editor.edited());
        // The ceilings of the dialog hold here too: the litres, and each sale's income at its price.
        editor.setText(DairyMilkEditor::calves, "10");
        editor.setText(DairyMilkEditor::milked, "1000000,5");
        QCOMPARE(editor.milkedMark(), translated("Addmilk_maxerr"));
        QVERIFY(!editor.edited());
        editor.setText(DairyMilkEditor::milked, "1000000");
        QVERIFY(editor.edited());
        // Setting a new record also drops the texts typed so far: calves are back at 10 and retail
        // at 20, which the sums below rely on.
        TotalMilk dear = record;
        dear.rprice = 2000;
        dear.wprice = 1500;
        editor.setRecord(dear);
        editor.setText(DairyMilkEditor::milked, "700000");
        // 500 000.5 × 2000 = 1 000 001 000, just past the income ceiling.
        editor.setText(DairyMilkEditor::rsold, "500000,5"); // × 2000
        QCOMPARE(editor.rsoldMark(), translated("Addmilk_incomeerr"));
        QCOMPARE(editor.wholesaleMark(), QString()); // about 200 000 × 1500
        QVERIFY(!editor.edited());
        editor.setText(DairyMilkEditor::rsold, "20"); // 40 000, and 699 970 × 1500 left
        QCOMPARE(editor.rsoldMark(), QString());
        // 699 970 × 1500 = 1 049 955 000, so the mark moves from the retail sale to the wholesale
        // one. Each sale is held to the ceiling by itself.
        QCOMPARE(editor.wholesaleMark(), translated("Addmilk_incomeerr"));
        QVERIFY(!editor.edited());
        editor.setText(DairyMilkEditor::milked, "666696"); // 666 666 × 1500 = 999 999 000
        QVERIFY(editor.edited());
    }

    // Tries the page's calculations directly with made-up values; nothing here goes to the
    // service.
    void pageRules() {
        // The mean is 300 / 10 = 30, and 34.5 is 15 % above it. With a count of 0 there is no mean
        // and so no threshold.
        QCOMPARE(MilkBarSeries::thresholdOf(300, 10), 34.5);
        QCOMPARE(MilkBarSeries::thresholdOf(300, 0), std::nullopt);
        QList<DairyGroup> map;
        for (int i = 0; i < 10; ++i) {
            TotalMilk m;
            // The two values beside the threshold go to the days "2025-03-10" and "2025-03-9".
            m.milked = i == 0 ? 34.5 : i == 1 ? 34.6 : 25.1;
            map.append(DairyGroup{QStringLiteral("2025-03-%1").arg(10 - i), {m}});
        }
        // The total of 300 is handed in and is not the sum of the map, so with ten days the
        // threshold is again 34.5.
        const QList<MilkBar> bars = MilkBarSeries::dairyBars(map, 300);
        // Ordered as text: "2025-03-1", "2025-03-10", "2025-03-2" … "2025-03-9".
        QCOMPARE(bars[0].key, QStringLiteral("2025-03-1"));
        QCOMPARE(bars[1].key, QStringLiteral("2025-03-10"));
        QCOMPARE(bars[9].label, QStringLiteral("03-9"));
        // A bar exactly at the threshold does not count as above it.
        QCOMPARE(bars[1].above, false); // 34.5
        QCOMPARE(bars[9].above, true);  // 34.6
        // Two animals with one ear tag keep two bars.
        BireyMilk a;
        // The second animal is copied from the first, so both have the same tag and name and
        // differ in milk.
        a.kupe = QStringLiteral("TR0600001234");
        a.milk = 5;
        BireyMilk b = a;
        b.milk = 7;
        const QList<MilkBar> cows = MilkBarSeries::cowBars(
            {CowGroup{9, a.kupe, a.name, {0}, {5, 5}, 0}, CowGroup{3, b.kupe, b.name, {1}, {7, 7}, 0}}, 12);
        QCOMPARE(cows.size(), 2);
        // The key is the animal's id, not its tag, which would merge the two. Id 3 comes first
        // although it was handed in second.
        QCOMPARE(cows[0].key, QStringLiteral("3"));
        // Day and tag labels both lose their first five characters: "2025-03-9" becomes "03-9" and
        // "TR0600001234" becomes "0001234". The seven characters of "2025-03" stay whole.
        QCOMPARE(cows[0].label, QStringLiteral("0001234"));
        QCOMPARE(MilkRules::barLabel("2025-03"), QStringLiteral("2025-03"));
        // The turn lies between 90.9 and 91: 1.1 × 90.9 = 99.99 is under 100 and 1.1 × 91 = 100.1
        // is over it. With both values at 0 the answer is yes.
        QVERIFY(!MilkRules::bandAbove(100, 91));
        QVERIFY(MilkRules::bandAbove(100, 90.9));
        QVERIFY(MilkRules::bandAbove(0, 0));
        // The width is not a fixed amount per bar: ten bars get 48 each, a single one gets 30.
        QCOMPARE(MilkRules::chartWidth(10), 480);
        QCOMPARE(MilkRules::chartWidth(1), 30);
        // The value axis writes its figures as the page does.
        for (const auto& [value, tr, en] :
             {std::tuple{10000.0, "10.000", "10,000"}, {2.5, "2,5", "2.5"}, {0.25, "0,25", "0.25"},
              {0.0, "0", "0"}, {1500000.0, "1.500.000", "1,500,000"}}) {
            // Decimals appear only where the value has them, so 10000 has none while 0.25 keeps
            // both.
            QCOMPARE(MilkRules::axisLabel(value, "tr_TR"), QString::fromUtf8(tr));
            QCOMPARE(MilkRules::axisLabel(value, "en_US"), QString::fromUtf8(en));
        }
        // Both ends of the range, 150 and 180, belong to it.
        for (const auto& [dim, in] : {std::pair{149, false}, {150, true}, {180, true}, {181, false}})
            QCOMPARE(MilkRules::dimInRange(dim), in);
        // Lira reads "TL" on the page, in the dashboard's money text.
        QCOMPARE(MilkRules::pageMoney(1234.5, "tr_TR", "TRY"), SummaryRules::money(1234.5, "tr_TR", "TL"));
        QVERIFY(MilkRules::pageMoney(1234.5, "tr_TR", "TRY").contains(QLatin1String("1.234,50")));
        // The dollar code stays as it is, where TRY is turned into TL.
        QVERIFY(MilkRules::pageMoney(1234.5, "en_US", "USD").contains(QLatin1String("USD")));
        // The gap steps up at exactly 360: one less still gives 16.
        QCOMPARE(MilkRules::gapFor(359), 16);
        QCOMPARE(MilkRules::gapFor(360), 32);
        QCOMPARE(MilkRules::gapFor(480), 54);
    }

    // "Sağılan" twice, then "Buzağı": sorted by calves, the direction still descending.
    void headerDirection() {
        MilkSortHeader header;
        // The header works on the registry's controller, which init() has made anew, so no sort
        // order from an earlier case is in force.
        header.setController(milk());
        header.tap(int(MilkController::DairySortColumn::milk));
        QVERIFY(header.ascending());
        // A second tap on the same column turns the direction; the tap on another column below
        // changes the column and leaves the direction alone.
        header.tap(int(MilkController::DairySortColumn::milk));
        QVERIFY(!header.ascending());
        header.tap(int(MilkController::DairySortColumn::calves));
        QVERIFY(!header.ascending());
        QCOMPARE(header.column(), int(MilkController::DairySortColumn::calves));
        // A new header starts ascending over the column in force.
        MilkSortHeader fresh;
        // The column is kept in the controller and the direction in the header: the new header
        // reports calves without a tap, but not the descending direction.
        fresh.setController(milk());
        QVERIFY(fresh.ascending());
        QCOMPARE(fresh.column(), int(MilkController::DairySortColumn::calves));
    }
};

// Runs without a GUI application. The core application it makes still gives the event loop that
// the awaited calls and the polling checks need.
QTEST_GUILESS_MAIN(TstMilkEntry)
#include "tst_milk_entry.moc"
