/*
 * Decides which animals belong to a group, how a weight text is read, which value and info go out
 * with a category, and whether an entry may be saved. The functions hold no state; refusals are
 * returned as text keys that the caller translates.
 */
#include "bulk_event_rules.h"

#include "number_texts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BulkEventRules {

bool inGroup(const EventCow& cow, EventCowSelect::Value group) {
    switch (group) {
    case EventCowSelect::all:
        return true;
    case EventCowSelect::male:
        return cow.gender == 1;
    case EventCowSelect::female:
        return cow.gender == 0;
    case EventCowSelect::cows:
        return cow.snf == 5;
    case EventCowSelect::heifers:
        return cow.snf == 4;
    case EventCowSelect::calves:
        return cow.snf == 1;
    case EventCowSelect::pregnant:
        return cow.gebe == 1;
    case EventCowSelect::milking:
        return cow.sagmal == 1;
    case EventCowSelect::dry:
        return cow.kuru == 1;
    case EventCowSelect::fresh:
        return cow.fresh == 1;
    case EventCowSelect::open:
        // The service sends this flag the other way round.
        return cow.open == 0;
    case EventCowSelect::besi:
        return cow.besi == 1;
    }
    return false;
}

// A blank field is 0, a text that does not read is nullopt, and a fraction is cut toward zero:
// 450.9 gives 450, while 3000000000 is held at 2147483647.
std::optional<int> parseWeight(const QString& text) {
    if (text.trimmed().isEmpty())
        return 0;
    const std::optional<double> value = NumberTexts::readDecimal(text);
    if (!value)
        return std::nullopt;
    // Past an int it is still a figure, which the weight check refuses as one.
    return int(std::clamp(std::trunc(*value), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

// Moving between KO and BA keeps the values; going from no category to KO counts as a change.
bool sameValueKind(std::optional<EventCat::Value> from, std::optional<EventCat::Value> to) {
    const auto weight = [](std::optional<EventCat::Value> c) {
        return c == EventCat::KO || c == EventCat::BA;
    };
    return from == to || (weight(from) && weight(to));
}

bool sendsInfo(EventCat::Value cat) {
    return cat == EventCat::TY || cat == EventCat::HG || cat == EventCat::AY;
}

// HG sends the same number of days for all animals; categories not listed send 0 whatever evtDeger
// holds.
int degerOf(EventCat::Value cat, const EventCow& cow, int treatDays) {
    switch (cat) {
    case EventCat::DY:
    case EventCat::TY:
    case EventCat::GK:
    case EventCat::AB:
    case EventCat::KO:
    case EventCat::BA:
        return cow.evtDeger;
    case EventCat::HG:
        return treatDays;
    default:
        return 0;
    }
}

// The first failing check names the refusal, so the order decides which message is shown when
// several things are missing.
std::optional<QString> saveRefusal(const SaveInput& input) {
    if (!input.cat)
        return QStringLiteral("AddCowEvt_durumsec");
    const EventCat::Value cat = *input.cat;
    if (input.selected.isEmpty())
        return QStringLiteral("EventBulk_hayvanerr");
    const bool noInfo = input.info.trimmed().isEmpty();
    if (cat == EventCat::HG && noInfo)
        return QStringLiteral("AddCowEvt_sickerr");
    if (cat == EventCat::KO || cat == EventCat::BA) {
        // Tested before the range, because evtDeger still holds the earlier figure, which could
        // pass.
        if (input.unreadableWeight)
            return QStringLiteral("shared_sayiokunmaz");
        for (const EventCow& cow : input.selected)
            if (cow.evtDeger < kMinWeight || cow.evtDeger > kMaxWeight)
                return QStringLiteral("EventBulk_kiloerr");
    }
    if (cat == EventCat::AY && noInfo)
        return QStringLiteral("AddCowEvt_asierr");
    if (cat == EventCat::TY && noInfo)
        return QStringLiteral("AddCowEvt_sireerr");
    return std::nullopt;
}

} // namespace BulkEventRules
