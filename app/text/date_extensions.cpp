/*
 * Computes period bounds, shifted dates and differences, and writes dates and ages as text. Month
 * and year steps go through fromFields, which carries out-of-range values, so callers may pass
 * month 14 or day 31 of a short month. The display forms without a locale use the format locale of
 * the application's lookup, while the database forms and the hour text keep a fixed locale and do
 * not change with the interface language. An age without an end date is measured up to Clock::now,
 * so a pinned clock applies to it.
 */
#include "date_extensions.h"

#include "clock.h"
#include "localization.h"

#include <QRegularExpression>

namespace {

constexpr qint64 msPerDay = 86'400'000;

// Division rounding toward negative infinity (b > 0), for carrying negative fields.
qint64 floorDiv(qint64 a, qint64 b) {
    // C++ division truncates toward zero: -1 / 12 is 0 with remainder -1, so the quotient is
    // lowered to -1.
    const qint64 q = a / b;
    return (a % b < 0) ? q - 1 : q;
}

QLocale enUS() {
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// Wall-clock milliseconds of the local time, so that day differences follow the calendar.
qint64 wallMs(const QDateTime& d) {
    // The local date and time are relabelled as UTC, where each day has exactly msPerDay
    // milliseconds. Without this, two midnights around a 23-hour day would differ by less than one
    // day.
    const QDateTime local = d.toLocalTime();
    return QDateTime(local.date(), local.time(), Qt::UTC).toMSecsSinceEpoch();
}

int lastDay(int year, int month) {
    return QDate(year, month, 1).daysInMonth();
}

} // namespace

namespace DateExtensions {

QDateTime fromFields(int year, int month, int day, int hour, int minute, int second, int msec,
                     Qt::TimeSpec spec) {
    // Months are counted from 0 for the carry: month 0 gives index -1, carry -1 and month 12 of
    // the year before; month 14 gives index 13, carry 1 and month 2.
    const qint64 monthIndex = qint64(month) - 1;
    const qint64 yearCarry = floorDiv(monthIndex, 12);
    const int normalisedMonth = int(monthIndex - yearCarry * 12) + 1;
    // The 64-bit start keeps large hour counts from overflowing the multiplication.
    const qint64 ms = ((qint64(hour) * 60 + minute) * 60 + second) * 1000 + msec;
    // Hour -1 gives -3,600,000 ms, hence a day carry of -1 and a remainder of 82,800,000 ms, which
    // is 23:00 of the previous day.
    const qint64 dayCarry = floorDiv(ms, msPerDay);
    // Days are added from the first of the month, which exists in each month, so an excess day
    // runs on into the next one.
    const QDate date = QDate(int(year + yearCarry), normalisedMonth, 1).addDays(qint64(day) - 1 + dayCarry);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(ms - dayCarry * msPerDay));
    return QDateTime(date, time, spec);
}

QDateTime startOfDay(const QDateTime& d) {
    return QDateTime(d.date(), QTime(0, 0, 1));
}

QDateTime endOfDay(const QDateTime& d) {
    return QDateTime(d.date(), QTime(23, 59, 59));
}

QDateTime startOfWeek(const QDateTime& d) {
    // Qt numbers weekdays from Monday 1 to Sunday 7, so a Sunday goes back six days and a Monday
    // stays.
    return QDateTime(d.date().addDays(-(d.date().dayOfWeek() - 1)), QTime(0, 0));
}

QDateTime startOfMonth(const QDateTime& d) {
    return QDateTime(QDate(d.date().year(), d.date().month(), 1), QTime(0, 0, 1));
}

QDateTime endOfMonth(const QDateTime& d) {
    const int year = d.date().year();
    const int month = d.date().month();
    return QDateTime(QDate(year, month, lastDay(year, month)), QTime(0, 0));
}

QDateTime startOfQuarter(const QDateTime& d) {
    // Integer division groups the months by three: August gives (8 - 1) / 3 = 2, then 2 * 3 + 1 =
    // 7, July.
    const int firstMonth = (d.date().month() - 1) / 3 * 3 + 1;
    return QDateTime(QDate(d.date().year(), firstMonth, 1), QTime(0, 0));
}

QDateTime endOfQuarter(const QDateTime& d) {
    const int year = d.date().year();
    const int lastMonth = (d.date().month() - 1) / 3 * 3 + 3;
    return QDateTime(QDate(year, lastMonth, lastDay(year, lastMonth)), QTime(23, 59, 59, 999));
}

QDateTime startOfYear(const QDateTime& d) {
    return QDateTime(QDate(d.date().year(), 1, 1), QTime(0, 0));
}

QDateTime endOfYear(const QDateTime& d) {
    return QDateTime(QDate(d.date().year(), 12, 31), QTime(23, 59, 59));
}

QDateTime addDays(const QDateTime& d, int n) {
    return d.addDays(n);
}

QDateTime laterDate(const QDateTime& d, int n, TimeSpan span) {
    // The date is taken in d's own time specification, while the month and year cases build a
    // local date-time from it.
    const QDate date = d.date();
    switch (span) {
    case TimeSpan::day:
        return d.addDays(n);
    case TimeSpan::month:
        return fromFields(date.year(), date.month() + n, date.day());
    case TimeSpan::year:
        return fromFields(date.year() + n, date.month(), date.day());
    }
    return d;
}

QDateTime previousDate(const QDateTime& d, int n, TimeSpan span) {
    // Negative steps rely on the carry in fromFields: 15 January 2026 minus two months asks for
    // month -1, which becomes 15 November 2025.
    return laterDate(d, -n, span);
}

int dateDiff(const QDateTime& d, const QDateTime& other, TimeSpan span) {
    switch (span) {
    case TimeSpan::day:
        // From 18:00 to 09:00 the next morning is 15 hours, which counts as 0 days.
        return int((wallMs(other) - wallMs(d)) / msPerDay);
    case TimeSpan::month:
        return 12 * (other.date().year() - d.date().year()) + (other.date().month() - d.date().month());
    case TimeSpan::year:
        return other.date().year() - d.date().year();
    }
    return 0;
}

int dayOfYear(const QDateTime& d) {
    return d.date().dayOfYear();
}

int minutesInDay(const QDateTime& d) {
    return d.time().hour() * 60 + d.time().minute();
}

QString getAge(const QDateTime& d, const QDateTime& to, const Localization& localization) {
    const QString yearUnit = localization.translate(QStringLiteral("shared_yil"));
    const QString monthUnit = localization.translate(QStringLiteral("shared_ay"));
    const QString dayUnit = localization.translate(QStringLiteral("shared_gun"));

    int years = to.date().year() - d.date().year();
    int months = to.date().month() - d.date().month();
    int days = to.date().day() - d.date().day();
    // A day borrow uses the length of the month before `to`. From 20 January to 7 March 2026 the
    // days are -13, so the months drop from 2 to 1 and the days become -13 + 28 = 15.
    if (days < 0) {
        --months;
        days += QDate(to.date().year(), to.date().month(), 1).addDays(-1).day();
    }
    // Comes after the day borrow, which can itself make the months negative. November 2024 to
    // March 2026 starts as 2 years and -8 months and ends as 1 year and 4 months.
    if (months < 0) {
        --years;
        months += 12;
    }
    // From one year on the days are left out; below that the months are written even when they are
    // 0.
    if (years >= 1)
        return QString::number(years) + yearUnit + QLatin1Char(' ') + QString::number(months) + monthUnit;
    if (days >= 1)
        return QString::number(months) + monthUnit + QLatin1Char(' ') + QString::number(days) + dayUnit;
    return QString::number(months) + monthUnit;
}

QString getAge(const QDateTime& d, const QDateTime& to) {
    return getAge(d, to, Localization::instance());
}

QString getAge(const QDateTime& d) {
    return getAge(d, Clock::now());
}

QString dateToDb(const QDateTime& d) {
    return enUS().toString(d, QStringLiteral("yyyy-MM-dd"));
}

QString dateTimeToDb(const QDateTime& d) {
    return enUS().toString(d, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString toUserDate(const QDateTime& d) {
    return toUserDate(d, Localization::instance().formatLocale());
}

QString toUserDate(const QDateTime& d, const QLocale& locale) {
    // An invalid date shows as an empty text; locDateStr itself makes no such check.
    return d.isValid() ? locDateStr(d, locale) : QString();
}

QString toUserMonthYear(const QDateTime& d) {
    return toUserMonthYear(d, Localization::instance().formatLocale());
}

QString toUserMonthYear(const QDateTime& d, const QLocale& locale) {
    return d.isValid() ? locale.toString(d, QStringLiteral("MMMM yyyy")) : QString();
}

QString hourAndMin(const QDateTime& d) {
    return d.isValid() ? enUS().toString(d, QStringLiteral("HH:mm")) : QString();
}

QString locDateStr(const QDateTime& d, const QLocale& locale) {
    return locale.toString(d, shortDatePattern(locale));
}

QString locDateStr(const QDateTime& d) {
    return locDateStr(d, Localization::instance().formatLocale());
}

QString shortDatePattern(const QLocale& locale) {
    // Qt's short Turkish form has a one-digit day; the numeric date shows two digits (07.03.2026).
    if (locale.language() == QLocale::Turkish)
        return QStringLiteral("dd.MM.yyyy");
    // Matches the whole run of year letters, so "M/d/yy" becomes "M/d/yyyy" and a four-letter year
    // stays as it is.
    static const QRegularExpression yearField(QStringLiteral("y+"));
    return locale.dateFormat(QLocale::ShortFormat).replace(yearField, QStringLiteral("yyyy"));
}

} // namespace DateExtensions

std::pair<QDateTime, QDateTime> calculateFullWeekRange(const QDateTime& a, const QDateTime& b) {
    const int startWeekday = a.date().dayOfWeek();
    const int endWeekday = b.date().dayOfWeek();
    // With Wednesday (3) on both sides, a goes back two days and b goes forward four.
    return {startWeekday == 1 ? a : a.addDays(-(startWeekday - 1)),
            endWeekday == 7 ? b : b.addDays(7 - endWeekday)};
}
