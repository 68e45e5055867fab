/*
 * Table-driven tests of DateExtensions and of the date functions in StringExtensions. A _data
 * method fills rows with inputs and expected values, often with the operation itself, and Qt Test
 * calls the method of the same name once for each row. Operations with different signatures are
 * wrapped in two std::function types, so that one table can hold them. Dates are built in the
 * process's local time zone; the daylight-saving case, which has no table, switches that zone
 * while it runs.
 */
#include "app_languages.h"
#include "date_extensions.h"
#include "localization.h"
#include "string_extensions.h"

#include <QTest>
#include <ctime>
#include <functional>

using namespace DateExtensions;

namespace {
// Local time; fields left out are zero, so at(2026, 3, 7) is midnight at the start of that day.
QDateTime at(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms));
}

const QLocale trTR(QLocale::Turkish, QLocale::Turkey);
const QLocale enUS(QLocale::English, QLocale::UnitedStates);

using DateOp = std::function<QDateTime(const QDateTime&)>;
using TextOp = std::function<QString(const QDateTime&, const QLocale&)>;

// Runs the body with the process in another time zone and restores the test's zone after.
class TimeZoneScope {
public:
    // The old value is read in the initialiser, before the body overwrites it.
    explicit TimeZoneScope(const char* zone) : m_previous(qgetenv("TZ")) {
        qputenv("TZ", zone);
        // Makes the C library read TZ again; changing the variable alone need not change the zone
        // it already uses.
        tzset();
    }
    ~TimeZoneScope() {
        qputenv("TZ", m_previous);
        tzset();
    }

private:
    QByteArray m_previous;
};
} // namespace

// Qt Test keeps row values by their meta type, so these types must be declared before addColumn
// and QFETCH use them.
Q_DECLARE_METATYPE(DateOp)
Q_DECLARE_METATYPE(TextOp)
Q_DECLARE_METATYPE(TimeSpan)

class TestDateExtensions : public QObject {
    Q_OBJECT

private slots:
    void startsAndEnds_data();
    void startsAndEnds();
    void fromFieldsNormalises_data();
    void fromFieldsNormalises();
    void arithmetic_data();
    void arithmetic();
    void measures_data();
    void measures();
    void getAge_data();
    void getAge();
    void fullWeekRange_data();
    void fullWeekRange();
    void texts_data();
    void texts();
    void toDate_data();
    void toDate();
    void daylightSavingDay();
};

