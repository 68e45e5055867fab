// The finance entry and edit dialogs' controllers: instalment days over nine rows, the records per payment
// method, the checks in their order, the edit dialog's paid row and record; then against the real
// stand-in: a plan of nine instalments stored open to the cent and paid by one, a save refused for a
// member without the finance write right, and an edit of another farm's item.
#include "add_fin_controller.h"
#include "app_binding.h"
#include "clock.h"
#include "edit_fin_controller.h"
#include "farm_fixture.h"
#include "fin_controller.h"
#include "fin_dialog_openings.h"
#include "localization.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

// Farm that farm_ is built for and whose rows storedCount counts. The last test writes a row to
// farm 1 so as to have an item outside this one.
constexpr qint64 kFarm = 4;
const QString kOwner = QStringLiteral("newcomer@example.com");

// Month and day count from 1, as in QDate, and the time is midnight unless given. at(2027, 1, 1,
// 9) is 1 January 2027, 09:00.
QDateTime at(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// The time is written out along with the day, because the first row carries the clock's time while
// added rows must stand at midnight. Comparing dates alone would miss a time carried over.
QStringList days(const QList<TaksitItem>& rows) {
    QStringList out;
    for (const TaksitItem& row : rows)
        out << row.date.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return out;
}

// pendingItems returns either a refusal text or the records. A refusal is logged and turned into
// an empty list, so a caller's size check fails right beside the logged reason.
QList<FinItem> itemsOf(const AddFinController& add) {
    const auto pending = add.pendingItems();
    if (const QString* refusal = std::get_if<QString>(&pending)) {
        qWarning() << "refused:" << *refusal;
        return {};
    }
    return std::get<QList<FinItem>>(pending);
}

// The counterpart of itemsOf: an empty string means the form was accepted, which is why data rows
// that expect no refusal give "" as their message.
QString refusalOf(const AddFinController& add) {
    const auto pending = add.pendingItems();
    const QString* refusal = std::get_if<QString>(&pending);
    return refusal ? *refusal : QString();
}

// An income item as if read from the service: id 7, 250.50, category Yem. Only what the edit tests
// vary is a parameter. The type matters to them, since a blank category is then refused with the
// income wording.
FinItem stored(PayMethod::Value method, const QString& gdate, const QString& pdate, int paid,
               const QString& notes = {}) {
    FinItem item;
    item.id = 7;
    item.type = FinType::gelir;
    item.tutar = 250.5;
    item.cat = QStringLiteral("Yem");
    item.notes = notes;
    item.gdate = gdate;
    item.pdate = pdate;
    item.method = method;
    item.paid = paid;
    return item;
}

} // namespace

// One service process and one database serve all the tests, so rows written by one are still there
// for the next. The form tests build their controllers directly, without signing in; the last
// three go through signIn and need a finance controller in the registry.
class TstFinDialogs : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    // Declared before farm_, which is given *calls_ when built. Members are destroyed in reverse
    // order, so the fixture goes first.
    std::unique_ptr<ServiceCalls> calls_;
    std::unique_ptr<FarmFixture> farm_;
    // Made anew by signIn and dropped in cleanup. It stays null in the tests that never sign in,
    // where resetting it does nothing.
    std::unique_ptr<StorageFixture> storage_;

    // Reads the table directly instead of asking the controller, so it shows what was really
    // stored. Rows of earlier tests may be included, so a caller compares two counts and does not
    // expect zero.
    qint64 storedCount() {
        return farm_->db()
            .scalar(QStringLiteral("SELECT count(*) FROM fin_items WHERE farm_id = ?"), {kFarm})
            .toLongLong();
    }
    // QVERIFY and QTRY_VERIFY leave by a bare return, which a function with a result can't
    // contain, so they stand in a void lambda. A failure ends only the lambda: signIn still
    // returns, with null if the sign-in itself failed. On success the first load is over, so the
    // sums can be read at once.
    FinController* signIn(const QString& email, const QString& password) {
        storage_ = std::make_unique<StorageFixture>();
        FinController* fin = nullptr;
        [&] {
            QVERIFY(AppBinding::signInAndLoad(service_.baseUrl(), email, password));
            fin = Registry::instance().find<FinController>();
            QVERIFY(fin);
            QTRY_VERIFY(!fin->isLoading());
        }();
        return fin;
    }
    // Runs the event loop until the load ends. It follows each change of book or period below,
    // because the list and sums are read right after it. A timeout is recorded as a failure but
    // returns only from this helper, not from the test.
    void waitLoaded(FinController* fin) { QTRY_VERIFY(!fin->isLoading()); }

