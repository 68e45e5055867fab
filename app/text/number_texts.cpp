#include "number_texts.h"

#include "localization.h"

#include <cmath>
#include <limits>

namespace NumberTexts {

namespace {

// -0.04 with one decimal would read "-0,0".
double withoutNegativeZero(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) == 0 ? 0.0 : value;
}

QLocale ungrouped(QLocale locale) {
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

QString decimal(double value, int decimals, const QLocale& locale) {
    return locale.toString(withoutNegativeZero(value, decimals), 'f', decimals);
}

QString decimal(double value, int decimals) {
    return decimal(value, decimals, Localization::instance().formatLocale());
}

QString shortest(double value, const QLocale& locale) {
    if (!std::isfinite(value))
        return locale.toString(value);
    // Shortest 'f' form never switches to an exponent, and a whole value keeps one decimal.
    QString text = locale.toString(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(locale.decimalPoint()))
        text = locale.toString(value, 'f', 1);
    return text;
}

QString editable(double value, int decimals, const QLocale& locale) {
    return decimal(value, decimals, ungrouped(locale));
}

QString plain(double value, const QLocale& locale) {
    return ungrouped(locale).toString(value, 'f', QLocale::FloatingPointShortest);
}

QString plain(double value) {
    return plain(value, Localization::instance().formatLocale());
}

std::optional<double> readDecimal(const QString& text, const QLocale& locale) {
    QString t = text.trimmed();
    const QString point = locale.decimalPoint();
    if (point != QLatin1String("."))
        t.replace(point, QStringLiteral("."));
    // Only a sign, digits and one point: QString::toDouble would also take exponents and "inf".
    int points = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.'))
            ++points;
        else if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == u'-' || c == u'+')))
            return std::nullopt;
    }
    if (points > 1)
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> readDecimal(const QString& text) {
    return readDecimal(text, Localization::instance().formatLocale());
}

QString money(double amount, const QString& currency, const QLocale& locale) {
    const QString unit = currency == QLatin1String("TRY") ? QStringLiteral("TL") : currency;
    return decimal(amount, 2, locale) + QChar(0x00A0) + unit;
}

} // namespace NumberTexts

QString NumberTextsQml::decimal(double value, int decimals, const QString& localeName) {
    return NumberTexts::decimal(value, decimals, QLocale(localeName));
}

QString NumberTextsQml::shortest(double value, const QString& localeName) {
    return NumberTexts::shortest(value, QLocale(localeName));
}

QString NumberTextsQml::editable(double value, int decimals, const QString& localeName) {
    return NumberTexts::editable(value, decimals, QLocale(localeName));
}

QString NumberTextsQml::whole(double value, const QString& localeName) {
    return NumberTexts::decimal(std::round(value), 0, QLocale(localeName));
}

double NumberTextsQml::read(const QString& text, const QString& localeName) {
    return NumberTexts::readDecimal(text, QLocale(localeName)).value_or(std::numeric_limits<double>::quiet_NaN());
}