// The time of day in the result differs between the operations and is part of what the rows fix:
// startOfDay and startOfMonth give 00:00:01, startOfWeek, startOfQuarter and startOfYear give
// midnight.
void TestDateExtensions::startsAndEnds_data() {
    QTest::addColumn<DateOp>("op");
    QTest::addColumn<QDateTime>("input");
    QTest::addColumn<QDateTime>("expected");

    QTest::newRow("startOfDay") << DateOp(startOfDay) << at(2026, 3, 7, 14, 30) << at(2026, 3, 7, 0, 0, 1);
    QTest::newRow("endOfDay") << DateOp(endOfDay) << at(2026, 3, 7, 0, 0) << at(2026, 3, 7, 23, 59, 59);
    // Weeks start on Monday, so Sunday the 13th belongs to the week of the 7th, six days back.
    QTest::newRow("startOfWeek from sunday")
        << DateOp(startOfWeek) << at(2026, 12, 13, 15, 0) << at(2026, 12, 7);
    QTest::newRow("startOfWeek of a monday")
        << DateOp(startOfWeek) << at(2026, 12, 14, 9, 0) << at(2026, 12, 14);
    // 1 January 2027 is a Friday; its Monday lies four days back, in the old year.
    QTest::newRow("startOfWeek across a year end")
        << DateOp(startOfWeek) << at(2027, 1, 1, 8) << at(2026, 12, 28);
    QTest::newRow("startOfMonth") << DateOp(startOfMonth) << at(2026, 1, 31, 10) << at(2026, 1, 1, 0, 0, 1);
    // The result is midnight at the start of the last day, not the last moment of the month.
    QTest::newRow("endOfMonth december") << DateOp(endOfMonth) << at(2026, 12, 10) << at(2026, 12, 31);
    QTest::newRow("endOfMonth leap february") << DateOp(endOfMonth) << at(2028, 2, 15) << at(2028, 2, 29);
    QTest::newRow("endOfMonth february") << DateOp(endOfMonth) << at(2026, 2, 15, 23, 0) << at(2026, 2, 28);
    QTest::newRow("startOfQuarter") << DateOp(startOfQuarter) << at(2026, 11, 15, 12) << at(2026, 10, 1);
    QTest::newRow("startOfQuarter first") << DateOp(startOfQuarter) << at(2026, 3, 31, 23) << at(2026, 1, 1);
    // The end of a quarter is its last millisecond, while endOfDay and endOfYear stop at the full
    // second 23:59:59.
    QTest::newRow("endOfQuarter fourth")
        << DateOp(endOfQuarter) << at(2026, 11, 15) << at(2026, 12, 31, 23, 59, 59, 999);
    QTest::newRow("endOfQuarter second")
        << DateOp(endOfQuarter) << at(2025, 5, 15) << at(2025, 6, 30, 23, 59, 59, 999);
    QTest::newRow("startOfYear") << DateOp(startOfYear) << at(2026, 7, 4, 4) << at(2026, 1, 1);
    QTest::newRow("endOfYear") << DateOp(endOfYear) << at(2026, 7, 4) << at(2026, 12, 31, 23, 59, 59);
}

void TestDateExtensions::startsAndEnds() {
    QFETCH(DateOp, op);
    QFETCH(QDateTime, input);
    QFETCH(QDateTime, expected);
    QCOMPARE(op(input), expected);
}

// Fields out of range carry over into the neighbouring month or year instead of giving an invalid
// date.
void TestDateExtensions::fromFieldsNormalises_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("month 13") << 2026 << 13 << 5 << QDate(2027, 1, 5);
    QTest::newRow("month 0") << 2026 << 0 << 5 << QDate(2025, 12, 5);
    // Month 0 is December 2025 and month -12 December 2024, so month -13 is November 2024.
    QTest::newRow("month -13") << 2026 << -13 << 1 << QDate(2024, 11, 1);
    // Day 0 is the day before the first: 28 February, as 2026 is no leap year.
    QTest::newRow("day 0") << 2026 << 3 << 0 << QDate(2026, 2, 28);
    QTest::newRow("31 April") << 2026 << 4 << 31 << QDate(2026, 5, 1);
    QTest::newRow("29 February, no leap year") << 2026 << 2 << 29 << QDate(2026, 3, 1);
    QTest::newRow("29 February, leap year") << 2028 << 2 << 29 << QDate(2028, 2, 29);
    QTest::newRow("day 32 of December") << 2026 << 12 << 32 << QDate(2027, 1, 1);
}

void TestDateExtensions::fromFieldsNormalises() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDate, expected);
    QCOMPARE(fromFields(year, month, day), QDateTime(expected, QTime(0, 0)));
}

