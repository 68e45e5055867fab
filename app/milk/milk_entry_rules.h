#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// How the milk entry dialog and the in-place editor read what is typed: a quantity is a decimal number
// as the language writes it ("12", "12,5" or "1.000,5" in Turkish) of at least 0, a cow count a whole
// number, written the same way, from 0 to kMaxCows. Anything else does not read, is marked at its field and keeps the save back, so
// that what is shown is what is saved.
namespace MilkEntryRules {

inline const QString kRequired = QStringLiteral("Zorunlu alan");
inline const QString kNegativeLeft = QStringLiteral("Kalan Süt 0 dan küçük olamaz");
inline const QString kRowsFailed = QStringLiteral("Eksik veya hatalı alanlar var");

// Litres of one whole-dairy milking that no dairy reaches; the service refuses more as well.
inline constexpr double kMaxDairyLitres = 1'000'000;
// Milking cows of one milking; the service refuses more as well.
inline constexpr int kMaxCows = 10'000;
// The largest finance item, which each milk sale's income becomes.
inline constexpr double kMaxIncome = 1'000'000'000;

std::optional<double> quantity(const QString& text);
std::optional<int> cowCount(const QString& text);
// The number, or 0 when it does not read.
double quantityOrZero(const QString& text);
// The text shown for litres: one decimal, the language's separator ("37,5", "-2,0" in Turkish).
QString oneDecimal(double litres);
// The plain decimal text of an amount, keeping one decimal for a whole one (120 → "120,0" in Turkish).
QString plainDecimal(double litres);

// The mark of a milked field: empty when the text reads above 0 and at most kMaxDairyLitres.
QString milkedMark(const QString& text);
// The mark of an unused, calves or retail field: empty when the text reads at 0 or more.
QString quantityMark(const QString& text);
// The mark of a cow count, which names the ceiling past it; `emptyAllowed` for the editor, where an empty box keeps the record's count.
QString cowsMark(const QString& text, bool emptyAllowed = false);
// The mark of a computed wholesale amount: empty unless it is below 0.
QString leftMark(double wholesale);

// The mark of one milking's sale income: empty unless it is past kMaxIncome.
QString incomeMark(double income);

// Litres × price per litre, in hundredths of the currency.
double income(double litres, double price);

} // namespace MilkEntryRules
