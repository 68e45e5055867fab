#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The rules of the money field: an amount is a count of hundredths, shown with the separators of the
// interface language ("1.234,56" in Turkish, "1,234.56" in English), as every other amount on the page.
// Only digits are typed, so either separator typed changes nothing; a leading minus of an amount that came
// in negative is kept while its digits are edited. The forms without a locale name use the language's.
class CurrencyInput : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int decimalDigits = 2;
    static constexpr qint64 scale = 100;
    // 15 digits of hundredths stay exact in a double.
    static constexpr int maxDigits = 15;

    explicit CurrencyInput(QObject* parent = nullptr) : QObject(parent) {}

    // 123456 → "1.234,56"; -5 → "-0,05" (Turkish).
    static QString format(qint64 raw);
    static QString format(qint64 raw, const QLocale& locale);
    // The digits of the text read as hundredths (a leading minus makes it negative); 0 without digits.
    Q_INVOKABLE static qint64 toRawInt(const QString& text);
    // Currency units → hundredths, halves away from zero.
    Q_INVOKABLE static qint64 toRaw(double value);
    Q_INVOKABLE static double toDouble(qint64 raw) { return double(raw) / double(scale); }
    static QString textOf(double value) { return format(toRaw(value)); }
    Q_INVOKABLE static QString textOf(double value, const QString& localeName);
    Q_INVOKABLE static double valueOf(const QString& text) { return toDouble(toRawInt(text)); }
    // The text the field keeps after an edit turned `oldText` into `newText`: the new digits formatted,
    // "0,00" without digits, the old text when the edit would pass maxDigits.
    static QString edit(const QString& oldText, const QString& newText);
    static QString edit(const QString& oldText, const QString& newText, const QLocale& locale);
    Q_INVOKABLE static QString edit(const QString& oldText, const QString& newText, const QString& localeName);
};

// The suggestions of the category field.
class AutoCompleteRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AutoCompleteRules(QObject* parent = nullptr) : QObject(parent) {}

    // The options that begin with `typed`, ignoring case, in their own order; none for an empty text.
    Q_INVOKABLE static QStringList matches(const QStringList& options, const QString& typed);
    // Height of the suggestion list for n options: 60 + 20 per option up to 5, then 160.
    Q_INVOKABLE static int listHeight(int count);
};