void TestDateExtensions::arithmetic_data() {
    QTest::addColumn<DateOp>("op");
    QTest::addColumn<QDateTime>("input");
    QTest::addColumn<QDateTime>("expected");

    // These helpers bind the amount and the unit, so that a row holds a function of the date
    // alone. They capture by copy because the function is called long after the helper has
    // returned.
    auto later = [](int n, TimeSpan span) {
        return DateOp([=](const QDateTime& d) { return laterDate(d, n, span); });
    };
    auto earlier = [](int n, TimeSpan span) {
        return DateOp([=](const QDateTime& d) { return previousDate(d, n, span); });
    };
    auto plusDays = [](int n) { return DateOp([=](const QDateTime& d) { return addDays(d, n); }); };

    // One month after 31 January is "31 February"; with 28 days in that month it carries over to 3
    // March, or to 2 March in a leap year. The 9:00 is dropped: month and year steps end at
    // midnight.
    QTest::newRow("later month overflows")
        << later(1, TimeSpan::month) << at(2026, 1, 31, 9) << at(2026, 3, 3);
    QTest::newRow("later month, leap year") << later(1, TimeSpan::month) << at(2028, 1, 31) << at(2028, 3, 2);
    QTest::newRow("later month across year end")
        << later(2, TimeSpan::month) << at(2026, 12, 1, 0, 0, 1) << at(2027, 2, 1);
    // A step in days keeps the time of day, unlike one in months or years.
    QTest::newRow("later day keeps time")
        << later(1, TimeSpan::day) << at(2026, 3, 7, 14, 30) << at(2026, 3, 8, 14, 30);
    // 29 February 2029 does not exist and carries over to 1 March.
    QTest::newRow("later year from 29 February")
        << later(1, TimeSpan::year) << at(2028, 2, 29, 12) << at(2029, 3, 1);
    QTest::newRow("previous month across year end")
        << earlier(3, TimeSpan::month) << at(2026, 2, 15, 10) << at(2025, 11, 15);
    QTest::newRow("previous day keeps time")
        << earlier(2, TimeSpan::day) << at(2026, 3, 1, 8, 15) << at(2026, 2, 27, 8, 15);
    QTest::newRow("previous year") << earlier(1, TimeSpan::year) << at(2026, 1, 1, 0, 0, 1) << at(2025, 1, 1);
    QTest::newRow("addDays negative") << plusDays(-10) << at(2026, 3, 7, 14, 30) << at(2026, 2, 25, 14, 30);
    QTest::newRow("addDays across year end") << plusDays(3) << at(2026, 12, 30, 6) << at(2027, 1, 2, 6);
}

void TestDateExtensions::arithmetic() {
    QFETCH(DateOp, op);
    QFETCH(QDateTime, input);
    QFETCH(QDateTime, expected);
    QCOMPARE(op(input), expected);
}

void TestDateExtensions::measures_data() {
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<TimeSpan>("span");
    QTest::addColumn<int>("expected");

    // Days are whole periods of 24 hours, rounded towards zero: 36 hours give 1, and -36 hours
    // give -1, where rounding down would give -2.
    QTest::newRow("36 hours is one day") << at(2026, 3, 1) << at(2026, 3, 2, 12) << TimeSpan::day << 1;
    QTest::newRow("-36 hours is minus one day")
        << at(2026, 3, 2, 12) << at(2026, 3, 1) << TimeSpan::day << -1;
    // Midnight is reached, but only 23 hours have passed, so this is no day.
    QTest::newRow("23 hours is no day") << at(2026, 3, 1, 1) << at(2026, 3, 2) << TimeSpan::day << 0;
    // Months are counted from the year and month fields alone, so one day across a month's end is
    // 1. For the next row that is 12 + 2 - 11 = 3.
    QTest::newRow("month ignores days") << at(2026, 1, 31) << at(2026, 2, 1) << TimeSpan::month << 1;
    QTest::newRow("months across years") << at(2025, 11, 15) << at(2026, 2, 2) << TimeSpan::month << 3;
    QTest::newRow("years") << at(2020, 12, 31) << at(2021, 1, 1) << TimeSpan::year << 1;
}

void TestDateExtensions::measures() {
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(TimeSpan, span);
    QFETCH(int, expected);
    QCOMPARE(dateDiff(from, to, span), expected);
    // The unit defaults to months, so the call without it must agree.
    if (span == TimeSpan::month)
        QCOMPARE(dateDiff(from, to), expected);
}

