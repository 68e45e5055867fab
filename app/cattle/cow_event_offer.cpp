/*
 * Picks the categories for an animal by testing its conditions in a fixed order and returning at
 * the first that fits. The order matters: snf 1, fattening and non-female animals are settled
 * first, open cows come before pregnant ones, and age decides among the rest. For a pregnant
 * animal, the days since the latest insemination choose the list.
 */
#include "cow_event_offer.h"

#include "date_extensions.h"
#include "event_days.h"
#include "event_offers.h"

namespace {

constexpr int openCow = 16;
constexpr int repeatBreeder = 17;
constexpr int lateLactationDays = 290;

std::optional<int> monthsSince(const std::optional<QString>& birth, const QDateTime& now) {
    if (!birth)
        return std::nullopt;
    const std::optional<QDate> born = EventDays::dayOf(*birth);
    if (!born)
        return std::nullopt;
    return DateExtensions::dateDiff(QDateTime(*born, QTime(0, 0)), now, TimeSpan::month);
}

// Long since the latest calving, or ill after it; an unreadable calving date is no calving.
bool lateInLactation(const QList<CowEvent>& events, const QDateTime& now) {
    const std::optional<int> days = EventDays::daysSince(EventDays::latest(events, EventCat::DY), now);
    return days && (*days > lateLactationDays || hastaOldu(events));
}

QList<EventCat::Value> pregnantOffer(const QList<CowEvent>& events, const QDateTime& now) {
    const std::optional<int> days = EventDays::daysSince(EventDays::latest(events, EventCat::TY), now);
    if (!days)
        return {};
    const int a = *days;
    // Each band excludes its lower bound and includes its upper one: 185 days falls in the first,
    // 186 in the second. Up to 150 days and beyond 320 the later tests decide.
    if (a > 150 && a <= 185)
        return EventCat::gebeEvents185gun();
    if (a > 185 && a <= 240)
        return EventCat::gebeEventsLater();
    if (a > 240 && a <= 320)
        return EventCat::calvingSoon();
    // Tested before the 10 to 100 day band, so a cow inseminated 60 days ago that calved 300 days
    // ago gets the late lactation list.
    if (lateInLactation(events, now))
        return EventCat::gecSagmalEvents();
    if (a >= 10 && a <= 100)
        return EventCat::tohumluEvents();
    return EventCat::gebeEvents150gun();
}

} // namespace

QList<EventCat::Value> createEventList(const CowFacts& facts, const QDateTime& now) {
    if (!facts.row)
        return {};
    const ListCow& row = *facts.row;
    if (row.snf == 1)
        return EventCat::buzEvents();
    if (facts.isBesi)
        return EventCat::besiEvents();
    // An unknown age counts as 6 months here, so these animals still get a list.
    if (facts.detay.gender != Gender::female)
        return EventCat::tosunEvents(monthsSince(facts.detay.birth, now).value_or(6));
    // Either code in either field is enough, and it wins over a gebe of 1.
    if (row.res1 == openCow || row.res1 == repeatBreeder || row.res2 == openCow || row.res2 == repeatBreeder)
        return EventCat::openEvents(hastaOldu(facts.events));
    if (row.gebe == 1)
        return pregnantOffer(facts.events, now);
    const std::optional<int> months = monthsSince(facts.detay.birth, now);
    if (!months)
        return {};
    if (row.snf == 4)
        return EventCat::duveEvents(*months);
    if (row.snf == 5 || *months > 11)
        return EventCat::disiEvents();
    // Only ages up to 11 months get here: 6 takes this list, 7 to 11 the one below.
    if (*months <= 6)
        return EventCat::tosunEvents(*months);
    return EventCat::duveEvents(*months);
}
