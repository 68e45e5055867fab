#include "milk_entry_rules.h"

#include "localization.h"
#include "number_texts.h"

#include <QLocale>
#include <cmath>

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
    bool ok = false;
    const int value = QLocale::c().toInt(text.trimmed(), &ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

double quantityOrZero(const QString& text) {
    return NumberTexts::readDecimal(text).value_or(0.0);
}

QString oneDecimal(double litres) {
    // -0.04 would read "-0.0".
    const double rounded = std::round(litres * 10) / 10;
    return NumberTexts::editable(rounded == 0 ? 0.0 : rounded, 1, Localization::instance().formatLocale());
}

QString plainDecimal(double litres) {
    QLocale locale = Localization::instance().formatLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return NumberTexts::shortest(litres, locale);
}

QString milkedMark(const QString& text) {
    const std::optional<double> milked = quantity(text);
    if (!milked || *milked <= 0)
        return kRequired;
    return *milked > kMaxDairyLitres ? translated("Addmilk_maxerr") : QString();
}

QString quantityMark(const QString& text) {
    if (quantity(text))
        return {};
    return quantityOrZero(text) < 0 ? translated("Addmilk_not0less") : translated("Addmilk_numerr");
}

QString cowsMark(const QString& text, bool emptyAllowed) {
    if (emptyAllowed && text.trimmed().isEmpty())
        return {};
    return cowCount(text) ? QString() : translated("Addmilk_sagmalerr");
}

QString leftMark(double wholesale) {
    return std::round(wholesale * 10) < 0 ? kNegativeLeft : QString();
}

QString incomeMark(double income) {
    return income > kMaxIncome ? translated("Addmilk_incomeerr") : QString();
}

double income(double litres, double price) {
    return std::round(litres * price * 100) / 100;
}

} // namespace MilkEntryRules