private slots:
    // The order is fixed: the calls need the started service, and the fixture needs both the calls
    // and the service's data folder. If the start fails, QVERIFY returns before either is built.
    void initTestCase() {
        QVERIFY(service_.start());
        calls_ = std::make_unique<ServiceCalls>(service_);
        farm_ = std::make_unique<FarmFixture>(*calls_, service_.dataDir(), kFarm);
    }
    // Runs before each data row too. Expected messages, titles and typed amounts such as 1.111,11
    // are Turkish, and checksInOrder leaves the locale in English, so without this the next row
    // would start in the wrong language.
    void init() { Localization::instance().setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    // The registry's controllers go before the storage they were signed in with. The clock is put
    // back because a fixed time from one test would otherwise reach those that work from the real
    // current date.
    void cleanup() {
        Registry::instance().clear();
        storage_.reset();
        Clock::reset();
    }

    // The first instalment is due 30 calendar days from now, at the time of day; each added row a calendar
    // month after the last, on the first row's day clamped to the month's end, at midnight, with the last
    // row's amount. Nine rows at most; the last row is never removed.
    void instalmentDays_data() {
        // Each row gives the clock's time and the nine days expected from it.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("expected");
        // 1 January plus 30 days is the 31st. February is clamped to the 28th, yet March is the
        // 31st again: each day is reckoned from the first row, not from the one before, which
        // would have stayed on the 28th from then on.
        QTest::newRow("31 January, common year")
            << at(2027, 1, 1, 9) << QStringList{"2027-01-31 09:00", "2027-02-28 00:00", "2027-03-31 00:00",
                                                "2027-04-30 00:00", "2027-05-31 00:00", "2027-06-30 00:00",
                                                "2027-07-31 00:00", "2027-08-31 00:00", "2027-09-30 00:00"};
        QTest::newRow("31 January, leap year")
            << at(2028, 1, 1, 9) << QStringList{"2028-01-31 09:00", "2028-02-29 00:00", "2028-03-31 00:00",
                                                "2028-04-30 00:00", "2028-05-31 00:00", "2028-06-30 00:00",
                                                "2028-07-31 00:00", "2028-08-31 00:00", "2028-09-30 00:00"};
        // 31 December plus 30 days is 30 January. Only February is clamped here; March returns to
        // the 30th and not to its own last day.
        QTest::newRow("30 January") << at(2026, 12, 31, 9)
                                    << QStringList{
                                           "2027-01-30 09:00", "2027-02-28 00:00", "2027-03-30 00:00",
                                           "2027-04-30 00:00", "2027-05-30 00:00", "2027-06-30 00:00",
                                           "2027-07-30 00:00", "2027-08-30 00:00", "2027-09-30 00:00"};
        // 30 January plus 30 days is 29 February in a leap year. The first day is the last of its
        // month, yet the later rows keep to the 29th and don't follow the months' ends.
        QTest::newRow("29 February") << at(2028, 1, 30, 9)
                                     << QStringList{
                                            "2028-02-29 09:00", "2028-03-29 00:00", "2028-04-29 00:00",
                                            "2028-05-29 00:00", "2028-06-29 00:00", "2028-07-29 00:00",
                                            "2028-08-29 00:00", "2028-09-29 00:00", "2028-10-29 00:00"};
        // The first row falls on the last day of the year, so the second must carry over into the
        // next year as well as the next month.
        QTest::newRow("31 December") << at(2026, 12, 1, 9)
                                     << QStringList{
                                            "2026-12-31 09:00", "2027-01-31 00:00", "2027-02-28 00:00",
                                            "2027-03-31 00:00", "2027-04-30 00:00", "2027-05-31 00:00",
                                            "2027-06-30 00:00", "2027-07-31 00:00", "2027-08-31 00:00"};
        // Shows that the first step is 30 days and not a calendar month. From 13 February it
        // reaches 15 March in a common year and 14 March in the leap year below; a calendar month
        // would give the 13th in both.
        QTest::newRow("13 February 10:20, common year")
            << at(2027, 2, 13, 10, 20)
            << QStringList{"2027-03-15 10:20", "2027-04-15 00:00", "2027-05-15 00:00",
                           "2027-06-15 00:00", "2027-07-15 00:00", "2027-08-15 00:00",
                           "2027-09-15 00:00", "2027-10-15 00:00", "2027-11-15 00:00"};
        QTest::newRow("13 February 10:20, leap year")
            << at(2028, 2, 13, 10, 20)
            << QStringList{"2028-03-14 10:20", "2028-04-14 00:00", "2028-05-14 00:00",
                           "2028-06-14 00:00", "2028-07-14 00:00", "2028-08-14 00:00",
                           "2028-09-14 00:00", "2028-10-14 00:00", "2028-11-14 00:00"};
    }
    void instalmentDays() {
        QFETCH(QDateTime, now);
        QFETCH(QStringList, expected);
        // The clock is set before onInit, which takes the first due day from it.
        Clock::setNow(now);
        AddFinController add;
        // Attached before onInit so that it follows the model through the first row and every
        // later insert and removal. It fails the test if the model's signals and its rows
        // disagree.
        QAbstractItemModelTester tester(add.taksitRows());
        add.onInit();
        QCOMPARE(days(add.taksitItems()), expected.mid(0, 1));
        QCOMPARE(add.payDate(), add.taksitItems().first().date);
        // The amount is typed while there is a single row, since each added row copies the amount
        // of the last one.
        add.updateTaksitText(0, QStringLiteral("1.111,11"));
        // One row is there already, so eight calls fill the plan and the ninth must do nothing.
        for (int i = 0; i < 9; ++i)
            add.addTaksit();
        QCOMPARE(days(add.taksitItems()), expected);
        // The digit separator marks off the cents: 1111'11 is 111111 cents. Nine rows make 999999
        // cents, shown as 9.999,99.
        for (const TaksitItem& row : add.taksitItems())
            QCOMPARE(row.cents, 1111'11);
        QCOMPARE(add.taksitToplamText(), QStringLiteral("9.999,99"));
        // Again one call too many: eight removals leave one row and the ninth must keep it. The
        // row left is the first, so removal works from the end.
        for (int i = 0; i < 9; ++i)
            add.removeTaksit();
        QCOMPARE(days(add.taksitItems()), expected.mid(0, 1));
    }

    // Each instalment is a record of its own, numbered in its notes, sharing the day, category and book;
    // the total is the exact sum of the rows as typed.
    void instalmentRecords() {
        // The three rows fall due on 15 March, 15 April and 15 May, and the transaction day stays
        // 13 February.
        Clock::setNow(at(2027, 2, 13, 10, 20));
        AddFinController add;
        add.onInit();
        add.setPayMethod(PayMethod::taksit);
        // The spaces around the word must come back unchanged in the record: the category is not
        // trimmed, although one made only of spaces counts as blank in checksInOrder.
        add.setCategory(QStringLiteral(" Yem "));
        add.setNotes(QStringLiteral("Yem"));
        add.updateTaksitText(0, QStringLiteral("100,10"));
        add.addTaksit();
        add.addTaksit();
        // Changes the third row alone. The first two keep 100,10 each, so the total is 10010 +
        // 10010 + 5 = 20025 cents, or 200,25. Rows are held in whole cents, while the record's
        // tutar is in lira, here 0.05.
        add.updateTaksitText(2, QStringLiteral("0,05"));
        QCOMPARE(add.taksitToplamText(), QStringLiteral("200,25"));
        QList<FinItem> items = itemsOf(add);
        QCOMPARE(items.size(), 3);
        const QStringList notes{items[0].notes, items[1].notes, items[2].notes};
        QCOMPARE(notes, (QStringList{"(1/3) Yem", "(2/3) Yem", "(3/3) Yem"}));
        QCOMPARE(items[1].pdate, QStringLiteral("2027-04-15"));
        QCOMPARE(items[2].tutar, 0.05);
        for (const FinItem& item : items) {
            QCOMPARE(item.id, 0);
            QCOMPARE(item.gdate, QStringLiteral("2027-02-13"));
            QCOMPARE(item.cat, QStringLiteral(" Yem "));
            QCOMPARE(item.method, PayMethod::taksit);
            QCOMPARE(item.paid, 0);
        }
        // pendingItems builds the records from the form as it stands, so asking again takes the
        // new notes. With empty notes the prefix stays, with its trailing space;
        // planOfNineAgainstTheService looks its items up in that same form.
        add.setNotes(QString());
        items = itemsOf(add);
        QCOMPARE(items[0].notes, QStringLiteral("(1/3) "));
        QCOMPARE(items[2].notes, QStringLiteral("(3/3) "));
    }

    // Cash is paid on its transaction day; card and deferred items are due on the payment day (30 days on
    // by default) and, like instalments, sent open. A method switched back to cash takes the transaction day.
    void recordPerMethod_data() {
        // The clock stands at 1 March 2027, so 30 days on is 31 March. In the last row choosing
        // card gives the item the later due day, and going back to cash must undo it, not keep 31
        // March.
        QTest::addColumn<QList<int>>("methods");
        QTest::addColumn<QString>("pdate");
        QTest::addColumn<int>("paid");
        QTest::newRow("cash") << QList<int>{PayMethod::cash} << "2027-03-01" << 1;
        QTest::newRow("card") << QList<int>{PayMethod::card} << "2027-03-31" << 0;
        QTest::newRow("deferred") << QList<int>{PayMethod::vade} << "2027-03-31" << 0;
        QTest::newRow("instalment") << QList<int>{PayMethod::taksit} << "2027-03-31" << 0;
        QTest::newRow("card, then cash") << QList<int>{PayMethod::card, PayMethod::cash} << "2027-03-01" << 1;
    }
    void recordPerMethod() {
        QFETCH(QList<int>, methods);
        QFETCH(QString, pdate);
        QFETCH(int, paid);
        Clock::setNow(at(2027, 3, 1, 8, 30));
        AddFinController add;
        add.onInit();
        add.setCategory(QStringLiteral("Yem"));
        add.setNotes(QStringLiteral("4 ton"));
        // Both amounts are filled in because an instalment plan takes its amounts from the rows
        // and the other methods take the single field. With one row a plan also gives one record,
        // so the same checks serve each method.
        add.setAmountText(QStringLiteral("1.234,56"));
        add.updateTaksitText(0, QStringLiteral("1.234,56"));
        for (int method : methods)
            add.setPayMethod(method);
        const QList<FinItem> items = itemsOf(add);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].gdate, QStringLiteral("2027-03-01"));
        QCOMPARE(items[0].pdate, pdate);
        QCOMPARE(items[0].paid, paid);
        QCOMPARE(items[0].tutar, 1234.56);
        QCOMPARE(items[0].method, PayMethod::Value(methods.last()));
    }

    // One message at a time, in the order of the checks, in the language shown; an amount above the
    // service's ceiling is refused as too large, naming the largest.
    void checksInOrder_data() {
        // A no-break space stands before TL, so a plain space here would fail the comparison.
        // Thousands and decimals are marked the other way round in the English text.
        const QString tooLarge = QStringLiteral("Tutar çok büyük! En fazla 1.000.000.000,00\u00A0TL olabilir.");
        const QString tooLargeEn =
            QStringLiteral("The amount is too large! It can be at most 1,000,000,000.00\u00A0TL.");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("turkish");
        QTest::addColumn<QString>("english");
        // The amount is zero as well, so this row also proves the order: the category is checked
        // before the amount. Spaces alone count as blank.
        QTest::newRow("blank expense category first") << int(FinType::gider) << int(PayMethod::cash) << "   "
                                                      << QStringList{"0"} << "Gider kategorisi giriniz"
                                                      << "Add Gider category";
        QTest::newRow("blank income category") << int(FinType::gelir) << int(PayMethod::taksit) << ""
                                               << QStringList{"100,00"} << "Gelir kategorisi giriniz"
                                               << "Add Gelir category";
        // The message counts instalments from 1: the zero is at index 1 and is reported as the
        // second.
        QTest::newRow("instalment 2 of 100, 0, 50")
            << int(FinType::gelir) << int(PayMethod::taksit) << "Yem"
            << QStringList{"100,00", "0,00", "50,00"} << "2.taksit tutar bilgisi ekleyiniz!"
            << "Add amount for 2 .inst!";
        QTest::newRow("no amount") << int(FinType::gelir) << int(PayMethod::card) << "Yem"
                                   << QStringList{"0,00"} << "Tutar ekleyiniz!"
                                   << "Add amount!";
        QTest::newRow("above the ceiling") << int(FinType::gider) << int(PayMethod::cash) << "Yem"
                                           << QStringList{"1.000.000.000,01"} << tooLarge << tooLargeEn;
        QTest::newRow("instalment above the ceiling")
            << int(FinType::gider) << int(PayMethod::taksit) << "Yem"
            << QStringList{"5,00", "1.000.000.000,01"} << tooLarge << tooLargeEn;
        QTest::newRow("the ceiling itself")
            << int(FinType::gider) << int(PayMethod::cash) << "Yem" << QStringList{"1.000.000.000,00"} << ""
            << "";
    }
    void checksInOrder() {
        QFETCH(int, type);
        QFETCH(int, method);
        QFETCH(QString, category);
        QFETCH(QStringList, amounts);
        QFETCH(QString, turkish);
        QFETCH(QString, english);
        AddFinController add;
        add.onInit();
        add.setFinType(type);
        add.setPayMethod(method);
        add.setCategory(category);
        add.setAmountText(amounts.first());
        add.updateTaksitText(0, amounts.first());
        // Starts at 1 because onInit has already made row 0. Each new row arrives with the amount
        // of the one before it and is then overwritten.
        for (int i = 1; i < amounts.size(); ++i) {
            add.addTaksit();
            add.updateTaksitText(i, amounts[i]);
        }
        // The same form is asked twice with only the locale changed between. The message must be
        // translated when asked for, not kept from the first time.
        QCOMPARE(refusalOf(add), turkish);
        Localization::instance().setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(refusalOf(add), english);
        if (turkish.isEmpty())
            return;
        // A form error is shown and nothing leaves: there is no finance page to hand it to here either.
        QSignalSpy saved(&add, &FinFormController::saved);
        QVERIFY(!QCoro::waitFor(add.addFinItems()));
        QCOMPARE(add.errorText(), english);
        QCOMPARE(saved.size(), 0);
    }

    // The paid row shows while the payment day is today or earlier; cash pays on its transaction day, an
    // instalment keeps its payment day, a paid value other than 1 is sent as 0, the notes as they stand.
    void editRecord_data() {
        // The days are counted from the real today, as the paid row depends on the current day and
        // this test sets no clock.
        const QDate today = QDate::currentDate();
        const auto day = [today](int n) { return today.addDays(n).toString(Qt::ISODate); };
        QTest::addColumn<FinItem>("item");
        QTest::addColumn<int>("moveIslem");
        QTest::addColumn<bool>("paidRow");
        QTest::addColumn<QString>("pdate");
        QTest::addColumn<int>("paid");
        QTest::newRow("card due today")
            << stored(PayMethod::card, day(-3), day(0), 0) << 0 << true << day(0) << 0;
        // The paid row is hidden, yet the item is still sent as paid: hiding the row must not
        // clear the value.
        QTest::newRow("card due tomorrow")
            << stored(PayMethod::card, day(-3), day(1), 1) << 0 << false << day(1) << 1;
        QTest::newRow("deferred due yesterday")
            << stored(PayMethod::vade, day(-3), day(-1), 0) << 0 << true << day(-1) << 0;
        // The transaction day moves from day -3 to day -5 and the payment day must follow. In the
        // instalment row below the same move leaves the payment day at day 40.
        QTest::newRow("cash moves its payment day")
            << stored(PayMethod::cash, day(-3), day(-3), 1) << -2 << true << day(-5) << 1;
        QTest::newRow("instalment keeps its payment day")
            << stored(PayMethod::taksit, day(-3), day(40), 0) << -2 << false << day(40) << 0;
        QTest::newRow("paid 2 is sent as 0")
            << stored(PayMethod::cash, day(-3), day(-3), 2) << 0 << true << day(-3) << 0;
    }
    void editRecord() {
        QFETCH(FinItem, item);
        QFETCH(int, moveIslem);
        QFETCH(bool, paidRow);
        QFETCH(QString, pdate);
        QFETCH(int, paid);
        EditFinController edit;
        edit.initValues(item);
        // With 0 the setter is not called at all, so those rows check the item exactly as
        // initValues left it.
        if (moveIslem)
            edit.setIslemDate(edit.islemDate().addDays(moveIslem));
        QCOMPARE(edit.showPaidRow(), paidRow);
        const auto pending = edit.pendingItem();
        // std::get throws if the variant holds the refusal instead. This check ends the test with
        // a plain failure first.
        QVERIFY(std::holds_alternative<FinItem>(pending));
        const FinItem sent = std::get<FinItem>(pending);
        QCOMPARE(sent.id, item.id);
        QCOMPARE(sent.type, item.type);
        QCOMPARE(sent.method, item.method);
        QCOMPARE(sent.tutar, item.tutar);
        QCOMPARE(sent.pdate, pdate);
        QCOMPARE(sent.gdate, edit.islemDate().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(sent.paid, paid);
    }

    // A card item due next month moved to today shows the paid row at once; ticked, it is sent paid.
    // Instalment notes open as they are and keep their prefix; an emptied category is refused.
    void editFormChanges() {
        const QDate today = QDate::currentDate();
        EditFinController edit;
        edit.initValues(stored(PayMethod::taksit, today.toString(Qt::ISODate),
                               today.addMonths(1).toString(Qt::ISODate), 0, QStringLiteral("(2/3) Yem")));
        QCOMPARE(edit.notes(), QStringLiteral("(2/3) Yem"));
        edit.setNotes(edit.notes() + QStringLiteral(" ek"));
        QCOMPARE(std::get<FinItem>(edit.pendingItem()).notes, QStringLiteral("(2/3) Yem ek"));

        // The same controller is filled a second time, and the new item must replace method, days
        // and notes of the instalment before it.
        edit.initValues(stored(PayMethod::card, today.toString(Qt::ISODate),
                               today.addMonths(1).toString(Qt::ISODate), 0));
        QVERIFY(!edit.showPaidRow());
        // Made after initValues so that it counts only what setPayDate emits. One change of day
        // must give one signal, although it also brings up the paid row.
        QSignalSpy changed(&edit, &FinFormController::formChanged);
        edit.setPayDate(QDateTime(today, QTime(0, 0)));
        QVERIFY(edit.showPaidRow());
        QCOMPARE(changed.size(), 1);
        edit.setPaid(true);
        QCOMPARE(std::get<FinItem>(edit.pendingItem()).paid, 1);

        // Category first, then amount, as in the entry form. The category is put back before the
        // amount is emptied, so that each refusal has a single cause.
        edit.setCategory(QStringLiteral("  "));
        QCOMPARE(std::get<QString>(edit.pendingItem()), QStringLiteral("Gelir kategorisi giriniz"));
        edit.setCategory(QStringLiteral("Yem"));
        edit.setAmountText(QStringLiteral("0,00"));
        QCOMPARE(std::get<QString>(edit.pendingItem()), QStringLiteral("Tutar ekleyiniz!"));
    }

    // The service's text limits, counted as it counts them: a longer category or notes is named in the
    // form's message before anything is sent. Instalment notes count with the "(i/N) " put in front, and
    // their field takes that much less.
    void textLimits_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<int>("notesLimit");
        QTest::addColumn<QString>("message");
        const auto chars = [](int n) { return QString(n, QLatin1Char('a')); };
        const QString tooLongCat = QStringLiteral("Kategori en fazla 60 karakter olabilir!");
        const QString tooLongNotes = QStringLiteral("Notlar en fazla 2000 karakter olabilir!");
        // Each of these characters takes two QChars, so the string's size() is 4000 although it
        // holds 2000 characters. It must be accepted, which shows that the limit counts code
        // points and not QChars.
        QString emoji;
        for (int i = 0; i < 2000; ++i)
            emoji += QString::fromUcs4(U"\U0001F404", 1);
        QTest::newRow("category of 60") << false << int(PayMethod::cash) << chars(60) << "" << 2000 << "";
        QTest::newRow("category of 61")
            << false << int(PayMethod::cash) << chars(61) << "" << 2000 << tooLongCat;
        QTest::newRow("notes of 2000") << false << int(PayMethod::card) << "Yem" << chars(2000) << 2000 << "";
        QTest::newRow("notes of 2001")
            << false << int(PayMethod::card) << "Yem" << chars(2001) << 2000 << tooLongNotes;
        QTest::newRow("2000 characters outside the basic plane")
            << false << int(PayMethod::cash) << "Yem" << emoji << 2000 << "";
        // The prefix "(1/2) " is six characters long, which leaves 2000 - 6 = 1994 for the notes.
        // With nine rows at most, both numbers stay at one digit and the prefix keeps that length.
        // The refusal in the next row names 1994, the room the person really has.
        QTest::newRow("instalment notes of 1994")
            << false << int(PayMethod::taksit) << "Yem" << chars(1994) << 1994 << "";
        QTest::newRow("instalment notes of 1995") << false << int(PayMethod::taksit) << "Yem" << chars(1995)
                                                  << 1994 << "Notlar en fazla 1994 karakter olabilir!";
        QTest::newRow("edited category of 61")
            << true << int(PayMethod::card) << chars(61) << "" << 2000 << tooLongCat;
        // An edited instalment has the full 2000, because its prefix is already part of the stored
        // notes and nothing is put in front on saving.
        QTest::newRow("edited notes of 2001")
            << true << int(PayMethod::taksit) << "Yem" << chars(2001) << 2000 << tooLongNotes;
    }
    void textLimits() {
        QFETCH(bool, edit);
        QFETCH(int, method);
        QFETCH(QString, category);
        QFETCH(QString, notes);
        QFETCH(int, notesLimit);
        QFETCH(QString, message);
        QString refusal;
        if (edit) {
            EditFinController form;
            form.initValues(stored(PayMethod::Value(method), QStringLiteral("2026-01-05"),
                                   QStringLiteral("2026-02-05"), 0));
            form.setCategory(category);
            form.setNotes(notes);
            QCOMPARE(form.notesLimit(), notesLimit);
            const auto pending = form.pendingItem();
            refusal = std::holds_alternative<QString>(pending) ? std::get<QString>(pending) : QString();
        } else {
            AddFinController form;
            form.onInit();
            form.setPayMethod(method);
            form.setCategory(category);
            form.setNotes(notes);
            // The amounts are valid in both places, so only the length of a text can cause a
            // refusal. The extra row makes the plan two instalments long and has no effect on cash
            // or card.
            form.setAmountText(QStringLiteral("10,00"));
            form.updateTaksitText(0, QStringLiteral("10,00"));
            form.addTaksit();
            QCOMPARE(form.notesLimit(), notesLimit);
            refusal = refusalOf(form);
        }
        QCOMPARE(refusal, message);
    }

    // A stored milk-sale category shows in the edit field as the list shows it and keeps its key while
    // the field holds that title; an offered one does the same, any other text is taken as typed.
    void milkSaleCategoryKeepsItsKey_data() {
        QTest::addColumn<QString>("storedCat");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Nothing is offered here, yet the title still leads back to the key, because it is the
        // title of the item's own category. One added word, as in the next row, breaks the match
        // and the text is stored as typed.
        QTest::newRow("its own title") << "retail_milk_sale"
                                       << "Perakende Süt Satışı" << QStringList{} << "Perakende Süt Satışı"
                                       << "retail_milk_sale";
        QTest::newRow("a word added") << "retail_milk_sale"
                                      << "Perakende Süt Satışı" << QStringList{} << "Perakende Süt Satışı 2"
                                      << "Perakende Süt Satışı 2";
        QTest::newRow("an offered title")
            << "Yem"
            << "Yem" << QStringList{"Yem", "wholesale_milk_sale"} << "Toplu Süt Satışı"
            << "wholesale_milk_sale";
        // Although this is the title of a known key, it stays plain text: only the item's own
        // category and the offered ones are matched.
        QTest::newRow("a title not offered") << "Yem"
                                             << "Yem" << QStringList{"Yem"} << "Toplu Süt Satışı"
                                             << "Toplu Süt Satışı";
    }
    void milkSaleCategoryKeepsItsKey() {
        QFETCH(QString, storedCat);
        QFETCH(QString, shown);
        QFETCH(QStringList, offered);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        FinItem item = stored(PayMethod::cash, QStringLiteral("2026-01-05"), QStringLiteral("2026-01-05"), 1);
        item.cat = storedCat;
        EditFinController edit;
        edit.initValues(item);
        QCOMPARE(edit.shownCategory(), shown);
        // category() holds what will be stored, and shownCategory() its title in the current
        // language. The titles compared here are the Turkish ones that init selects.
        edit.setShownCategory(typed, offered);
        QCOMPARE(edit.category(), kept);
        QCOMPARE(std::get<FinItem>(edit.pendingItem()).cat, kept);
    }

    // Nine expense instalments of 1 111,11 are stored open as one plan summing to 9 999,99 exactly, one in
    // each month; paying one moves it out of its month into today's as paid, to the cent.
    void planOfNineAgainstTheService() {
        // Emptied before signing in, so that the first load finds no rows of other tests and each
        // month visited below holds exactly one item.
        farm_->db().exec(QStringLiteral("DELETE FROM fin_items WHERE farm_id = ?"), {kFarm});
        FinController* fin = signIn(kOwner, QStringLiteral("Newcomer1"));
        // Chosen before the dialog opens: the form must take over the page's book, as the check of
        // finType below shows without its ever being set on the form.
        fin->selectFinType(FinType::gider);
        waitLoaded(fin);
        // The paid sum before the plan, used as the base for the sums after the payment.
        const double todayPaid = fin->paidSum();

        AddFinOpening opening;
        AddFinController* add = opening.controller();
        QVERIFY(add);
        QCOMPARE(Registry::instance().find<AddFinController>(), add);
        QCOMPARE(add->finType(), FinType::gider);
        add->setPayMethod(PayMethod::taksit);
        add->setCategory(QStringLiteral("Yem"));
        add->updateTaksitText(0, QStringLiteral("1.111,11"));
        for (int i = 0; i < 8; ++i)
            add->addTaksit();
        QSignalSpy saved(add, &FinFormController::saved);
        // The task runs up to its first wait as soon as it is called, so saving() is already true
        // here. Keeping it unawaited leaves the first save open while the second is tried; that
        // one returns false, and a single saved signal and nine rows show that it added nothing.
        QCoro::Task<bool> saving = add->addFinItems();
        QVERIFY(add->saving());
        QVERIFY(!QCoro::waitFor(add->addFinItems())); // the second press while the first runs
        QVERIFY(QCoro::waitFor(std::move(saving)));
        QCOMPARE(saved.size(), 1);
        QVERIFY(!add->saving());
        // Nine rows, one plan, 9 x 111111 = 999999 cents, and none of them paid.
        QCOMPARE(
            farm_->db()
                .scalar(QStringLiteral(
                            "SELECT count(*) || ' ' || count(DISTINCT plan_id) || ' ' || sum(tutar) "
                            "|| ' ' || sum(paid) FROM fin_items WHERE farm_id = ? AND plan_id IS NOT NULL"),
                        {kFarm})
                .toString(),
            QStringLiteral("9 1 999999 0"));

        // Step forward to the first instalment's month, then through the nine.
        const QDate first = add->taksitItems().first().date.date();
        // A step of -1 goes forward one month. The number of steps depends on today, since the
        // first instalment is 30 days away and not a month: from 31 January of a common year it
        // falls on 2 March, two months on.
        while (fin->period()->start().date() < QDate(first.year(), first.month(), 1)) {
            fin->changeFinDates(-1);
            waitLoaded(fin);
        }
        FinItem paying;
        for (int k = 1; k <= 9; ++k) {
            QCOMPARE(fin->finItems().size(), 1);
            QCOMPARE(fin->finItems().first().notes, QStringLiteral("(%1/9) ").arg(k));
            QCOMPARE(fin->openSum(), 1111.11);
            QCOMPARE(fin->paidSum(), 0.0);
            // The third item is kept as a copy, for by the time it is paid the page shows the
            // month of the ninth, and the payment must not depend on the item being listed.
            if (k == 3)
                paying = fin->finItems().first();
            // No step after the ninth, so the loop ends on the plan's last month.
            if (k < 9) {
                fin->changeFinDates(-1);
                waitLoaded(fin);
            }
        }
        QVERIFY(QCoro::waitFor(fin->finItemPaid(QDate::currentDate().toString(Qt::ISODate), paying)));
        waitLoaded(fin);
        fin->changeFinPeriod(int(TimePeriod::month)); // back to this month
        waitLoaded(fin);
        QCOMPARE(fin->openSum(), 0.0);
        // The payment is dated today, so the item now counts in this month. The paid sum and the
        // book's total both grow by its 1111.11.
        QCOMPARE(fin->paidSum(), todayPaid + 1111.11);
        QCOMPARE(fin->typeTotal(), todayPaid + 1111.11);
    }

    // A member who may read the finance book but not write it: the save is refused with the translated
    // message, the form keeps everything and nothing is stored.
    void refusedSaveKeepsTheForm() {
        farm_->member(QStringLiteral("reader@example.com"), {QStringLiteral("hr"), QStringLiteral("fr")});
        signIn(QStringLiteral("reader@example.com"), QStringLiteral("Member123"));
        // The count is compared before and after the attempt, as rows of other tests may still be
        // in the table.
        const qint64 before = storedCount();
        AddFinOpening opening;
        AddFinController* add = opening.controller();
        add->setCategory(QStringLiteral("Yem"));
        add->setAmountText(QStringLiteral("12,34"));
        QSignalSpy saved(add, &FinFormController::saved);
        QVERIFY(!QCoro::waitFor(add->addFinItems()));
        QCOMPARE(add->errorText(),
                 Localization::instance().translate(QStringLiteral("finance_noedit_right")));
        // Had the translation simply handed the key back, the comparison above would still hold.
        // This line rules that out.
        QVERIFY(add->errorText() != QStringLiteral("finance_noedit_right"));
        QCOMPARE(saved.size(), 0);
        QVERIFY(!add->saving());
        QCOMPARE(add->category(), QStringLiteral("Yem"));
        // The refused form still holds the amount as typed, 1234 cents.
        QCOMPARE(add->amountCents(), 12'34);
        QCOMPARE(storedCount(), before);
    }

    // An edit is stored as sent; an item of another farm is not found and stays as it was.
    void editAgainstTheService() {
        const QDate today = QDate::currentDate();
        // Written straight to the table, where tutar is in cents: 5000 is the 50 that the item
        // below carries in lira.
        farm_->db().exec(
            QStringLiteral(
                "INSERT INTO fin_items (farm_id, type, tutar, cat, notes, gdate, pdate, method, paid, "
                "created_at) VALUES (?, 'gelir', 5000, 'Yem', '', ?, ?, 'card', 0, ?)"),
            {kFarm, today.toString(Qt::ISODate), today.toString(Qt::ISODate), today.toString(Qt::ISODate)});
        // Read right after the insert, before another row can take the highest id.
        const qint64 own = farm_->db().scalar(QStringLiteral("SELECT max(id) FROM fin_items")).toLongLong();
        farm_->db().exec(
            QStringLiteral(
                "INSERT INTO fin_items (farm_id, type, tutar, cat, notes, gdate, pdate, method, paid, "
                "created_at) VALUES (1, 'gelir', 7000, 'Saman', '', ?, ?, 'cash', 1, ?)"),
            {today.toString(Qt::ISODate), today.toString(Qt::ISODate), today.toString(Qt::ISODate)});
        const qint64 foreign =
            farm_->db().scalar(QStringLiteral("SELECT max(id) FROM fin_items")).toLongLong();
        signIn(kOwner, QStringLiteral("Newcomer1"));

        // Mirrors the row just stored: the helper's id and amount are replaced, and the form is
        // then filled from this item instead of from the page's list.
        FinItem item = stored(PayMethod::card, today.toString(Qt::ISODate), today.toString(Qt::ISODate), 0);
        item.id = own;
        item.tutar = 50;
        EditFinOpening opening;
        EditFinController* edit = opening.controller();
        edit->initValues(item);
        edit->setAmountText(QStringLiteral("1.111,11"));
        edit->setPaid(true);
        QVERIFY(QCoro::waitFor(edit->editFinItem()));
        // The typed 1.111,11 is stored as 111111 cents and the tick as 1, read from the table and
        // not from the page.
        QCOMPARE(farm_->db()
                     .scalar(QStringLiteral("SELECT tutar || ' ' || paid FROM fin_items WHERE id = ?"), {own})
                     .toString(),
                 QStringLiteral("111111 1"));

        // Only the id differs from the edit that went through, so the refusal can come only from
        // whose item it is.
        item.id = foreign;
        // Opened while the first dialog is still alive. The registry must hand out the newer
        // controller, which the check two lines below confirms.
        EditFinOpening other;
        EditFinController* refused = other.controller();
        QVERIFY(Registry::instance().find<EditFinController>() == refused);
        refused->initValues(item);
        QVERIFY(!QCoro::waitFor(refused->editFinItem()));
        QCOMPARE(refused->errorText(), Localization::instance().translate(QStringLiteral("svcerr_notfound")));
        QCOMPARE(
            farm_->db()
                .scalar(QStringLiteral("SELECT tutar || ' ' || cat FROM fin_items WHERE id = ?"), {foreign})
                .toString(),
            QStringLiteral("7000 Saman"));
    }
};

// Creates the application object before the tests run; the waits above need its event loop.
QTEST_MAIN(TstFinDialogs)
#include "tst_fin_dialogs.moc"
