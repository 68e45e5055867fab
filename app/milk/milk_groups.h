#pragma once

#include "cow_milk_figures.h"
#include "milk_records.h"
#include "time_period.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

// The records of one key of a milk map; the maps are lists of these in insertion order.
class DairyGroup {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QVariantList records READ recordValues)
public:
    QString key; // a day's `mdate` text or a chart key
    QList<TotalMilk> records;
    QVariantList recordValues() const;
    bool operator==(const DairyGroup&) const = default;
};

// A day (or chart key) of the per-cow records: the places of its records in the store, in the store's
// order, with the line's figures worked out with the grouping (off the GUI thread for a large year).
class CowDayGroup {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(int count READ count)
public:
    QString key;
    QList<qint32> records;
    CowMilkFigures::DayFigures figures;
    // A digest of what the records show, so that an edit that keeps the figures still counts as a change.
    size_t shown = 0;
    int count() const { return int(records.size()); }
    bool operator==(const CowDayGroup&) const = default;
};

// An animal of the per-cow records, with the ear tag and name of its first record.
class CowGroup {
    Q_GADGET
    Q_PROPERTY(qint64 key MEMBER key)
    Q_PROPERTY(QString kupe MEMBER kupe)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int count READ count)
public:
    qint64 key = 0; // the animal's id
    QString kupe;
    QString name;
    QList<qint32> records;
    CowMilkFigures::CowFigures figures;
    size_t shown = 0;
    int count() const { return int(records.size()); }
    bool operator==(const CowGroup&) const = default;
};

namespace MilkGrouping {

enum class Unit { day, week, month };

// Month groups by day, quarter by week, year by month; a span of dates by its length in whole days.
Unit unitOf(TimePeriod period, const QDateTime& start, const QDateTime& end);
// The chart key of a day (`mdate` as the service sends it, "yyyy-MM-dd"); none when it does not read as
// a date and the unit is a week or a month.
std::optional<QString> chartKey(const QString& mdate, Unit unit);

// Records under their key, keys in the order first met.
template <class Group, class Record, class KeyOf>
QList<Group> group(const QList<Record>& records, KeyOf keyOf) {
    QList<Group> groups;
    QHash<decltype(keyOf(records.first())), qsizetype> index; // a year of a large herd has many keys
    for (const Record& record : records) {
        const auto key = keyOf(record);
        auto it = index.constFind(key);
        if (it == index.cend()) {
            it = index.insert(key, groups.size());
            groups.append(Group{});
            groups.last().key = key;
        }
        groups[*it].records.append(record);
    }
    return groups;
}

// The chart map of a day map: the day map itself for days; otherwise every record under its week or
// month key, keys in the order first met. A record whose day does not read stays out of it.
template <class Group> QList<Group> chartMap(const QList<Group>& byDay, Unit unit) {
    if (unit == Unit::day)
        return byDay;
    QList<Group> groups;
    for (const Group& day : byDay) {
        const std::optional<QString> key = chartKey(day.key, unit);
        if (!key)
            continue;
        auto it =
            std::find_if(groups.begin(), groups.end(), [&key](const Group& g) { return g.key == *key; });
        if (it == groups.end()) {
            groups.append(Group{});
            groups.last().key = *key;
            it = groups.end() - 1;
        }
        it->records.append(day.records);
    }
    return groups;
}

QList<DairyGroup> dairyByDay(const QList<TotalMilk>& records);
QList<CowDayGroup> cowByDay(const CowMilkStore& records);
QList<CowGroup> cowByCow(const CowMilkStore& records);

// The per-cow records with their maps by day, by animal and by chart key.
struct CowMaps {
    CowMilkStore records;
    QList<CowDayGroup> byDay;
    QList<CowGroup> byCow;
    QList<CowDayGroup> byPeriod;
};
// All three maps in one walk over the records; safe to run off the GUI thread.
CowMaps cowMaps(CowMilkStore records, Unit unit);

} // namespace MilkGrouping

// Orders of the dairy day map for the list's columns; each returns the same groups in the new order.
namespace DairyMilkSortHelper {
QList<DairyGroup> sortByDate(QList<DairyGroup> map, bool ascending);
QList<DairyGroup> sortByTotalMilkedMilk(QList<DairyGroup> map, bool ascending);
QList<DairyGroup> sortByTotalCalvesMilk(QList<DairyGroup> map, bool ascending);
QList<DairyGroup> sortByUnusedMilk(QList<DairyGroup> map, bool ascending);
QList<DairyGroup> sortByTotalRetailSale(QList<DairyGroup> map, bool ascending);
QList<DairyGroup> sortByTotalWholesale(QList<DairyGroup> map, bool ascending);
} // namespace DairyMilkSortHelper

namespace CowMilkSortHelper {
QList<CowDayGroup> sortByDate(QList<CowDayGroup> map, bool ascending);
QList<CowDayGroup> sortByMilkedMilk(QList<CowDayGroup> map, bool ascending);
QList<CowGroup> sortByMilkedMilk(QList<CowGroup> map, bool ascending);
// By the ear tag of each animal's first record, then by the animal's id.
QList<CowGroup> sortByKupe(QList<CowGroup> map, bool ascending);
} // namespace CowMilkSortHelper
