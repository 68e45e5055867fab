/*
 * Sorts milk records into groups by day, by animal and by week or month, and orders those groups
 * for the lists. Whole-dairy groups hold copies of their records, while per-cow groups hold only
 * places in a CowMilkStore, so they mean something only together with the store they were made
 * from. For the per-cow maps, places are gathered first, then each group gets its figures and a
 * digest of what its records show. The digests are made once per store and shared by the maps
 * built from it. The sort helpers need no store, as they work on keys, on the copied records or on
 * figures already worked out.
 */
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
    // Descending swaps the operands instead of reversing the result, so groups with equal values
    // keep their incoming order both ways. The value is worked out anew at each comparison.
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
    // Keys compare as text; zero-padded days such as "2024-09-30" and "2024-10-01" therefore fall
    // in date order.
    return sortedBy(std::move(map), ascending, [](const Group& g) { return g.key; });
}

} // namespace

QVariantList DairyGroup::recordValues() const {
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
    // The division drops a part day: 35 days and 23 hours count as 35 and group by day, 36 to 250
    // days by week, 251 and more by month.
    const qint64 days = start.msecsTo(end) / (24 * 3600 * 1000LL);
    return days < 36 ? Unit::day : days <= 250 ? Unit::week : Unit::month;
}

std::optional<QString> chartKey(const QString& mdate, Unit unit) {
    // The text is passed on unparsed, so for days even a text that is no date keeps its group.
    if (unit == Unit::day)
        return mdate;
    QDate day = QDate::fromString(mdate, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    if (unit == Unit::month)
        return QStringLiteral("%1-%2").arg(day.year()).arg(day.month(), 2, 10, QLatin1Char('0'));
    // Qt counts Monday as 1, so this steps back to the week's Monday. The year is read after the
    // step: 2025-01-01, a Wednesday, gives "2024-12-30".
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

// What a record shows on its row, apart from where it stands.
size_t shownOf(const CowMilkStore& store, qsizetype i, const QList<size_t>& animalDigests,
               const QList<size_t>& dayDigests) {
    const int day = store.dayOf(i);
    // A missing amount is hashed as -1, which keeps it apart from a measured 0.
    return qHashMulti(0, store.id(i), store.milk(i).value_or(-1), int(store.periodOrMorning(i)),
                      animalDigests[store.animalOf(i)], day < 0 ? size_t(0) : dayDigests[day]);
}

struct Digests {
    QList<size_t> animals; // by the place of each record's animal
    QList<size_t> days;
    QList<size_t> records;
};

// Animals and days are hashed once each and then looked up by place for each record, so texts
// shared by many records are not hashed again. The record digests come last because they read the
// other two lists.
Digests digestsOf(const CowMilkStore& store) {
    Digests d;
    d.animals.reserve(store.animalCount());
    for (int animal = 0; animal < store.animalCount(); ++animal)
        d.animals.append(store.animalDigest(animal));
    d.days.reserve(store.dayCount());
    for (int day = 0; day < store.dayCount(); ++day)
        d.days.append(qHash(store.day(day), 2));
    d.records.reserve(store.size());
    for (qsizetype i = 0; i < store.size(); ++i)
        d.records.append(shownOf(store, i, d.animals, d.days));
    return d;
}

template <class Group> void digest(Group& group, const QList<size_t>& records) {
    // Each step takes the previous result as its seed, so the order of the records counts as well
    // as their content.
    size_t shown = 0;
    for (const qint32 i : group.records)
        shown = qHashMulti(shown, records[i]);
    group.shown = shown;
}

void addDayFigures(QList<CowDayGroup>& groups, const CowMilkStore& store, const QList<size_t>& digests) {
    for (CowDayGroup& g : groups) {
        g.figures = CowMilkFigures::ofDay(store, g.records);
        digest(g, digests);
    }
}

void addCowFigures(QList<CowGroup>& groups, const CowMilkStore& store, const QList<size_t>& digests) {
    for (CowGroup& g : groups) {
        g.figures = CowMilkFigures::ofCow(store, g.records);
        digest(g, digests);
    }
}

// The day groups in the order first met; a record without a day stands under the empty key.
QList<CowDayGroup> dayGroups(const CowMilkStore& store) {
    QList<CowDayGroup> groups;
    // By the place of the day's text, the records without a day at the table's end.
    QList<qsizetype> groupOfPlace(store.dayCount() + 1, -1);
    // Records without a day and a day whose text is empty have different places in the table; this
    // index brings them together in one group.
    qsizetype emptyKey = -1;
    for (qsizetype i = 0; i < store.size(); ++i) {
        const int day = store.dayOf(i);
        // A reference into the table, so the assignments below also settle the group for later
        // records of the same day. The table must not be resized while it is in use.
        qsizetype& group = groupOfPlace[day < 0 ? store.dayCount() : day];
        if (group < 0) {
            const QString& key = store.dayText(i);
            if (key.isEmpty() && emptyKey >= 0) {
                group = emptyKey;
            } else {
                group = groups.size();
                groups.append(CowDayGroup{key, {}, {}, 0});
                if (key.isEmpty())
                    emptyKey = group;
            }
        }
        groups[group].records.append(qint32(i));
    }
    // The lists grew by appending; squeezing gives back their spare capacity, which adds up over
    // many groups.
    for (CowDayGroup& g : groups)
        g.records.squeeze();
    return groups;
}

QList<CowGroup> animalGroups(const CowMilkStore& store) {
    QList<CowGroup> groups;
    QHash<qint64, qsizetype> cowAt;
    cowAt.reserve(1024);
    // -1 matches no animal's place, so the first record always enters the branch below and sets
    // lastGroup before it is used.
    int lastAnimal = -1;
    qsizetype lastGroup = -1;
    for (qsizetype i = 0; i < store.size(); ++i) {
        // The service lists an animal's records one after the other.
        if (store.animalOf(i) != lastAnimal) {
            lastAnimal = store.animalOf(i);
            // Groups go by the animal's id and not by its place in the store. Records of one
            // animal that do not follow each other still meet in one group, at the cost of another
            // lookup.
            const qint64 hid = store.hid(i);
            auto c = cowAt.constFind(hid);
            if (c == cowAt.cend()) {
                // The size before the append is the index the new group is about to get.
                c = cowAt.insert(hid, groups.size());
                groups.append(CowGroup{hid, store.kupe(i), store.name(i), {}, {}, 0});
            }
            lastGroup = *c;
        }
        groups[lastGroup].records.append(qint32(i));
    }
    for (CowGroup& g : groups)
        g.records.squeeze();
    return groups;
}

} // namespace

QList<CowDayGroup> cowByDay(const CowMilkStore& records) {
    QList<CowDayGroup> groups = dayGroups(records);
    addDayFigures(groups, records, digestsOf(records).records);
    return groups;
}

QList<CowGroup> cowByCow(const CowMilkStore& records) {
    QList<CowGroup> groups = animalGroups(records);
    addCowFigures(groups, records, digestsOf(records).records);
    return groups;
}

// Takes the store by value and returns it with the maps, so that the places and the records they
// point to travel together.
CowMaps cowMaps(CowMilkStore records, Unit unit) {
    CowMaps maps;
    const Digests digests = digestsOf(records);
    maps.byDay = dayGroups(records);
    addDayFigures(maps.byDay, records, digests.records);
    maps.byCow = animalGroups(records);
    addCowFigures(maps.byCow, records, digests.records);
    if (unit == Unit::day) {
        // The day groups already carry their figures and digests, so nothing is worked out again.
        maps.byPeriod = maps.byDay;
    } else {
        // chartMap joins only the keys and the places, leaving figures and digest at their
        // defaults; the next call has to fill them for the whole week or month.
        maps.byPeriod = chartMap(maps.byDay, unit);
        addDayFigures(maps.byPeriod, records, digests.records);
    }
    // Moved only now, since every step above still reads the store.
    maps.records = std::move(records);
    return maps;
}

} // namespace MilkGrouping

namespace DairyMilkSortHelper {

QList<DairyGroup> sortByDate(QList<DairyGroup> map, bool ascending) {
    return sortedByKey(std::move(map), ascending);
}
// Orders by the day's sum over its records: milkings of 120 and 95 litres count as 215. The other
// amount sorts below work the same way.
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
    // Uses the total stored with the group, because the group's places cannot be read without the
    // store.
    return sortedBy(std::move(map), ascending, [](const CowDayGroup& g) { return g.figures.total; });
}
QList<CowGroup> sortByMilkedMilk(QList<CowGroup> map, bool ascending) {
    return sortedBy(std::move(map), ascending, [](const CowGroup& g) { return g.figures.total; });
}
QList<CowGroup> sortByKupe(QList<CowGroup> map, bool ascending) {
    // Tags compare as text, so "10" comes before "9". The id settles equal tags, and descending
    // turns both parts round.
    return sortedBy(std::move(map), ascending, [](const CowGroup& g) { return std::make_pair(g.kupe, g.key); });
}

} // namespace CowMilkSortHelper