void TestDateExtensions::getAge_data() {
    QTest::addColumn<QDateTime>("birth");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QString>("turkish");
    QTest::addColumn<QString>("english");

    // From December to March is 3 months, but day 5 is before day 20. One month is given back as
    // February's 28 days: 5 + 28 - 20 = 13 days, and 2 months remain.
    QTest::newRow("months and days, borrowing february") << at(2025, 12, 20) << at(2026, 3, 5, 18) << "2a 13g"
                                                         << "2m 13d";
    // With nothing else to show, the text is zero months rather than empty; the 23 hours do not
    // count.
    QTest::newRow("same day") << at(2026, 3, 5) << at(2026, 3, 5, 23) << "0a"
                              << "0m";
    QTest::newRow("years and months") << at(2024, 3, 5) << at(2026, 4, 5) << "2y 1a"
                                      << "2y 1m";
    // Once there are years, the months are written even when they are 0.
    QTest::newRow("whole year, no months") << at(2025, 1, 31) << at(2026, 1, 31) << "1y 0a"
                                           << "1y 0m";
    QTest::newRow("months only") << at(2025, 10, 5) << at(2026, 1, 5) << "3a"
                                 << "3m";
}

void TestDateExtensions::getAge() {
    QFETCH(QDateTime, birth);
    QFETCH(QDateTime, to);
    QFETCH(QString, turkish);
    QFETCH(QString, english);
    // The two objects differ only in their first locale, so the unit letters must come from it:
    // "a" and "g" in Turkish, "m" and "d" in English.
    const Localization tr(AppLanguages::keys(), trTR, enUS);
    const Localization en(AppLanguages::keys(), enUS, enUS);
    QCOMPARE(DateExtensions::getAge(birth, to, tr), turkish);
    QCOMPARE(DateExtensions::getAge(birth, to, en), english);
}

void TestDateExtensions::fullWeekRange_data() {
    QTest::addColumn<QDateTime>("a");
    QTest::addColumn<QDateTime>("b");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");

    // The range grows outwards to Monday the 2nd and Sunday the 8th, and both ends keep their own
    // time of day, 10:00 and 18:00.
    QTest::newRow("wednesday to saturday")
        << at(2026, 3, 4, 10) << at(2026, 3, 7, 18) << at(2026, 3, 2, 10) << at(2026, 3, 8, 18);
    QTest::newRow("monday to sunday unchanged")
        << at(2026, 3, 2, 7) << at(2026, 3, 8, 9) << at(2026, 3, 2, 7) << at(2026, 3, 8, 9);
    // The same Thursday as both ends still gives a full week, which here reaches into the next
    // year.
    QTest::newRow("across a year end")
        << at(2026, 12, 31, 12) << at(2026, 12, 31, 12) << at(2026, 12, 28, 12) << at(2027, 1, 3, 12);
}

void TestDateExtensions::fullWeekRange() {
    QFETCH(QDateTime, a);
    QFETCH(QDateTime, b);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    const auto range = calculateFullWeekRange(a, b);
    QCOMPARE(range.first, start);
    QCOMPARE(range.second, end);
}

