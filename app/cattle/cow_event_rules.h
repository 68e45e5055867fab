#pragma once

#include "event_records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// What the event entry dialog holds and checks, and the event it builds. Calving scores and semen types
// are kept as their values and travel as their codes, both ways.
namespace CowEventRules {

inline constexpr int kDefaultTreatDays = 7;
inline constexpr int kMinWeight = 5;
inline constexpr int kGestSpan = 7;
inline constexpr int kEarlyCalvingDays = 239;

struct Values {
    std::optional<EventCat::Value> cat;
    QDateTime date;
    QString info; // the sire, diagnosis, vaccine or weight by category
    QString note;
    bool pregPositive = true;
    bool stillMilking = false;
    int treatDays = kDefaultTreatDays;
    DogumScore::Value calvingScore = DogumScore::normal;
    SemenType::Value inseminationType = SemenType::suni;
    int gestDays = 0;

    bool operator==(const Values&) const = default;
};

// The text read as a whole number; 0 when it is not one ("450,5", "450.5", "").
int wholeNumber(const QString& text);
// The key of the first check the values fail, in the dialog's order; none when they pass.
std::optional<QString> refusal(const Values& values);
// Calendar days from the latest stored insemination to a calving dated `values.date`, when they are 1 to
// 239 (a calving that early does not fit the insemination); none otherwise or for another category.
std::optional<int> earlyCalvingDays(const Values& values, const QList<CowEvent>& events);
// The earliest date the dialog allows, at the start of its day: five years before opening, or the birth
// plus the months the category needs; never after the day of opening.
QDateTime minEventDate(const std::optional<QString>& birth, std::optional<EventCat::Value> cat,
                       const QDateTime& openedAt);
// The stored value of the category.
int degerOf(const Values& values);
// The finished event (id 0 for a new one).
CowEvent build(const Values& values, qint64 id, qint64 hid);
// An edited event's values; an unreadable date gives `fallbackDate`, a gestation below 1 the animal's.
Values fromEvent(const CowEvent& event, int gest, const QDateTime& fallbackDate);

} // namespace CowEventRules
