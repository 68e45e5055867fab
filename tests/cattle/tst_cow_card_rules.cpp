/*
 * Checks the decisions behind the reminder, milk and photo cards as plain function calls, with no
 * window and no service. Most checks are tables: a slot ending in _data fills the rows, and Qt
 * Test runs the slot of the same name once for each row. Two pieces of process-wide state lie
 * under them, the current locale and the app's clock. The locale is set to Turkish once before the
 * first test, so expected dates and numbers are written the Turkish way, while a faked clock lasts
 * only until the cleanup after each row.
 */
#include "clock.h"
#include "cow_card_rules.h"
#include "localization.h"

#include <QTest>

// The decisions of the reminder, milk and photo cards: a reminder's state, menu and texts, and the checks
// of a typed milking.
class TstCowCardRules : public QObject {
    Q_OBJECT

    static CowNotif notif(const QString& start, const QString& end, int done = 0) {
        // Title, text and edate keep their defaults; a test that needs them sets them on the
        // returned record.
        CowNotif n;
        n.start = start;
        n.end = end;
        n.done = done;
        return n;
    }
    // Without a third argument dim stays empty, which is a period with no day count rather than
    // one of zero days; the footer rows rely on that difference.
    static CowSagmalDonem period(const QString& first, const QString& last, std::optional<int> dim = {}) {
        CowSagmalDonem p;
        p.bastrh = first;
        p.sontrh = last;
        p.dim = dim;
        return p;
    }

private slots:
    // Runs once, before the first test. Expected texts such as 03.02.2026 and 1.350 hold only
    // under this locale.
    void initTestCase() {
        Localization::instance().setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    }
    // Qt Test calls this after every row, also a failed one, so a clock set for one case can't
    // shift the dates of the next.
    void cleanup() { Clock::reset(); }

