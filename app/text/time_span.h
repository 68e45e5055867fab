/*
 * Defines the units for date steps and turns a unit into its qualified name; a value outside the
 * enum gives a null text.
 */
#pragma once

#include <QString>

// Unit of the date arithmetic of DateExtensions.
enum class TimeSpan { day, month, year };

inline QString timeSpanName(TimeSpan span) {
    switch (span) {
    case TimeSpan::day:
        return QStringLiteral("TimeSpan.day");
    case TimeSpan::month:
        return QStringLiteral("TimeSpan.month");
    case TimeSpan::year:
        return QStringLiteral("TimeSpan.year");
    }
    return {};
}
