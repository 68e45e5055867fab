#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <utility>

// The reporting period of the milk, finance and event pages, in the order of the period menu.
enum class TimePeriod { month, quarter, year, dates };

namespace TimePeriodExt {

inline constexpr std::array<TimePeriod, 4> all = {TimePeriod::month, TimePeriod::quarter, TimePeriod::year,
                                                  TimePeriod::dates};

QString name(TimePeriod period);     // "TimePeriod.month"
QString labelKey(TimePeriod period); // translation key of the menu label
QString badge(TimePeriod period);    // "1", "3", "12" or the gear sign
std::optional<TimePeriod> fromInt(int value);

// The range of a newly chosen period around now; "dates" shows the current month.
std::pair<QDateTime, QDateTime> rangeAround(TimePeriod period, const QDateTime& now);
// The range a periods back (a = -1 is one forward) from a range starting at start; "dates" stays put.
std::pair<QDateTime, QDateTime> stepped(TimePeriod period, const QDateTime& start, const QDateTime& end,
                                        int a);

} // namespace TimePeriodExt