    // The state comes from the done flag first and then from the dates. The toggle column follows
    // another rule: it depends on the first day alone, which may be at most seven days ahead.
    void notifState_data() {
        QTest::addColumn<CowNotif>("notif");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("toggle");
        // Today 2026-03-10, a week ahead 2026-03-17.
        QTest::newRow("running") << notif("2026-03-08", "2026-03-11") << int(CowCardRules::Running) << true;
        // First and last day both count as running, so a reminder of a single day runs on that
        // day.
        QTest::newRow("one day, today")
            << notif("2026-03-10", "2026-03-10") << int(CowCardRules::Running) << true;
        // One day past its end it is Ended, yet it can still be ticked off: the toggle has a limit
        // ahead but none for this past reminder.
        QTest::newRow("ended yesterday")
            << notif("2026-03-01", "2026-03-09") << int(CowCardRules::Ended) << true;
        QTest::newRow("starts tomorrow")
            << notif("2026-03-11", "2026-03-11") << int(CowCardRules::Upcoming) << true;
        QTest::newRow("in three days")
            << notif("2026-03-13", "2026-03-20") << int(CowCardRules::Upcoming) << true;
        // The last day that offers the toggle: 10 March plus 7 is 17 March, and the limit itself
        // is included. The next row starts on the 18th and loses it.
        QTest::newRow("in seven days")
            << notif("2026-03-17", "2026-03-17") << int(CowCardRules::Upcoming) << true;
        QTest::newRow("in eight days")
            << notif("2026-03-18", "2026-03-18") << int(CowCardRules::Upcoming) << false;
        QTest::newRow("in ten days") << notif("2026-03-20", "2026-03-21") << int(CowCardRules::Upcoming)
                                     << false;
        QTest::newRow("done, running")
            << notif("2026-03-08", "2026-03-11", 1) << int(CowCardRules::Done) << true;
        // Done hides Upcoming in the state but doesn't bring the toggle back: the start on the
        // 18th is still beyond the 17th.
        QTest::newRow("done, in eight days")
            << notif("2026-03-18", "2026-03-18", 1) << int(CowCardRules::Done) << false;
    }
    void notifState() {
        QFETCH(CowNotif, notif);
        QFETCH(int, state);
        QFETCH(bool, toggle);
        // Half an hour before midnight, so the day texts have to come from the calendar date
        // whatever the hour.
        Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(23, 30)));
        // Confirms the faked clock first; every row's dates are chosen around this day.
        QCOMPARE(CowCardRules::dayText(0), QStringLiteral("2026-03-10"));
        QCOMPARE(int(CowCardRules::notifState(notif, CowCardRules::dayText(0))), state);
        // The second argument here is the last day that still offers the toggle, not today as in
        // the state check above.
        QCOMPARE(CowCardRules::offersToggle(notif, CowCardRules::dayText(7)), toggle);
    }

    // Across the change to summer time a week is still seven calendar days.
    void weekAheadByCalendar() {
        Clock::setNow(QDateTime(QDate(2026, 3, 25), QTime(0, 30)));
        // The count runs over the end of the month: 25 March plus 7 is 1 April, as March has 31
        // days.
        QCOMPARE(CowCardRules::dayText(7), QStringLiteral("2026-04-01"));
        QCOMPARE(CowCardRules::dayText(1), QStringLiteral("2026-03-26"));
    }

    // A reminder's change moves the dashboard's counts when its days touch today or today's Monday-to-Sunday
    // week (2026-03-09 is a Monday).
    void dashboardCounts_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("moves");
        // Both days lie in the week of 9 to 15 March, so the rows can show that the week's bounds
        // stay put while today moves.
        const QDate wednesday(2026, 3, 11);
        const QDate sunday(2026, 3, 15);
        QTest::newRow("Monday's, added on Wednesday") << wednesday << "2026-03-09" << "2026-03-09" << true;
        QTest::newRow("Sunday's, added on Wednesday") << wednesday << "2026-03-15" << "2026-03-15" << true;
        QTest::newRow("next Monday's, added on Wednesday") << wednesday << "2026-03-16" << "2026-03-16" << false;
        // Ends on the 8th, one day before the week's Monday, so it touches neither today nor the
        // week.
        QTest::newRow("ended last Sunday") << wednesday << "2026-03-02" << "2026-03-08" << false;
        // Neither end lies within the week, but the days between cover it: the rule is overlap,
        // not a start or an end inside.
        QTest::newRow("across the whole week") << wednesday << "2026-03-01" << "2026-03-31" << true;
        // On a Sunday tomorrow is already the next week, so a reminder only one day away moves
        // nothing.
        QTest::newRow("tomorrow, on a Sunday") << sunday << "2026-03-16" << "2026-03-16" << false;
        QTest::newRow("today, on a Sunday") << sunday << "2026-03-15" << "2026-03-15" << true;
        // Sunday closes the week rather than opening it, so the Monday six days back still counts.
        QTest::newRow("its Monday, on a Sunday") << sunday << "2026-03-09" << "2026-03-09" << true;
        // An empty end is read as the first day, here the 12th, which lies inside the week.
        QTest::newRow("no last day lasts its first") << wednesday << "2026-03-12" << "" << true;
        // The last day is readable and in the week, but without a readable first day the reminder
        // counts for nothing.
        QTest::newRow("unreadable first day") << wednesday << "12.03.2026" << "2026-03-12" << false;
    }
    void dashboardCounts() {
        QFETCH(QDate, today);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, moves);
        // Today is passed in, so this test needs no faked clock.
        QCOMPARE(CowCardRules::movesDashboardCounts(notif(start, end), today), moves);
    }

    // Title and text are either translation keys, as in derived reminders, or words someone typed.
    // Both go through the same functions, and the reminder's edate is written into the text in the
    // local date form.
    void notifTexts_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("edate");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<QString>("shownText");
        QTest::newRow("derived") << "durekle_bildirim_tohum"
                                 << "durekle_bildirim_tohumtext"
                                 << "2026-02-03 09:00:00"
                                 << QString::fromUtf8("Tohumlama Başarısını Kontrol Ediniz")
                                 << QString::fromUtf8(
                                        "03.02.2026 tarihinde tohumlandı, kızgınlığa dönüp dönmediğini "
                                        "kontrol ediniz.");
        // Without an edate the place of the date stays empty, which leaves the blank at the start
        // of the text. The null title tells the test to look up the expected one itself.
        QTest::newRow("derived, no anchor")
            << "calf_weaning_title"
            << "calf_weaning_text"
            << "" << QString() << QString::fromUtf8(" tarihinde doğdu, sütten kesme zamanı.");
        // Typed words are no key and come back unchanged, markup included, but @val is still
        // replaced: 2026-02-03 becomes 03.02.2026.
        QTest::newRow("typed") << "Aşı <b>yap</b>"
                               << "@val bir not"
                               << "2026-02-03" << QString::fromUtf8("Aşı <b>yap</b>") << "03.02.2026 bir not";
    }
    void notifTexts() {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, edate);
        QFETCH(QString, shownTitle);
        QFETCH(QString, shownText);
        CowNotif n = notif("2026-03-10", "2026-03-10");
        n.title = title;
        n.text = text;
        // A row without a date leaves the optional field unset instead of storing an empty text in
        // it.
        if (!edate.isEmpty())
            n.edate = edate;
        // Tests for null, not for empty: only a QString() in the table asks for the translation.
        const QString expectedTitle =
            shownTitle.isNull() ? Localization::instance().translate(title) : shownTitle;
        // If a key came back untranslated, both sides of the next comparison could agree on the
        // bare key and the row would prove nothing. Typed titles are let through by the blank they
        // contain.
        QVERIFY(expectedTitle != title || title.contains(u' '));
        QCOMPARE(CowCardRules::notifTitle(n), expectedTitle);
        QCOMPARE(CowCardRules::notifText(n), shownText);
    }

    // The error column holds a translation key, and an empty one means the form may be sent. The
    // title is judged before the notes, so a form lacking both reports the title.
    void notifForm_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("no title") << ""
                                  << "x"
                                  << "AddListNotif_titleerr";
        QTest::newRow("no notes") << "t"
                                  << ""
                                  << "AddListNotif_noteserr";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "AddListNotif_titleerr";
        // The service judges blanks; the dialog sends them.
        QTest::newRow("blank title") << "   "
                                     << "x"
                                     << "";
        QTest::newRow("both") << "t"
                              << "x"
                              << "";
    }
    void notifForm() {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, error);
        QCOMPARE(CowCardRules::notifFormError(title, text), error);
    }

    // A new reminder lasts the single day it is given, starts as not done, and carries id 0 and
    // eid 0.
    void newNotif() {
        const CowNotif n =
            CowCardRules::newNotif(QStringLiteral("Başlık"), QStringLiteral("Not"), QDate(2026, 3, 11));
        QCOMPARE(n.id, 0);
        QCOMPARE(n.eid, 0);
        // The field must be present and empty. An unset optional would fail here, although a null
        // and an empty QString compare equal.
        QCOMPARE(n.ecat, std::optional<QString>(QString()));
        QCOMPARE(n.edate, std::optional<QString>(QString()));
        QCOMPARE(n.start, QStringLiteral("2026-03-11"));
        QCOMPARE(n.end, QStringLiteral("2026-03-11"));
        QCOMPARE(n.done, 0);
    }

    // Three different refusals are kept apart: nothing typed, text that is no number in Turkish
    // notation, and a number outside the range above 0 up to 100. The 0.0 beside an error only
    // fills the column and is never compared.
    void milkAmount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("error");
        const QString invalid = QStringLiteral("Please enter a valid milk amount");
        const QString unreadable = QStringLiteral("shared_sayiokunmaz");
        const QString range = QStringLiteral("AddCowMilk_miktarerr");
        // Read as the Turkish interface writes numbers (the cases of NumberTexts::readDecimal).
        QTest::newRow("comma") << "12,5" << 12.5 << "";
        QTest::newRow("blanks around") << " 8 " << 8.0 << "";
        QTest::newRow("upper bound") << "100" << 100.0 << "";
        QTest::newRow("smallest") << "0,01" << 0.01 << "";
        QTest::newRow("empty") << "" << 0.0 << invalid;
        // The point groups thousands in Turkish, so this reads as one thousand and fails on the
        // range, not on the notation.
        QTest::newRow("thousand is no litre") << "1.000" << 0.0 << range;
        // A point must be followed by a group of three digits, so this is refused rather than
        // taken as 12.5 or 125.
        QTest::newRow("point before decimals") << "12.5" << 0.0 << unreadable;
        QTest::newRow("letters") << "abc" << 0.0 << unreadable;
        QTest::newRow("two commas") << "1,2,3" << 0.0 << unreadable;
        // This and the two rows after it are forms that common number parsers accept; a typed
        // milking must not.
        QTest::newRow("exponent") << "1e3" << 0.0 << unreadable;
        QTest::newRow("nan") << "nan" << 0.0 << unreadable;
        QTest::newRow("inf") << "inf" << 0.0 << unreadable;
        QTest::newRow("zero") << "0" << 0.0 << range;
        // The sign is readable, so the range refuses it, as it does zero.
        QTest::newRow("negative") << "-3" << 0.0 << range;
        QTest::newRow("above bound") << "100,5" << 0.0 << range;
    }
    void milkAmount() {
        QFETCH(QString, typed);
        QFETCH(double, amount);
        QFETCH(QString, error);
        const CowCardRules::MilkAmount read = CowCardRules::readMilkAmount(typed);
        QCOMPARE(read.error, error);
        // An amount is there exactly when no error is, so a caller can rely on either one.
        QCOMPARE(read.amount.has_value(), error.isEmpty());
        if (read.amount)
            QCOMPARE(*read.amount, amount);
    }

    // The rows sit on both sides of each change: morning from 5, noon from 12, evening from 16,
    // night from 22. The hours 0 to 4 give noon, not night.
    void milkTime_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("time");
        QTest::newRow("0") << 0 << int(MilkTime::noon);
        QTest::newRow("3") << 3 << int(MilkTime::noon);
        QTest::newRow("4") << 4 << int(MilkTime::noon);
        QTest::newRow("5") << 5 << int(MilkTime::morning);
        QTest::newRow("11") << 11 << int(MilkTime::morning);
        QTest::newRow("12") << 12 << int(MilkTime::noon);
        QTest::newRow("15") << 15 << int(MilkTime::noon);
        QTest::newRow("16") << 16 << int(MilkTime::evening);
        QTest::newRow("21") << 21 << int(MilkTime::evening);
        QTest::newRow("22") << 22 << int(MilkTime::night);
        QTest::newRow("23") << 23 << int(MilkTime::night);
    }
    void milkTime() {
        QFETCH(int, hour);
        QFETCH(int, time);
        QCOMPARE(int(CowCardRules::milkTimeAt(hour)), time);
        // The last minute of the hour must still belong to it: 11:59 is morning, 12:00 is not.
        Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(hour, 59)));
        QCOMPARE(CowCardRules::milkTimeNow(), time);
    }

    // Both ends of a period belong to it, and a day counts once one period of the list holds it.
    void inPeriods_data() {
        QTest::addColumn<QList<CowSagmalDonem>>("periods");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("inside");
        const QList<CowSagmalDonem> march{period("2026-03-10", "2026-03-20")};
        QTest::newRow("day before") << march << QDate(2026, 3, 9) << false;
        QTest::newRow("first day") << march << QDate(2026, 3, 10) << true;
        QTest::newRow("last day") << march << QDate(2026, 3, 20) << true;
        QTest::newRow("day after") << march << QDate(2026, 3, 21) << false;
        QTest::newRow("none") << QList<CowSagmalDonem>{} << QDate(2026, 3, 15) << false;
        // The matching period comes second and its first day carries a time of day; neither may
        // hide it.
        QTest::newRow("second period")
            << QList{period("2026-05-01", "2026-06-01"), period("2025-01-01 00:00:00", "2025-10-01")}
            << QDate(2025, 6, 1) << true;
        // An empty end doesn't mean the period is still open: it then holds no day at all.
        QTest::newRow("unreadable end") << QList{period("2026-03-10", "")} << QDate(2026, 3, 15) << false;
    }
    void inPeriods() {
        QFETCH(QList<CowSagmalDonem>, periods);
        QFETCH(QDate, day);
        QFETCH(bool, inside);
        QCOMPARE(CowCardRules::isInPeriods(periods, day), inside);
        // The dialog's whole check: a good amount on that day.
        const QVariantMap check = CowCardRules::checkMilk(QStringLiteral("12,5"), day, periods);
        QCOMPARE(check.value("error").toString().isEmpty(), inside);
        if (!inside)
            QCOMPARE(check.value("error").toString(), QStringLiteral("Date not within valid milking period"));
    }

    // Amount and day are both wrong here, as no period is given, and the amount is the one
    // reported. The message arrives translated, unlike the key that readMilkAmount returns; the
    // last check makes sure a translation exists.
    void checkMilkAmountFirst() {
        const QVariantMap check = CowCardRules::checkMilk(QStringLiteral("0"), QDate(2026, 3, 9), {});
        QCOMPARE(check.value("error").toString(), Localization::instance().translate("AddCowMilk_miktarerr"));
        QVERIFY(check.value("error").toString() != QStringLiteral("AddCowMilk_miktarerr"));
    }

    // Numbers show at least one decimal and otherwise as many as are needed to read back the same
    // double, which is why 0.1 + 0.2 shows its long tail.
    void figures_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("turkish");
        QTest::addColumn<QString>("english");
        QTest::newRow("whole") << 1234.0 << "1.234,0" << "1,234.0";
        QTest::newRow("half") << 18.5 << "18,5" << "18.5";
        QTest::newRow("zero") << 0.0 << "0,0" << "0.0";
        QTest::newRow("shortest") << 0.1 + 0.2 << "0,30000000000000004" << "0.30000000000000004";
        QTest::newRow("large") << 12345678.25 << "12.345.678,25" << "12,345,678.25";
    }
    void figures() {
        QFETCH(double, value);
        QFETCH(QString, turkish);
        QFETCH(QString, english);
        // The locale is an argument here, so the current one plays no part.
        QCOMPARE(CowCardRules::figure(value, QStringLiteral("tr_TR")), turkish);
        QCOMPARE(CowCardRules::figure(value, QStringLiteral("en_US")), english);
    }

    // The footer is the sum of the days, then their average over the periods, cut to a whole
    // number. The dates "a" and "b" can be unreadable because only dim matters.
    void dimFooter_data() {
        QTest::addColumn<QList<CowSagmalDonem>>("periods");
        QTest::addColumn<QString>("footer");
        // An empty list must give zeros instead of dividing by its size.
        QTest::newRow("none") << QList<CowSagmalDonem>{} << "0 / 0";
        // 300 + 305 is 605. The period without a count still divides: 605 / 3 is 201.67, shown as
        // 201.
        QTest::newRow("one absent") << QList{period("a", "b", 300), period("a", "b", 305), period("a", "b")}
                                    << "605 / 201";
        QTest::newRow("one") << QList{period("a", "b", 7)} << "7 / 7";
        QTest::newRow("thousands grouped") << QList{period("a", "b", 700), period("a", "b", 650)} << "1.350 / 675";
    }
    void dimFooter() {
        QFETCH(QList<CowSagmalDonem>, periods);
        QFETCH(QString, footer);
        QCOMPARE(CowCardRules::dimFooter(periods), footer);
    }

    void periodDate() {
        QCOMPARE(CowCardRules::periodDate(QStringLiteral("2026-03-07")), QStringLiteral("07.03.2026"));
        // periodDate takes the form from the current locale, so the shared one has to change for
        // this check.
        Localization::instance().setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(CowCardRules::periodDate(QStringLiteral("2026-03-07 00:00:00")), QStringLiteral("3/7/2026"));
        // The cleanup resets only the clock, so the Turkish locale is put back by hand.
        Localization::instance().setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    }
};

QTEST_GUILESS_MAIN(TstCowCardRules)
#include "tst_cow_card_rules.moc"
