#include "cow_milk_figures.h"

#include "milk_entry_rules.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace CowMilkFigures {

namespace {

double sumOf(const QList<BireyMilk>& records) {
    double total = 0;
    for (const BireyMilk& record : records)
        total += record.milk.value_or(0);
    return total;
}

} // namespace

DayFigures ofDay(const QList<BireyMilk>& records) {
    DayFigures figures;
    figures.total = sumOf(records);
    QSet<qint64> cows;
    for (const BireyMilk& record : records)
        cows.insert(record.hid);
    figures.cowCount = int(cows.size());
    figures.cowMean = figures.cowCount > 0 ? figures.total / figures.cowCount : 0.0;
    return figures;
}

CowFigures ofCow(const QList<BireyMilk>& records) {
    CowFigures figures;
    figures.total = sumOf(records);
    QSet<QString> days;
    for (const BireyMilk& record : records) {
        if (record.mdate && !record.mdate->isEmpty())
            days.insert(*record.mdate);
    }
    figures.dayMean = days.isEmpty() ? 0.0 : figures.total / double(days.size());
    return figures;
}

QColor band(double figure, double reference, int lowPercent, int highPercent) {
    // In whole percent of the reference, so that a figure on a bound is not moved off it by rounding.
    if (figure * 100 < reference * lowPercent)
        return QColor::fromRgba(0xFFF44336);
    if (figure * 100 > reference * highPercent)
        return QColor::fromRgba(0xFF43A047);
    return QColor::fromRgba(0xFF424242);
}

QList<int> byEarTag(const QList<BireyMilk>& records) {
    QList<int> order(records.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&records](int a, int b) { return records[a].kupe < records[b].kupe; });
    return order;
}

std::optional<double> amountOf(const QString& amountText) {
    return MilkEntryRules::quantity(amountText);
}

QString amountRefusal(const QString& amountText) {
    if (amountText.trimmed().isEmpty())
        return {};
    const std::optional<double> amount = amountOf(amountText);
    if (amount && *amount > 0 && *amount <= kMaxCowLitres)
        return {};
    return QStringLiteral("AddCowMilk_miktarerr");
}

std::optional<BireyMilk> edited(const BireyMilk& record, const QString& amountText, MilkTime::Value time,
                                const QString& day) {
    const std::optional<double> amount = amountOf(amountText);
    if (record.period == time && amount == record.milk && record.mdate == day)
        return std::nullopt;
    return record.copyWith(day, amount ? amount : record.milk, time);
}

} // namespace CowMilkFigures
