/*
 * Reads typed milk amounts and cow counts as numbers and gives each field its mark, where an empty
 * text means the field passes. The mark functions build on the readers, and the readers on
 * NumberTexts::readDecimal, so a field is judged by the same number that is read from it. No state
 * is kept between calls.
 */
#include "milk_entry_rules.h"

#include "localization.h"
#include "number_texts.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace MilkEntryRules {

namespace {

QString translated(const char* key) {
    return Localization::instance().translate(QString::fromLatin1(key));
}

} // namespace

std::optional<double> quantity(const QString& text) {
    // As the language writes it: "12,5" and "1.000,5" in Turkish, "12.5" and "1,000.5" in English.
    const std::optional<double> value = NumberTexts::readDecimal(text);
    if (!value || *value < 0)
        return std::nullopt;
    return value;
}

std::optional<int> cowCount(const QString& text) {
    // As the language writes it: "1.000" is a thousand cows in Turkish, "1,000" in English.
    const std::optional<double> value = NumberTexts::readDecimal(text);
    // The range test has to come before the cast, since converting a double too large for int is
    // undefined.
    if (!value || *value < 0 || *value != std::floor(*value) || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

double quantityOrZero(const QString& text) {
    return NumberTexts::readDecimal(text).value_or(0.0);
}

QString oneDecimal(double litres) {
    // -0.04 would read "-0.0".
    const double rounded = std::round(litres * 10) / 10;
    // Negative zero compares equal to 0, so this swaps it for a plain 0.0.
    return NumberTexts::editable(rounded == 0 ? 0.0 : rounded, 1, Localization::instance().formatLocale());
}

QString plainDecimal(double litres) {
    QLocale locale = Localization::instance().formatLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return NumberTexts::shortest(litres, locale);
}

QString milkedMark(const QString& text) {
    const std::optional<double> milked = quantity(text);
    // Zero gets the same mark as an empty or unreadable text.
    if (!milked || *milked <= 0)
        return kRequired;
    return *milked > kMaxDairyLitres ? translated("Addmilk_maxerr") : QString();
}

QString quantityMark(const QString& text) {
    if (quantity(text))
        return {};
    // A readable negative such as "-3" gets the first text; an unreadable one counts as 0 and gets
    // the second.
    return quantityOrZero(text) < 0 ? translated("Addmilk_not0less") : translated("Addmilk_numerr");
}

QString cowsMark(const QString& text, bool emptyAllowed) {
    if (emptyAllowed && text.trimmed().isEmpty())
        return {};
    const std::optional<int> count = cowCount(text);
    if (!count)
        return translated("Addmilk_sagmalerr");
    if (*count > kMaxCows)
        return Localization::instance().fill(
            translated("Addmilk_sagmalmax"),
            {NumberTexts::decimal(kMaxCows, 0, Localization::instance().formatLocale())});
    return {};
}

QString leftMark(double wholesale) {
    // Judged in rounded tenths, as oneDecimal shows it: -0.04 passes, -0.06 is marked.
    return std::round(wholesale * 10) < 0 ? kNegativeLeft : QString();
}

QString incomeMark(double income) {
    return income > kMaxIncome ? translated("Addmilk_incomeerr") : QString();
}

double income(double litres, double price) {
    return std::round(litres * price * 100) / 100;
}

} // namespace MilkEntryRules
