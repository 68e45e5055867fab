#pragma once

#include "milk_records.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// The figures of the per-cow lists' lines, worked out from the records a line shows.
namespace CowMilkFigures {

struct DayFigures {
    double total = 0;
    int cowCount = 0; // distinct animals
    double cowMean = 0;
    bool operator==(const DayFigures&) const = default;
};
struct CowFigures {
    double total = 0;
    double dayMean = 0; // over the distinct dated days; 0 when no record carries a day
    bool operator==(const CowFigures&) const = default;
};

// Of the records at `places` in `store`.
DayFigures ofDay(const CowMilkStore& store, const QList<qint32>& places);
CowFigures ofCow(const CowMilkStore& store, const QList<qint32>& places);
DayFigures ofDay(const QList<BireyMilk>& records);
CowFigures ofCow(const QList<BireyMilk>& records);

// A figure against its reference: red below `lowPercent` of it, green above `highPercent`, dark grey
// between, both bounds included.
QColor band(double figure, double reference, int lowPercent, int highPercent);
inline QColor dayBand(double figure, double reference) {
    return band(figure, reference, 92, 108);
}
inline QColor cowBand(double total, double expectedTotal) {
    return band(total, expectedTotal, 90, 110);
}

// The indexes into `places` of their records by ear tag, character code by character code; equal tags
// keep their order.
QList<int> byEarTag(const CowMilkStore& store, const QList<qint32>& places);
QList<int> byEarTag(const QList<BireyMilk>& records);

// What a record line's editor sends: the edited record, none when nothing changed. An amount text that
// is no number keeps the record's amount.
std::optional<BireyMilk> edited(const BireyMilk& record, const QString& amountText, MilkTime::Value time,
                                const QString& day);
// The most one cow gives at one milking, as the service takes it.
inline constexpr double kMaxCowLitres = 100;
// Why the editor's amount text cannot be sent, as a translation key; empty when it can: empty (the
// record's amount stays) or a number above 0 and at most kMaxCowLitres.
QString amountRefusal(const QString& amountText);
inline bool amountAccepted(const QString& amountText) {
    return amountRefusal(amountText).isEmpty();
}
// The amount of a typed text as the language writes it; none when it is no number of at least 0.
std::optional<double> amountOf(const QString& amountText);

} // namespace CowMilkFigures
