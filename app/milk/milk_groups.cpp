#include "milk_groups.h"

#include <QDate>
#include <type_traits>
#include <algorithm>

namespace {

template <class Record> QVariantList values(const QList<Record>& records) {
    QVariantList out;
    out.reserve(records.size());
    for (const Record& record : records)
        out.append(QVariant::fromValue(record));
    return out;
}

// Orders by a value of each group; the smaller first when ascending.
template <class Group, class ValueOf>
QList<Group> sortedBy(QList<Group> map, bool ascending, ValueOf valueOf) {
    std::stable_sort(map.begin(), map.end(), [&](const Group& a, const Group& b) {
        return ascending ? valueOf(a) < valueOf(b) : valueOf(b) < valueOf(a);
    });
    return map;
}

template <class Group, class Amount>
QList<Group> sortedBySum(QList<Group> map, bool ascending, Amount amount) {
    return sortedBy(std::move(map), ascending, [&amount](const Group& g) {
        double sum = 0;
        for (const auto& record : g.records)
            sum += amount(record);
        return sum;
    });
}

template <class Group> QList<Group> sortedByKey(QList<Group> map, bool ascending) {
    return sortedBy(std::move(map), ascending, [](const Group& g) { return g.key; });
}

} // namespace

QVariantList DairyGroup::recordValues() const {
    return values(records);
}

QVariantList CowDayGroup::recordValues() const {
    return values(records);
}

QVariantList CowGroup::recordValues() const {
    return values(records);
}

namespace MilkGrouping {

Unit unitOf(TimePeriod period, const QDateTime& start, const QDateTime& end) {
    switch (period) {
    case TimePeriod::month:
        return Unit::day;
    case TimePeriod::quarter:
        return Unit::week;
    case TimePeriod::year:
        return Unit::month;
    case TimePeriod::dates:
        break;
    }
    const qint64 days = start.msecsTo(end) / (24 * 3600 * 1000LL);
    return days < 36 ? Unit::day : days <= 250 ? Unit::week : Unit::month;
}

std::optional<QString> chartKey(const QString& mdate, Unit unit) {
    if (unit == Unit::day)
        return mdate;
    QDate day = QDate::fromString(mdate, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    if (unit == Unit::month)
        return QStringLiteral("%1-%2").arg(day.year()).arg(day.month(), 2, 10, QLatin1Char('0'));
    day = day.addDays(1 - day.dayOfWeek());
    return QStringLiteral("%1-%2-%3")
        .arg(day.year())
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

QList<DairyGroup> dairyByDay(const QList<TotalMilk>& records) {
    return group<DairyGroup>(records, [](const TotalMilk& m) { return m.mdateText(); });
}

namespace {

template <class Groups> Groups withFigures(Groups groups) {
    for (auto& g : groups) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(g)>, CowDayGroup>)
            g.figures = CowMilkFigures::ofDay(g.records);
        else
            g.figures = CowMilkFigures::ofCow(g.records);
    }
    return groups;
}

} // namespace

QList<CowDayGroup> cowByDay(const QList<BireyMilk>& records) {
    return withFigures(group<CowDayGroup>(records, [](const BireyMilk& m) { return m.mdateText(); }));
}

QList<CowGroup> cowByCow(const QList<BireyMilk>& records) {
    return withFigures(group<CowGroup>(records, [](const BireyMilk& m) { return m.hid; }));
}

CowMaps cowMaps(QList<BireyMilk> records, Unit unit) {
    CowMaps maps;
    QHash<QString, qsizetype> dayAt;
    QHash<qint64, qsizetype> cowAt;
    for (const BireyMilk& record : records) {
        const QString day = record.mdateText();
        auto d = dayAt.constFind(day);
        if (d == dayAt.cend()) {
            d = dayAt.insert(day, maps.byDay.size());
            maps.byDay.append(CowDayGroup{day, {}, {}});
        }
        maps.byDay[*d].records.append(record);
        auto c = cowAt.constFind(record.hid);
        if (c == cowAt.cend()) {
            c = cowAt.insert(record.hid, maps.byCow.size());
            maps.byCow.append(CowGroup{record.hid, {}, {}});
        }
        maps.byCow[*c].records.append(record);
    }
    maps.byDay = withFigures(std::move(maps.byDay));
    maps.byCow = withFigures(std::move(maps.byCow));
    maps.byPeriod = chartMap(maps.byDay, unit);
    maps.records = std::move(records);
    return maps;
}

} // namespace MilkGrouping

namespace DairyMilkSortHelper {

QList<DairyGroup> sortByDate(QList<DairyGroup> map, bool ascending) {
    return sortedByKey(std::move(map), ascending);
}
QList<DairyGroup> sortByTotalMilkedMilk(QList<DairyGroup> map, bool ascending) {
    return sortedBySum(std::move(map), ascending, [](const TotalMilk& m) { return m.milked; });
}
QList<DairyGroup> sortByTotalCalvesMilk(QList<DairyGroup> map, bool ascending) {
    return sortedBySum(std::move(map), ascending, [](const TotalMilk& m) { return m.calves; });
}
QList<DairyGroup> sortByUnusedMilk(QList<DairyGroup> map, bool ascending) {
    return sortedBySum(std::move(map), ascending, [](const TotalMilk& m) { return m.unused; });
}
QList<DairyGroup> sortByTotalRetailSale(QList<DairyGroup> map, bool ascending) {
    return sortedBySum(std::move(map), ascending, [](const TotalMilk& m) { return m.rsold; });
}
QList<DairyGroup> sortByTotalWholesale(QList<DairyGroup> map, bool ascending) {
    return sortedBySum(std::move(map), ascending, [](const TotalMilk& m) { return m.wsold; });
}

} // namespace DairyMilkSortHelper

namespace CowMilkSortHelper {

QList<CowDayGroup> sortByDate(QList<CowDayGroup> map, bool ascending) {
    return sortedByKey(std::move(map), ascending);
}
QList<CowDayGroup> sortByMilkedMilk(QList<CowDayGroup> map, bool ascending) {
    return sortedBySum(std::move(map), ascending, [](const BireyMilk& m) { return m.milkOrZero(); });
}
QList<CowGroup> sortByMilkedMilk(QList<CowGroup> map, bool ascending) {
    return sortedBySum(std::move(map), ascending, [](const BireyMilk& m) { return m.milkOrZero(); });
}
QList<CowGroup> sortByKupe(QList<CowGroup> map, bool ascending) {
    return sortedBy(std::move(map), ascending, [](const CowGroup& g) {
        return std::make_pair(g.records.isEmpty() ? QString() : g.records.first().kupe, g.key);
    });
}

} // namespace CowMilkSortHelper
