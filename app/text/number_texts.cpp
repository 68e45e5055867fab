/*
 * Writes numbers in a locale's form and reads typed ones back. The fixed-decimal forms, money
 * included, pass through decimal, which removes a negative zero; editable and plain also leave out
 * group separators. readDecimal accepts one strict shape and gives nothing for other input. The
 * QML wrappers build the locale from its name and turn an absent reading into NaN.
 */
#include "number_texts.h"

#include "localization.h"

#include <cmath>
#include <limits>

namespace NumberTexts {

namespace {

// -0.04 with one decimal would read "-0,0".
double withoutNegativeZero(double value, int decimals) {
    // With one decimal, -0.04 scales to -0.4 and rounds to zero, so 0.0 is written; -0.06 rounds
    // to -1 and keeps its value.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) == 0 ? 0.0 : value;
}

QLocale ungrouped(QLocale locale) {
    // Works on a copy of the locale and keeps its other number options.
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
    // Infinity and NaN have no decimals to complete, so they leave before the steps below.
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
    // Unlike shortest, a whole value stays without decimals: 5 gives "5".
    return ungrouped(locale).toString(value, 'f', QLocale::FloatingPointShortest);
}

QString plain(double value) {
    return plain(value, Localization::instance().formatLocale());
}

// In a Turkish locale "1.234,5" is collected as "1234.5", while "1.23" is refused because its
// group has two digits.
std::optional<double> readDecimal(const QString& text, const QLocale& locale) {
    const QString t = text.trimmed();
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // Rewritten in the C form (sign, digits, one point) as it is checked: QString::toDouble would also
    // take exponents and "inf".
    QString plain;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        plain += t[i++];
    const auto digits = [&t, &i, &plain] {
        const qsizetype from = i;
        while (i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9')
            plain += t[i++];
        return i - from;
    };
    // The whole part: ungrouped, or a group of one to three digits followed by groups of exactly three.
    const qsizetype lead = digits();
    if (!group.isEmpty() && t.mid(i).startsWith(group)) {
        if (lead < 1 || lead > 3)
            return std::nullopt;
        while (t.mid(i).startsWith(group)) {
            // The separator is skipped without being copied, so only digits reach the C form.
            i += group.size();
            if (digits() != 3)
                return std::nullopt;
        }
    }
    qsizetype fraction = 0;
    if (t.mid(i).startsWith(point)) {
        i += point.size();
        plain += u'.';
        fraction = digits();
    }
    // Left-over characters, as in "12 kg", refuse the text, and so does a sign or point without a
    // digit. ",5" passes with no whole part and one fraction digit.
    if (i != t.size() || lead + fraction == 0)
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // A very long run of digits has the right shape but can exceed the range of double.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> readDecimal(const QString& text) {
    return readDecimal(text, Localization::instance().formatLocale());
}

QString currencyText(const QString& currency) {
    return currency == QLatin1String("TRY") ? QStringLiteral("TL") : currency;
}

QString money(double amount, const QString& currency, const QLocale& locale) {
    // The no-break space keeps the amount and its currency on one line.
    return decimal(amount, 2, locale) + QChar(0x00A0) + currencyText(currency);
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
    // Rounding first sends halves away from zero, so 2.5 gives 3 whatever tie rule the formatting
    // applies.
    return NumberTexts::decimal(std::round(value), 0, QLocale(localeName));
}

double NumberTextsQml::read(const QString& text, const QString& localeName) {
    // NaN compares unequal even to itself, so callers have to test for it with isNaN.
    return NumberTexts::readDecimal(text, QLocale(localeName)).value_or(std::numeric_limits<double>::quiet_NaN());
}
