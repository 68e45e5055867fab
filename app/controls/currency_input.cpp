/*
 * Turns money text into whole hundredths and back. An edit strips the new text to its digits,
 * reads them as one integer and formats that integer again, so separators are rebuilt after an
 * edit and never parsed. The overloads differ only in where the locale comes from and end in the
 * one taking a QLocale. The suggestion rules at the end share no state with this.
 */
#include "currency_input.h"

#include "localization.h"

#include <cmath>

namespace {

QString significantDigits(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    qsizetype first = 0;
    // Stops before the last digit, so "000" leaves "0"; without digits the signed bound is -1 and
    // the loop doesn't run.
    while (first < digits.size() - 1 && digits[first] == QLatin1Char('0'))
        ++first;
    return digits.mid(first);
}

bool isNegative(const QString& text) {
    return text.trimmed().startsWith(QLatin1Char('-'));
}

} // namespace

QString CurrencyInput::format(qint64 raw) {
    return format(raw, Localization::instance().formatLocale());
}

QString CurrencyInput::format(qint64 raw, const QLocale& locale) {
    // The magnitude as unsigned, so that the smallest 64-bit value has one too; no double on the way, so
    // all 15 digits stay exact.
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    const QString whole = QString::number(magnitude / quint64(scale));
    const QString group = locale.groupSeparator();
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A separator goes where the digits left are a multiple of three: in "1234" that is at i =
        // 1.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += group;
        grouped += whole[i];
    }
    const QString cents =
        QStringLiteral("%1").arg(magnitude % quint64(scale), decimalDigits, 10, QLatin1Char('0'));
    return (raw < 0 ? QStringLiteral("-") : QString()) + grouped + locale.decimalPoint() + cents;
}

QString CurrencyInput::textOf(double value, const QString& localeName) {
    return format(toRaw(value), QLocale(localeName));
}

qint64 CurrencyInput::toRawInt(const QString& text) {
    const QString digits = significantDigits(text);
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    // No digits at all and a number past the 64-bit range both end here.
    if (!ok)
        return 0;
    return isNegative(text) ? -value : value;
}

qint64 CurrencyInput::toRaw(double value) {
    // Rounds because a cast would truncate: 0.29 * 100 is slightly below 29 in a double and would
    // become 28.
    return qint64(std::llround(value * double(scale)));
}

QString CurrencyInput::edit(const QString& oldText, const QString& newText) {
    return edit(oldText, newText, Localization::instance().formatLocale());
}

QString CurrencyInput::edit(const QString& oldText, const QString& newText, const QString& localeName) {
    return edit(oldText, newText, QLocale(localeName));
}

QString CurrencyInput::edit(const QString& oldText, const QString& newText, const QLocale& locale) {
    // Typing 5 behind "0,00" gives "0,005", whose digits reduce to "5" and come back as "0,05".
    const QString digits = significantDigits(newText);
    if (digits.size() > maxDigits)
        return oldText;
    // Only a minus that was already there survives; typing one adds nothing.
    const bool negative = isNegative(oldText) && isNegative(newText);
    const qint64 raw = digits.isEmpty() ? 0 : digits.toLongLong();
    // Zero carries no sign, so "-0,05" cut to "-0,0" becomes "0,00" and the minus is lost for
    // later edits.
    return format(negative ? -raw : raw, locale);
}

QStringList AutoCompleteRules::matches(const QStringList& options, const QString& typed) {
    QStringList found;
    if (typed.isEmpty())
        return found;
    const QString prefix = typed.toLower();
    for (const QString& option : options)
        if (option.toLower().startsWith(prefix))
            found << option;
    return found;
}

int AutoCompleteRules::listHeight(int count) {
    return count > 5 ? 160 : 60 + 20 * count;
}
