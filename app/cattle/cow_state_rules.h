#pragma once

#include "cow_detail_records.h"
#include "cow_list_records.h"
#include "event_records.h"
#include "ration_records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// What the state texts and the figures of the detail pane read of the shown animal. The controller fills
// it from its own state; tables of cases fill it by hand.
struct CowFacts {
    std::optional<ListCow> row;
    CowDetay detay;
    QList<CowEvent> events; // newest first
    bool isBesi = false;
    QDateTime refTime;
};

// The user's settings these rules read.
struct CowRuleSettings {
    static constexpr int kDefaultDryCowDays = 60;
    int dryCowDays = kDefaultDryCowDays;            // "user_drycow_days"
    QString units = QStringLiteral("birim_metric"); // "user_units"

    // The stored values, with the defaults where none is stored.
    static CowRuleSettings stored();
};

// The state cards and their texts. Day counts are calendar days between the event's day and the day of
// the reference time.
namespace CowStateRules {

// The card of a state code; none for 0 and codes without an icon.
std::optional<CowStateData> stateCard(const CowFacts& facts, int code, const CowRuleSettings& settings);
// The translated title; code 12 ends with the weight text.
QString stateTitle(int code, const QString& weightText);
// The explanation of a code; none where the code has none.
std::optional<QString> bilgiText(const CowFacts& facts, int code, const CowRuleSettings& settings);

QString gebelikBilgi(const CowFacts& facts);
QString kizginGebeBilgi(const CowFacts& facts);
QString repeatBreederBilgi(const CowFacts& facts);
QString sagmalBilgi(const CowFacts& facts, int dryCowDays);

} // namespace CowStateRules

// The weight series, the weight text and the ration input.
namespace CowFigures {

// An entered-fattening event is among the events.
bool hasBesi(const QList<CowEvent>& events);
// Whether the weight series is shown: in fattening, male, or a female that is young or recently weighed.
bool showsKiloSeries(const CowFacts& facts);
// Whether the animal gets the calves and milk sections.
bool getsCalvesAndMilk(const CowFacts& facts);
// The latest weighing, "450 Kg", or in pounds for "birim_imperial"; 0 without one.
QString weightText(const QList<CowEvent>& events, const QString& units);
CowInfoRasyon rasyonInfo(const CowFacts& facts);

// Months from birth to the reference time (calendar months, days ignored); none without a birth date.
std::optional<int> ageInMonths(const CowFacts& facts);

int inekKiloTahmin(const QString& breed, int months);
int duveKiloTahmin(const QString& breed);
int inekSutVerim(const QString& breed);
double sutYagOran(const QString& breed);

} // namespace CowFigures
