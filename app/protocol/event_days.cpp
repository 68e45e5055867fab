/*
 * Finds an animal's latest event of a category and counts the calendar days since it, passing a
 * missing event or unreadable date on as an empty result.
 */
#include "event_days.h"

#include "string_extensions.h"

namespace EventDays {

const CowEvent* latest(const QList<CowEvent>& events, EventCat::Value cat) {
    for (const CowEvent& event : events) {
        if (event.cat == cat)
            return &event;
    }
    return nullptr;
}

std::optional<QDate> dayOf(const QString& text) {
    const std::optional<QDateTime> moment = StringExtensions::toDate(text);
    if (!moment || !moment->isValid())
        return std::nullopt;
    return moment->date();
}

std::optional<int> daysSince(const CowEvent* event, const QDateTime& refTime) {
    if (!event)
        return std::nullopt;
    const std::optional<QDate> day = dayOf(event->date);
    if (!day)
        return std::nullopt;
    // Only the dates count: 23:50 to 00:10 the next day is 1, and an event after the reference day
    // gives a negative number.
    return int(day->daysTo(refTime.date()));
}

} // namespace EventDays
