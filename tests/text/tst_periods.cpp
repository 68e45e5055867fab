/*
 * Checks the date range, badge and change signal of PeriodState, and the menu it offers, against a
 * clock set by hand. Clock is shared by the whole process: a test sets it before it builds the
 * state or resets the range, because both take the current date from it, and cleanup gives it
 * back. choose sets the range around the clock's date, and step moves it from there, with 1 going
 * back and -1 going forward.
 */
#include "app_languages.h"
#include "clock.h"
#include "localization.h"
#include "period_state.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Builds a local time with midnight as the default, so at(2025, 5, 31) is the start of that day,
// not its end.
QDateTime at(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms));
}
} // namespace

// Lets TimePeriod travel through QVariant, as the test data columns and QFETCH need. It has to
// stand outside the namespace and before the first use.
Q_DECLARE_METATYPE(TimePeriod)

class TestPeriods : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this after each test and after each data row, also when one fails, so a set time
    // does not leak into the next.
    void cleanup() { Clock::reset(); }
    void startsWithTheCurrentMonth();
    void choose_data();
    void choose();
    void step_data();
    void step();
    void resetRangeKeepsPeriodAndRangeTogether();
    void menu();
};

// A new state needs no choose call: with the clock on 15 May 2025 it already holds May and the
// badge for one month.
void TestPeriods::startsWithTheCurrentMonth() {
    Clock::setNow(at(2025, 5, 15, 16, 20));
    const PeriodState state;
    QCOMPARE(state.period(), TimePeriod::month);
    QCOMPARE(state.start(), at(2025, 5, 1, 0, 0, 1));
    QCOMPARE(state.end(), at(2025, 5, 31));
    QCOMPARE(state.badge(), QStringLiteral("1"));
}

void TestPeriods::choose_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<TimePeriod>("period");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");

    const QDateTime nov15 = at(2026, 11, 15, 10);
    QTest::newRow("month") << nov15 << TimePeriod::month << at(2026, 11, 1, 0, 0, 1) << at(2026, 11, 30);
    // Quarters follow the calendar and are not counted back from today: November lies in October
    // to December, so the range starts on 1 October.
    QTest::newRow("quarter") << nov15 << TimePeriod::quarter << at(2026, 10, 1)
                             << at(2026, 12, 31, 23, 59, 59, 999);
    QTest::newRow("year") << nov15 << TimePeriod::year << at(2026, 1, 1) << at(2026, 12, 31, 23, 59, 59);
    // Choosing "dates" keeps that period but gives the current month as its first range.
    QTest::newRow("dates shows the month")
        << nov15 << TimePeriod::dates << at(2026, 11, 1, 0, 0, 1) << at(2026, 11, 30);
    QTest::newRow("quarter in february")
        << at(2026, 2, 10) << TimePeriod::quarter << at(2026, 1, 1) << at(2026, 3, 31, 23, 59, 59, 999);
}

void TestPeriods::choose() {
    QFETCH(QDateTime, now);
    QFETCH(TimePeriod, period);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    Clock::setNow(now);
    PeriodState state;
    // The spy starts after construction, so one signal belongs to choose. The "month" row shows
    // that choosing the period already set is announced too.
    QSignalSpy changed(&state, &PeriodState::changed);
    state.choose(period);
    QCOMPARE(state.period(), period);
    QCOMPARE(state.start(), start);
    QCOMPARE(state.end(), end);
    QCOMPARE(changed.count(), 1);
}

void TestPeriods::step_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<TimePeriod>("period");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");

    const QDateTime nov15 = at(2026, 11, 15, 10);
    // Step 1 goes to the earlier quarter, from October to July. Ranges reached by a step start one
    // second after midnight, while choose starts quarters and years at midnight; the comparison is
    // exact to the millisecond.
    QTest::newRow("quarter back") << nov15 << TimePeriod::quarter << QList<int>{1} << at(2026, 7, 1, 0, 0, 1)
                                  << at(2026, 9, 30, 23, 59, 59, 999);
    QTest::newRow("quarter forward over the year end")
        << nov15 << TimePeriod::quarter << QList<int>{-1} << at(2027, 1, 1, 0, 0, 1)
        << at(2027, 3, 31, 23, 59, 59, 999);
    // From the first quarter of 2026 a step back must change the year as well, to October 2025.
    QTest::newRow("quarter back over the year end")
        << at(2026, 2, 10) << TimePeriod::quarter << QList<int>{1} << at(2025, 10, 1, 0, 0, 1)
        << at(2025, 12, 31, 23, 59, 59, 999);
    QTest::newRow("year forward") << nov15 << TimePeriod::year << QList<int>{-1} << at(2027, 1, 1, 0, 0, 1)
                                  << at(2027, 12, 31, 23, 59, 59);
    QTest::newRow("year back") << nov15 << TimePeriod::year << QList<int>{1} << at(2025, 1, 1, 0, 0, 1)
                               << at(2025, 12, 31, 23, 59, 59);
    // Steps add up: November goes to October and then to September, whose end is the 30th.
    QTest::newRow("month back twice")
        << nov15 << TimePeriod::month << QList<int>{1, 1} << at(2026, 9, 1, 0, 0, 1) << at(2026, 9, 30);
    QTest::newRow("month back from january") << at(2026, 1, 20) << TimePeriod::month << QList<int>{1}
                                             << at(2025, 12, 1, 0, 0, 1) << at(2025, 12, 31);
    QTest::newRow("month forward from december")
        << at(2026, 12, 31, 23) << TimePeriod::month << QList<int>{-1} << at(2027, 1, 1, 0, 0, 1)
        << at(2027, 1, 31);
    // The end must come from the month reached. Going through February and adding a month to its
    // last day would give 28 March, not the 31st.
    QTest::newRow("month back and forward") << at(2026, 3, 31) << TimePeriod::month << QList<int>{1, -1}
                                            << at(2026, 3, 1, 0, 0, 1) << at(2026, 3, 31);
    // The "dates" range does not move in either direction, yet step() still expects three signals
    // for the three calls.
    QTest::newRow("dates stays") << nov15 << TimePeriod::dates << QList<int>{1, -1, -1}
                                 << at(2026, 11, 1, 0, 0, 1) << at(2026, 11, 30);
}

