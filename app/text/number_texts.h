#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// How figures are written and read: in the interface language's format (tr 364.369,91, en 364,369.91),
// so that every number on a page reads alike. Texts sent to the service never come from here.
namespace NumberTexts {

// `decimals` digits after the separator, thousands grouped.
QString decimal(double value, int decimals, const QLocale& locale);
QString decimal(double value, int decimals);
// The shortest text that reads back as the value, with at least one decimal (1234 → "1.234,0").
QString shortest(double value, const QLocale& locale);
// The text of an edit box: no group separators, so that reading it back gives the value again ("12,5").
QString editable(double value, int decimals, const QLocale& locale);
// The shortest editable text of the value, ungrouped and without a forced decimal ("12,5", "12").
QString plain(double value, const QLocale& locale);
QString plain(double value);
// A typed decimal number as the locale writes it: an optional sign, the whole part ungrouped or grouped in
// threes by the locale's group separator, then the locale's decimal separator and digits. Nothing else
// reads, so that a text is never taken for another value: "1.000" is 1000 in Turkish and 1 in English,
// "1.00" does not read in Turkish, "1,00" not in English.
std::optional<double> readDecimal(const QString& text, const QLocale& locale);
std::optional<double> readDecimal(const QString& text);
// How a currency code is written beside an amount or in a label: TRY as TL, any other code as it is.
QString currencyText(const QString& currency);
// An amount first, then the currency as currencyText writes it: "1.234,50 TL".
QString money(double amount, const QString& currency, const QLocale& locale);

} // namespace NumberTexts

// The same for QML. Each takes the locale name, so a binding written as Num.decimal(x, 1, Loc.localeName)
// follows a language change.
class NumberTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Num)
    QML_SINGLETON

public:
    explicit NumberTextsQml(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString decimal(double value, int decimals, const QString& localeName);
    Q_INVOKABLE static QString shortest(double value, const QString& localeName);
    Q_INVOKABLE static QString editable(double value, int decimals, const QString& localeName);
    // A whole number with its thousands grouped.
    Q_INVOKABLE static QString whole(double value, const QString& localeName);
    // The typed number, or NaN when the text does not read as one.
    Q_INVOKABLE static double read(const QString& text, const QString& localeName);
};
