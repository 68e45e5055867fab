/*
 * Works out the totals, means, colours and ear-tag order behind the lines of the per-cow milk
 * lists, and judges what a record's editor sends. The figures read a CowMilkStore through a list
 * of places in it; the overloads taking plain records build a store for the call and pass every
 * place. Amount texts go through one reader, so the refusal and the edited record agree on what
 * counts as a number.
 */
#include "cow_milk_figures.h"

#include "milk_entry_rules.h"

#include <QSet>
#include <algorithm>
#include <numeric>
#include <cmath>

namespace CowMilkFigures {

namespace {

QList<qint32> allOf(const CowMilkStore& store) {
    QList<qint32> places(store.size());
    std::iota(places.begin(), places.end(), 0);
    return places;
}

} // namespace

DayFigures ofDay(const CowMilkStore& store, const QList<qint32>& places) {
    DayFigures figures;
    QSet<qint64> cows;
    cows.reserve(places.size());
    for (const qint32 i : places) {
        figures.total += store.milkOrZero(i);
        cows.insert(store.hid(i));
    }
    // Two milkings of one cow count once: 10 and 12 from one cow and 8 from another give a total
    // of 30, a count of 2 and a mean of 15.
    figures.cowCount = int(cows.size());
    figures.cowMean = figures.cowCount > 0 ? figures.total / figures.cowCount : 0.0;
    return figures;
}

CowFigures ofCow(const CowMilkStore& store, const QList<qint32>& places) {
    CowFigures figures;
    // Day places stand for distinct texts.
    QSet<int> days;
    for (const qint32 i : places) {
        figures.total += store.milkOrZero(i);
        if (store.hasDay(i) && !store.dayText(i).isEmpty())
            days.insert(store.dayOf(i));
    }
    // Undated milk stays in the total but adds no day: 20 and 10 on two days plus 6 undated give
    // 36 / 2 = 18.
    figures.dayMean = days.isEmpty() ? 0.0 : figures.total / double(days.size());
    return figures;
}

DayFigures ofDay(const QList<BireyMilk>& records) {
    const CowMilkStore store(records);
    return ofDay(store, allOf(store));
}

CowFigures ofCow(const QList<BireyMilk>& records) {
    const CowMilkStore store(records);
    return ofCow(store, allOf(store));
}

QColor band(double figure, double reference, int lowPercent, int highPercent) {
    // In whole percent of the reference, so that a figure on a bound is not moved off it by rounding.
    if (figure * 100 < reference * lowPercent)
        return QColor::fromRgba(0xFFF44336);
    // With bounds 92 and 108 and a reference of 25, 23 gives 2300 against 2300 and stays grey,
    // while 22.9 gives 2290 and is red.
    if (figure * 100 > reference * highPercent)
        return QColor::fromRgba(0xFF43A047);
    return QColor::fromRgba(0xFF424242);
}

QList<int> byEarTag(const CowMilkStore& store, const QList<qint32>& places) {
    QList<int> order(places.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indexes, not places: places {7, 2, 5} with tag ranks 3, 1, 3 give {1, 0, 2}.
    std::stable_sort(order.begin(), order.end(), [&store, &places](int a, int b) {
        return store.tagRank(places[a]) < store.tagRank(places[b]);
    });
    return order;
}

QList<int> byEarTag(const QList<BireyMilk>& records) {
    const CowMilkStore store(records);
    return byEarTag(store, allOf(store));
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