void TestDateExtensions::texts_data() {
    QTest::addColumn<TextOp>("op");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("turkish");
    QTest::addColumn<QString>("english");

    // Adapts functions that take no locale. The parameter's type also picks the overload of
    // toUserDate with the date alone.
    auto fixed = [](QString (*f)(const QDateTime&)) {
        return TextOp([f](const QDateTime& d, const QLocale&) { return f(d); });
    };
    const TextOp localDate([](const QDateTime& d, const QLocale& l) { return locDateStr(d, l); });
    // Goes by way of the stored text: the date is written as "2026-03-07" and the string version
    // reads and formats it, with the same result expected as from the date itself.
    const TextOp localDateOfText(
        [](const QDateTime& d, const QLocale& l) { return StringExtensions::locDateStr(dateToDb(d), l); });
    // One-digit fields show whether an operation pads them with zeros, and the milliseconds
    // whether it drops them.
    const QDateTime march7 = at(2026, 3, 7, 14, 5, 9, 123);

    QTest::newRow("locDateStr") << localDate << march7 << "07.03.2026"
                                << "3/7/2026";
    QTest::newRow("locDateStr two-digit month") << localDate << at(2026, 11, 25) << "25.11.2026"
                                                << "11/25/2026";
    QTest::newRow("locDateStr of a service text") << localDateOfText << march7 << "07.03.2026"
                                                  << "3/7/2026";
    const TextOp userDate([](const QDateTime& d, const QLocale& l) { return toUserDate(d, l); });
    const TextOp userMonthYear([](const QDateTime& d, const QLocale& l) { return toUserMonthYear(d, l); });
    QTest::newRow("toUserDate in the language") << userDate << march7 << "07.03.2026"
                                                << "3/7/2026";
    QTest::newRow("toUserMonthYear in the language") << userMonthYear << march7 << "Mart 2026"
                                                     << "March 2026";
    QTest::newRow("hourAndMin") << fixed(hourAndMin) << at(2026, 3, 7, 9, 5) << "09:05"
                                << "09:05";
    QTest::newRow("dateToDb") << fixed(dateToDb) << march7 << "2026-03-07"
                              << "2026-03-07";
    QTest::newRow("dateTimeToDb drops milliseconds") << fixed(dateTimeToDb) << march7 << "2026-03-07 14:05:09"
                                                     << "2026-03-07 14:05:09";
    // An afternoon hour tells 23 from 11 on a 12-hour clock.
    QTest::newRow("dateTimeToDb 24-hour clock")
        << fixed(dateTimeToDb) << at(2026, 3, 7, 23, 0) << "2026-03-07 23:00:00"
        << "2026-03-07 23:00:00";
    // An invalid date gives empty text in either language.
    QTest::newRow("toUserDate of no date") << fixed(toUserDate) << QDateTime() << ""
                                           << "";
    QTest::newRow("hourAndMin of no date") << fixed(hourAndMin) << QDateTime() << ""
                                           << "";
}

void TestDateExtensions::texts() {
    QFETCH(TextOp, op);
    QFETCH(QDateTime, date);
    QFETCH(QString, turkish);
    QFETCH(QString, english);
    // Whatever the default locale is, only the locale passed (or en_US) may shape the text.
    const QLocale previousDefault;
    // The default changes along with the locale passed. An operation that takes no locale must
    // give the same text both times, such as "09:05" from hourAndMin.
    QLocale::setDefault(trTR);
    const QString inTurkish = op(date, trTR);
    QLocale::setDefault(enUS);
    const QString inEnglish = op(date, enUS);
    // Put back before the comparisons, because a failing QCOMPARE returns from the function at
    // once and the changed default would stay for later rows.
    QLocale::setDefault(previousDefault);
    QCOMPARE(inTurkish, turkish);
    QCOMPARE(inEnglish, english);
}