void TestPeriods::step() {
    QFETCH(QDateTime, now);
    QFETCH(TimePeriod, period);
    QFETCH(QList<int>, steps);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    Clock::setNow(now);
    PeriodState state;
    state.choose(period);
    // Created after choose, so that its signal is not counted among the steps.
    QSignalSpy changed(&state, &PeriodState::changed);
    for (int a : steps)
        state.step(a);
    QCOMPARE(state.start(), start);
    QCOMPARE(state.end(), end);
    QCOMPARE(state.period(), period);
    // Every step is announced, also when the range stays, so the page reloads after each.
    QCOMPARE(changed.count(), steps.size());
}

// The range is stepped to 2025 first, so the reset has something to undo; the period itself must
// survive.
void TestPeriods::resetRangeKeepsPeriodAndRangeTogether() {
    Clock::setNow(at(2026, 11, 15, 10));
    PeriodState state;
    state.choose(TimePeriod::year);
    state.step(1);

    // Moving the clock into another year tells the results apart: 2025 would be the stepped range,
    // 2026 the old current year, and 2027 is the year at the time of the reset.
    Clock::setNow(at(2027, 3, 10, 9));
    state.resetRange();
    // A "year" period carries the current year, not a one-month range.
    QCOMPARE(state.period(), TimePeriod::year);
    QCOMPARE(state.badge(), QStringLiteral("12"));
    // The reset starts at midnight, as choose does for a year, and not one second later as after a
    // step.
    QCOMPARE(state.start(), at(2027, 1, 1));
    QCOMPARE(state.end(), at(2027, 12, 31, 23, 59, 59));
}

void TestPeriods::menu() {
    const Localization tr(AppLanguages::keys(), QLocale(QLocale::Turkish, QLocale::Turkey),
                          QLocale(QLocale::English, QLocale::UnitedStates));
    const Localization en(AppLanguages::keys(), QLocale(QLocale::English, QLocale::UnitedStates),
                          QLocale(QLocale::English, QLocale::UnitedStates));
    // The four lists run in parallel: position i in each describes the same menu entry, so a new
    // period needs an entry in all of them.
    const QStringList badges{"1", "3", "12", QStringLiteral("\u2699\uFE0E")};
    const QStringList turkish{"Aylık", "3 Aylık", "Yıllık", "Tarih Seçiniz"};
    const QStringList english{"Monthly", "Quarterly", "Annual", "Select Dates"};
    const QStringList names{"TimePeriod.month", "TimePeriod.quarter", "TimePeriod.year", "TimePeriod.dates"};

    const QVariantList items = PeriodState::menu();
    // Checked before the loop, since at(i) on the lists needs an index within their size.
    QCOMPARE(items.size(), badges.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QVariantMap item = items.at(i).toMap();
        // The stored number equals the position, so the menu has to keep the order of the enum's
        // values.
        QCOMPARE(item.value("period").toInt(), int(i));
        QCOMPARE(item.value("badge").toString(), badges.at(i));
        // The menu carries a key and not a finished text, which is why the same items can be shown
        // through either lookup.
        QCOMPARE(tr.translate(item.value("labelKey").toString()), turkish.at(i));
        QCOMPARE(en.translate(item.value("labelKey").toString()), english.at(i));
        // TimePeriodExt::all must list the periods in the menu's order too; its index is unsigned,
        // hence the cast.
        QCOMPARE(TimePeriodExt::name(TimePeriodExt::all[std::size_t(i)]), names.at(i));
    }
}

QTEST_GUILESS_MAIN(TestPeriods)
#include "tst_periods.moc"
