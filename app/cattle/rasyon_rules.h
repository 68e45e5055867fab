#pragma once

#include "ration_records.h"

#include <QColor>
#include <QDate>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The ration pick list's rules: how a saved ration suits an animal, when the kept catalogue and stock are
// still good, and the texts of a ration card. QML only lays them out.
class RasyonRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The kept catalogue serves for this many calendar days after the day it was fetched.
    static constexpr int kCatalogueDays = 3;

    using QObject::QObject;

    // Another type (or none) is degil; otherwise the target weight (1 without one) over the animal's
    // weight: uygun strictly between 0.9 and 1.18, mumkun else (a weight of 0 included).
    static RasyonSelectable::Value verdict(const SavedRasyon& rasyon, int kilo, RasyonType::Value rasType);

    Q_INVOKABLE static QColor verdictColor(int verdict);
    Q_INVOKABLE static QString verdictIcon(int verdict);
    // The picture of a ration type (a RasyonType value), "" for none.
    Q_INVOKABLE static QString typeIcon(int rasType);
    // The verdict's translation key.
    Q_INVOKABLE static QString verdictKey(int verdict);

    // The kept catalogue text when it may serve today in `language`: fetched 0 to kCatalogueDays calendar
    // days ago in the same language, and readable with at least one feed.
    static std::optional<QList<YemItem>> keptCatalogue(const QString& text, const QString& storedDay,
                                                       const QString& storedLanguage, QDate today,
                                                       const QString& language);
    // The kept catalogue text in `language` whatever its age: what serves when the download fails.
    static std::optional<QList<YemItem>>
    keptCatalogueOfAnyAge(const QString& text, const QString& storedLanguage, const QString& language);
    // The kept stock is fetched again on every calendar day but the one it was fetched on.
    static bool stockIsCurrent(const QString& storedDay, QDate today);
    // The form in which the fetch days are kept.
    static QString dayText(QDate day) { return day.toString(Qt::ISODate); }

    // "2.5 kg", and with more than one animal "2.5 kg x3 = 7.5 kg", in the locale's decimals.
    static QString feedAmountText(double mik, int count, const QLocale& locale);
    // A ration's cost as every page writes money (SummaryRules::money).
    static QString money(double amount, const QString& currency, const QLocale& locale);
};
