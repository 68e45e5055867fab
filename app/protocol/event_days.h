#pragma once

#include "event_records.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// Reading an animal's events by the calendar: its latest event of a category and the days since it.
namespace EventDays {

// The first event of the category in a list kept newest first; none without one.
const CowEvent* latest(const QList<CowEvent>& events, EventCat::Value cat);
// The day of a date text; none when it cannot be read.
std::optional<QDate> dayOf(const QString& text);
// Calendar days from the event's day to the reference day; none without an event or a readable date.
std::optional<int> daysSince(const CowEvent* event, const QDateTime& refTime);

} // namespace EventDays
