#pragma once

#include "fin_enums.h"
#include "fin_group.h"
#include "finance_records.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The finance page's rules: the shown list, the groups, due colours, the pay dialog's dates, the pie's
// titles and palette, and how amounts and categories read. Amounts add up as whole hundredths.
class FinRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Kept by the paid filter and the category, then sorted by the column (none keeps the given order);
    // equal keys keep their order either way.
    static QList<FinItem> shownList(const QList<FinItem>& items, FinPaidStat::Value paidFilter,
                                    const std::optional<QString>& category, FinSortColumn::Value column,
                                    bool ascending);
    // Groups by category in order of first appearance; an item without a category joins the "" group.
    static QList<FinGroup> groups(const QList<FinItem>& items);
    // The groups in the pie's order: as given, largest sum first, or smallest first.
    static QList<FinGroup> pieOrder(QList<FinGroup> groups, FinMapSort::Value order);
    static qint64 cents(double amount);
    // The sum of the open items (paid 0).
    static qint64 openCents(const QList<FinItem>& items);
    // Whether `listed` holds each of `sent` (items not yet saved), each listed item standing for one:
    // the same category, amount, days, notes and method as the service stores them. Tells whether a
    // write whose answer was lost was stored.
    static bool holdsAll(const QList<FinItem>& listed, const QList<FinItem>& sent);

    // Teal when paid; else red once the due day passed, orange within 6 days, grey beyond or without one.
    static QColor dueColor(const FinItem& item, QDate today);
    Q_INVOKABLE static QColor dueColor(const FinItem& item);
    // The pay dialog's day: today, or the due day when that is earlier (never before the first day).
    static QDate payStartDate(const FinItem& item, QDate today);
    // The earliest payment day: the transaction day; invalid when the item has none.
    static QDate payFirstDate(const FinItem& item);
    Q_INVOKABLE static QDateTime payStart(const FinItem& item);
    Q_INVOKABLE static QVariant payFirst(const FinItem& item);
    // The latest payment day: today.
    Q_INVOKABLE static QDateTime payLast();

    // "%25.0": the part of the total, one decimal; "%0.0" without a total.
    Q_INVOKABLE static QString shareTitle(double part, double total, const QString& localeName);
    // A negative or not-a-number total shows as 0.
    Q_INVOKABLE static double shownTotal(double total);
    // Amounts above 999 999 are drawn smaller.
    Q_INVOKABLE static int amountFontSize(double amount) { return amount > 999999.0 ? 14 : 16; }
    // Blue, red, green, orange, purple, lime, teal, amber, blue-grey: the slices repeat it.
    Q_INVOKABLE static QVariantList palette();
    Q_INVOKABLE static QColor paletteColor(int index);
    // The milk-sale categories are keys of the tables; every other category shows as stored.
    Q_INVOKABLE static QString categoryText(const QString& cat);
    // In the farm's currency, digits as the interface locale writes them.
    Q_INVOKABLE static QString money(double amount, const QString& localeName);
    // The item's transaction or payment day as the interface locale writes it; "" when unreadable.
    Q_INVOKABLE static QString dayText(const QString& date, const QString& localeName);
};