void TestDateExtensions::toDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: nothing is read

    QTest::newRow("iso date is local midnight") << "2026-03-07" << at(2026, 3, 7);
    QTest::newRow("iso date and time") << "2026-03-07 14:30:00" << at(2026, 3, 7, 14, 30);
    // The part after the comma is a decimal fraction of a second: ",5" is 500 ms.
    QTest::newRow("iso basic form with fraction") << "20260307T143000,5" << at(2026, 3, 7, 14, 30, 0, 500);
    // Text with a zone or an offset is read as UTC; text without one is local time.
    QTest::newRow("iso utc") << "2026-03-07T14:30:00Z"
                             << QDateTime(QDate(2026, 3, 7), QTime(14, 30), Qt::UTC);
    QTest::newRow("iso offset") << "2026-03-07T14:30:00+03:00"
                                << QDateTime(QDate(2026, 3, 7), QTime(11, 30), Qt::UTC);
    // An offset of -01:30 is behind UTC, so 23:30 becomes 01:00 on the following day.
    QTest::newRow("iso negative offset")
        << "2026-03-07 23:30 -0130" << QDateTime(QDate(2026, 3, 8), QTime(1, 0), Qt::UTC);
    QTest::newRow("day first") << "07.03.2026" << at(2026, 3, 7);
    QTest::newRow("day first, short fields, minutes") << "7.3.2026 14:30" << at(2026, 3, 7, 14, 30);
    QTest::newRow("day first with seconds") << "07.03.2026 14:30:15" << at(2026, 3, 7, 14, 30, 15);
    // The 32nd of January carries over to 1 February, as in fromFields, and is not refused.
    QTest::newRow("day first normalised") << "32.01.2026" << at(2026, 2, 1);
    QTest::newRow("empty") << "" << QDateTime();
    QTest::newRow("not a date") << "abc" << QDateTime();
    // One-digit fields are accepted only in the form with dots, as in "7.3.2026".
    QTest::newRow("iso needs two-digit fields") << "2026-3-7" << QDateTime();
    QTest::newRow("day first with hours only") << "07.03.2026 14" << QDateTime();
    QTest::newRow("slashes") << "07/03/2026" << QDateTime();
    // The whole text must fit the form; a valid beginning is not enough.
    QTest::newRow("trailing text") << "2026-03-07x" << QDateTime();
}

void TestDateExtensions::toDate() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const std::optional<QDateTime> read = StringExtensions::toDate(text);
    QCOMPARE(read.has_value(), expected.isValid());
    // Rows that expect nothing end here, since an empty optional must not be dereferenced.
    if (!read)
        return;
    QCOMPARE(*read, expected);
    // Comparing two QDateTime values compares the instants, so a UTC result could equal a local
    // one; the kind of time is checked by itself.
    QCOMPARE(read->timeSpec(), expected.timeSpec());
}

void TestDateExtensions::daylightSavingDay() {
    // Berlin starts summer time on Sunday 31 March 2024, the last day of the month: a day of 23 hours.
    const TimeZoneScope berlin("Europe/Berlin");
    // Shows that the change of zone has taken effect; without it the checks below would not meet a
    // short day.
    QVERIFY(at(2024, 3, 31, 12).isDaylightTime());
    QVERIFY(!at(2024, 3, 30, 12).isDaylightTime());

    QCOMPARE(endOfMonth(at(2024, 3, 15)), at(2024, 3, 31));
    // Noon must stay noon: adding 24 hours of elapsed time would give 13:00, and going back 24
    // hours in the next check 11:00.
    QCOMPARE(addDays(at(2024, 3, 30, 12), 1), at(2024, 3, 31, 12));
    QCOMPARE(laterDate(at(2024, 3, 31, 12), -1, TimeSpan::day), at(2024, 3, 30, 12));
    QCOMPARE(calculateFullWeekRange(at(2024, 3, 27, 12), at(2024, 3, 30, 12)).second, at(2024, 3, 31, 12));
    // These two days last only 47 hours; dividing the elapsed time by 24 and rounding towards zero
    // would give 1.
    QCOMPARE(dateDiff(at(2024, 3, 30), at(2024, 4, 1), TimeSpan::day), 2);
    // 31 + 29 + 31 + 1 = 92. Elapsed time since 1 January is an hour short, so half past midnight
    // would still fall on day 91.
    QCOMPARE(dayOfYear(at(2024, 4, 1, 0, 30)), 92);
    QCOMPARE(endOfQuarter(at(2024, 2, 1)), at(2024, 3, 31, 23, 59, 59, 999));
}

// No window is needed, so the test runs on a QCoreApplication, without a display.
QTEST_GUILESS_MAIN(TestDateExtensions)
#include "tst_date_extensions.moc"
