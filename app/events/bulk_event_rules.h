#pragma once

// The rules of bulk event entry that need no service: which animals a group takes, how a weight text
// reads, what each animal sends for a category, and the order of the save's checks.

#include "event_cow_select.h"
#include "event_log_records.h"
#include "event_log_requests.h"
#include "event_records.h"

#include <QList>
#include <QString>
#include <optional>

namespace BulkEventRules {

inline constexpr int kMinWeight = 5;
inline constexpr int kMaxWeight = 2000;
inline constexpr int kEarliestDaysBack = 500;

bool inGroup(const EventCow& cow, EventCowSelect::Value group);

// A weight field's text read as the language writes numbers (NumberTexts::readDecimal) and truncated
// towards zero, an empty field as 0 and a figure beyond an int as the int's bound; nothing for a text that
// does not read as a number.
std::optional<int> parseWeight(const QString& text);

// KO and BA both take a weight: a value stays when the category moves between them.
bool sameValueKind(std::optional<EventCat::Value> from, std::optional<EventCat::Value> to);
// The info field means something for these categories only.
bool sendsInfo(EventCat::Value cat);
// The animal's `deger`: its own value, the treatment days for HG, else 0.
int degerOf(EventCat::Value cat, const EventCow& cow, int treatDays);

// What the save checks, given the group's selected animals; the translation key of the first failure.
struct SaveInput {
    std::optional<EventCat::Value> cat;
    QList<EventCow> selected;
    QString info;
    // A selected animal's weight field holds a text that does not read as a number.
    bool unreadableWeight = false;
};
std::optional<QString> saveRefusal(const SaveInput& input);

} // namespace BulkEventRules
