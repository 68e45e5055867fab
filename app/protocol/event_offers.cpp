/*
 * Chooses the event categories an entry dialog offers. For one animal, eventOffer tests its class,
 * events, sex, state and age in a fixed order and the first match decides; a pregnant animal is
 * passed on to pregnantOffer, which goes by the days since insemination and may ask lateLactation
 * and hastaOldu. Bulk entry knows only the group, so it maps each group to a fixed list. The event
 * lists must be newest first, since the latest event is taken to be the first match.
 */
#include "event_offers.h"

#include "date_extensions.h"
#include "event_days.h"
#include "string_extensions.h"

namespace {

constexpr int openCow = 16;
constexpr int repeatBreeder = 17;
constexpr int lateLactationDays = 290;

using EventDays::daysSince;
using EventDays::latest;

std::optional<int> monthsSince(const QString& birth, const QDateTime& now) {
    const std::optional<QDate> born = EventDays::dayOf(birth);
    if (!born)
        return std::nullopt;
    return DateExtensions::dateDiff(QDateTime(*born, QTime(0, 0)), now, TimeSpan::month);
}

// An insemination whose date cannot be read counts as none.
QList<EventCat::Value> pregnantOffer(const QList<CowEvent>& events, const QDateTime& now) {
    const std::optional<int> days = daysSince(latest(events, EventCat::TY), now);
    if (!days)
        return {};
    const int d = *days;
    // The ranges exclude their lower end: day 150 falls through, 151 to 185 match here, 186 to 240
    // and 241 to 320 below.
    if (d > 150 && d <= 185)
        return EventCat::gebeEvents185gun();
    if (d > 185 && d <= 240)
        return EventCat::gebeEventsLater();
    if (d > 240 && d <= 320)
        return EventCat::calvingSoon();
    // Tested before the 10 to 100 day range so that it wins: inseminated 60 days ago and calved
    // 300 days ago gives the late lactation list.
    if (lateLactation(events, now))
        return EventCat::gecSagmalEvents();
    if (d >= 10 && d <= 100)
        return EventCat::tohumluEvents();
    return EventCat::gebeEvents150gun();
}

} // namespace

bool hastaOldu(const QList<CowEvent>& events) {
    const CowEvent* calving = latest(events, EventCat::DY);
    if (!calving)
        return false;
    const std::optional<QDateTime> calved = StringExtensions::toDate(calving->date);
    if (!calved)
        return false;
    // Every illness is checked, by full date and time: one later on the calving day counts, one at
    // the same moment does not.
    for (const CowEvent& event : events) {
        if (event.cat != EventCat::HG)
            continue;
        const std::optional<QDateTime> ill = StringExtensions::toDate(event.date);
        if (ill && *ill > *calved)
            return true;
    }
    return false;
}

bool lateLactation(const QList<CowEvent>& events, const QDateTime& now) {
    // An unreadable calving date counts no days, so only an illness after it could make it late, and
    // hastaOldu needs a readable date too.
    const std::optional<int> days = daysSince(latest(events, EventCat::DY), now);
    // Day 290 is not yet late, day 291 is.
    return days && (*days > lateLactationDays || hastaOldu(events));
}

QList<EventCat::Value> eventOffer(const OfferedAnimal& animal, const QDateTime& now) {
    if (animal.snf == 1)
        return EventCat::buzEvents();
    if (latest(animal.events, EventCat::BA))
        return EventCat::besiEvents();
    // An unreadable birth date counts as 6 months, which gives the list without BA.
    if (animal.gender == Gender::male)
        return EventCat::tosunEvents(monthsSince(animal.birth, now).value_or(6));
    // Stands before the pregnancy test, so an open state code outranks gebe.
    if (animal.res1 == openCow || animal.res1 == repeatBreeder || animal.res2 == openCow ||
        animal.res2 == repeatBreeder)
        return EventCat::openEvents(hastaOldu(animal.events));
    if (animal.gebe == 1)
        return pregnantOffer(animal.events, now);
    const std::optional<int> months = monthsSince(animal.birth, now);
    // From here on the age is required, even for a cow whose list does not depend on it.
    if (!months)
        return {};
    if (animal.snf == 4)
        return EventCat::duveEvents(*months);
    // Heifers have already returned, so a 30-month-old of class 4 never gets the cow list.
    if (animal.snf == 5 || *months >= 12)
        return EventCat::disiEvents();
    if (*months >= 7)
        return EventCat::duveEvents(*months);
    return EventCat::tosunEvents(*months);
}

QList<EventCat::Value> bulkEventOffer(EventCowSelect::Value group) {
    switch (group) {
    case EventCowSelect::all:
    case EventCowSelect::male:
    case EventCowSelect::calves:
    case EventCowSelect::besi:
        // The 6 is an age in months that selects the short list without BA; the 9 for heifers
        // below adds BA but not TY.
        return EventCat::tosunEvents(6);
    case EventCowSelect::female:
    case EventCowSelect::cows:
    case EventCowSelect::milking:
    case EventCowSelect::fresh:
        return EventCat::topluDisiEvents();
    case EventCowSelect::heifers:
        return EventCat::duveEvents(9);
    case EventCowSelect::pregnant:
        return EventCat::topluGebeEvents();
    case EventCowSelect::dry:
        return EventCat::kuruEvents();
    case EventCowSelect::open:
        return EventCat::openEvents(false);
    }
    return {};
}
