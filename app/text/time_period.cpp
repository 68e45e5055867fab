/*
 * Maps the reporting periods to their texts and computes their date ranges. rangeAround makes a
 * fresh range from a given moment, and stepped moves an existing one by whole periods; PeriodState
 * stores the pair they return. The switches have no default, so a compiler can warn when a new
 * period is not handled.
 */
#include "time_period.h"

#include "date_extensions.h"

using namespace DateExtensions;

namespace TimePeriodExt {

QString name(TimePeriod period) {
    switch (period) {
    case TimePeriod::month:
        return QStringLiteral("TimePeriod.month");
    case TimePeriod::quarter:
        return QStringLiteral("TimePeriod.quarter");
    case TimePeriod::year:
        return QStringLiteral("TimePeriod.year");
    case TimePeriod::dates:
        return QStringLiteral("TimePeriod.dates");
    }
    return {};
}

QString labelKey(TimePeriod period) {
    switch (period) {
    case TimePeriod::month:
        return QStringLiteral("shared_aylik");
    case TimePeriod::quarter:
        return QStringLiteral("shared_3aylik");
    case TimePeriod::year:
        return QStringLiteral("shared_yillik");
    case TimePeriod::dates:
        return QStringLiteral("shared_dates");
    }
    return {};
}

QString badge(TimePeriod period) {
    switch (period) {
    case TimePeriod::month:
        return QStringLiteral("1");
    case TimePeriod::quarter:
        return QStringLiteral("3");
    case TimePeriod::year:
        return QStringLiteral("12");
    case TimePeriod::dates:
        // U+FE0E asks for the plain text form of the gear instead of a colour emoji.
        return QStringLiteral("\u2699\uFE0E");
    }
    return {};
}

std::optional<TimePeriod> fromInt(int value) {
    if (value < 0 || value >= int(all.size()))
        return std::nullopt;
    // The index matches the enum value only while the array lists the periods in enum order: 3
    // gives dates, 4 gives nothing.
    return all[std::size_t(value)];
}

std::pair<QDateTime, QDateTime> rangeAround(TimePeriod period, const QDateTime& now) {
    switch (period) {
    case TimePeriod::quarter:
        return {startOfQuarter(now), endOfQuarter(now)};
    case TimePeriod::year:
        return {startOfYear(now), endOfYear(now)};
    case TimePeriod::month:
    case TimePeriod::dates:
        break;
    }
    return {startOfMonth(now), endOfMonth(now)};
}

std::pair<QDateTime, QDateTime> stepped(TimePeriod period, const QDateTime& start, const QDateTime& end,
                                        int a) {
    switch (period) {
    case TimePeriod::month: {
        // The end is derived from the new start, not shifted, because months differ in length: a
        // step back from March must end on February's last day.
        const QDateTime newStart = startOfMonth(laterDate(start, -a, TimeSpan::month));
        return {newStart, endOfMonth(newStart)};
    }
    case TimePeriod::quarter: {
        const QDateTime newStart = startOfMonth(laterDate(start, -3 * a, TimeSpan::month));
        return {newStart, endOfQuarter(newStart)};
    }
    case TimePeriod::year: {
        const QDateTime newStart = startOfMonth(laterDate(start, -a, TimeSpan::year));
        return {newStart, endOfYear(newStart)};
    }
    case TimePeriod::dates:
        break;
    }
    return {start, end};
}

} // namespace TimePeriodExt
