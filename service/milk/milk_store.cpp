/*
 * Reads and writes whole-dairy milkings in total_milk and per-cow milkings in cow_milk, with
 * amounts kept as whole hundredths. Range queries compare days as text, so they rely on dateText
 * giving texts that sort in day order. Writers do not check their input: the caller first asks
 * checkCowEntry, dairyTaken or cowTaken, and a repeated key otherwise meets the table's UNIQUE
 * rule, or replaces the record in putCowMilk. Lists and sums of per-cow milk leave out animals
 * deleted together with their milk. The store holds nothing but the database reference, so each
 * call reads afresh.
 */
#include "milk_store.h"

#include "database.h"
#include "detail_store.h"
#include "error_keys.h"
#include "milk_fields.h"
#include "refusal.h"
#include "time_text.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace velbrook::service {

namespace {

// Milking times in the day's order.
const QString kTimeOrder =
    QStringLiteral("CASE period WHEN 'm' THEN 0 WHEN 'n' THEN 1 WHEN 'e' THEN 2 ELSE 3 END");

// An absent count becomes a null of integer type, so the column holds NULL and not 0; dairySums()
// leaves such rows out of the mean.
QVariant nullableInteger(const std::optional<qint64>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<qint64>());
}

// Reads columns by name, so a SELECT that feeds it must name each of them; their order does not
// matter.
DairyMilking dairyRow(const Rows& rows) {
    DairyMilking m;
    m.id = rows.value("id").toLongLong();
    const QVariant cows = rows.value("cows");
    if (!cows.isNull())
        m.cows = cows.toLongLong();
    m.birim = rows.value("birim").toString();
    m.milked = rows.value("milked").toLongLong();
    m.unused = rows.value("unused").toLongLong();
    m.calves = rows.value("calves").toLongLong();
    m.rsold = rows.value("rsold").toLongLong();
    m.wsold = rows.value("wsold").toLongLong();
    m.day = parseDate(rows.value("mdate").toString());
    m.period = rows.value("period").toString();
    m.rprice = rows.value("rprice").toLongLong();
    m.wprice = rows.value("wprice").toLongLong();
    m.rgelir = rows.value("rgelir").toLongLong();
    m.wgelir = rows.value("wgelir").toLongLong();
    return m;
}

// Per-cow records of an animal deleted with its milk stay hidden while the deletion can be undone.
const QString kVisibleCowMilk = QStringLiteral("FROM cow_milk c JOIN animals a ON a.id = c.animal_id "
                                               "WHERE c.farm_id = ? AND c.mdate >= ? AND c.mdate <= ? "
                                               "AND NOT (a.status = 'deleted' AND a.deleted_milk = 1)");

} // namespace

// Rounds to the nearest whole, halves away from zero, because the product can fall just short:
// 0.29 * 100 is slightly under 29 and plain truncation would store 28. The value must be finite
// and fit a qint64 once multiplied.
qint64 hundredths(double value) {
    return std::llround(value * 100.0);
}

double fromHundredths(qint64 value) {
    return double(value) / 100.0;
}

namespace {

// Two decimals are written first, so the point is there to stop the loop before it eats zeros of
// the whole part: 1000 becomes "10.00", then "10.", then "10"; 1250 becomes "12.5".
QString plain(qint64 value) {
    QString text = QString::number(fromHundredths(value), 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

// Sold 1050 of "lt" at price 2500 reads "10.5 lt × 25". The unit goes in as given, so its length
// is the caller's concern.
QString milkSaleNote(qint64 sold, const QString& unit, qint64 price) {
    return plain(sold) + QLatin1Char(' ') + unit + QString::fromUtf8(" × ") + plain(price);
}

// TOTAL gives 0.0 where SUM would give NULL, so a range without records yields 0. The sum is taken
// in hundredths and divided once at the end, which keeps rounding out of the adding.
double MilkStore::milkedBetween(qint64 farm, QDate first, QDate last) {
    Rows rows = m_db.run(QStringLiteral("SELECT TOTAL(milked) AS litres FROM total_milk "
                                        "WHERE farm_id = ? AND mdate >= ? AND mdate <= ?"),
                         {farm, dateText(first), dateText(last)});
    return rows.next() ? fromHundredths(wholeTotal(rows.value("litres"))) : 0.0;
}

// Within a day the rows follow kTimeOrder, since sorting the letters themselves would put 'e'
// before 'm'.
std::vector<DairyMilking> MilkStore::dairyBetween(qint64 farm, QDate first, QDate last) {
    Rows rows =
        m_db.run(QStringLiteral("SELECT id, cows, birim, milked, unused, calves, rsold, wsold, mdate, "
                                "period, rprice, wprice, rgelir, wgelir FROM total_milk "
                                "WHERE farm_id = ? AND mdate >= ? AND mdate <= ? ORDER BY mdate, ") +
                     kTimeOrder + QStringLiteral(", id"),
                 {farm, dateText(first), dateText(last)});
    std::vector<DairyMilking> list;
    while (rows.next())
        list.push_back(dairyRow(rows));
    return list;
}

// Amounts and cow counts need separate queries, because the amounts add up over rows while the
// cows are first reduced to one figure per day. With 40 and 42 cows on one day, no count on the
// next and 38 on a third, sagmal is (42 + 38) / 2 = 40, while days is 3.
DairySums MilkStore::dairySums(qint64 farm, QDate first, QDate last) {
    DairySums sums;
    const QVariantList range{farm, dateText(first), dateText(last)};
    {
        Rows rows =
            m_db.run(QStringLiteral(
                         "SELECT TOTAL(milked) AS milked, TOTAL(unused) AS unused, TOTAL(calves) AS calves, "
                         "TOTAL(rsold) AS rsold, TOTAL(wsold) AS wsold, TOTAL(rgelir) AS rgelir, "
                         "TOTAL(wgelir) AS wgelir, COUNT(DISTINCT mdate) AS days FROM total_milk "
                         "WHERE farm_id = ? AND mdate >= ? AND mdate <= ?"),
                     range);
        if (rows.next()) {
            sums.milked = wholeTotal(rows.value("milked"));
            sums.unused = wholeTotal(rows.value("unused"));
            sums.calves = wholeTotal(rows.value("calves"));
            sums.rsold = wholeTotal(rows.value("rsold"));
            sums.wsold = wholeTotal(rows.value("wsold"));
            sums.rgelir = wholeTotal(rows.value("rgelir"));
            sums.wgelir = wholeTotal(rows.value("wgelir"));
            sums.days = rows.value("days").toLongLong();
        }
    }
    Rows cows =
        m_db.run(QStringLiteral("SELECT TOTAL(most) AS total, COUNT(*) AS days FROM "
                                "(SELECT MAX(cows) AS most FROM total_milk WHERE farm_id = ? AND "
                                "mdate >= ? AND mdate <= ? AND cows IS NOT NULL GROUP BY mdate) AS d"),
                 range);
    if (cows.next()) {
        // Counts just the days that carry a cow count, so it can be smaller than sums.days. With
        // none the mean stays 0.
        const qint64 days = cows.value("days").toLongLong();
        sums.sagmal = days > 0 ? cows.value("total").toDouble() / double(days) : 0.0;
    }
    return sums;
}

// The farm is part of the condition, so an id that belongs to another farm gives nullopt just like
// an unknown one.
std::optional<DairyMilking> MilkStore::dairyMilking(qint64 farm, qint64 id) {
    Rows rows =
        m_db.run(QStringLiteral("SELECT id, cows, birim, milked, unused, calves, rsold, wsold, mdate, "
                                "period, rprice, wprice, rgelir, wgelir FROM total_milk "
                                "WHERE farm_id = ? AND id = ?"),
                 {farm, id});
    if (!rows.next())
        return std::nullopt;
    return dairyRow(rows);
}

// Looks for the same key as the table's UNIQUE rule, so a clash can be told before writing. When a
// record is edited, `except` is its own id, or it would clash with itself; for a new record it
// must be an id no row has.
bool MilkStore::dairyTaken(qint64 farm, QDate day, const QString& period, qint64 except) {
    Rows rows = m_db.run(QStringLiteral("SELECT id FROM total_milk WHERE farm_id = ? AND mdate = ? AND "
                                        "period = ? AND id <> ?"),
                         {farm, dateText(day), period, except});
    return rows.next();
}

// Ignores m.id; the database gives the id, which is returned for the caller to use.
qint64 MilkStore::insertDairy(qint64 farm, const DairyMilking& m) {
    return m_db
        .run(QStringLiteral("INSERT INTO total_milk (farm_id, mdate, period, cows, birim, milked, unused, "
                            "calves, rsold, wsold, rprice, wprice, rgelir, wgelir, created_at) VALUES "
                            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {farm, dateText(m.day), m.period, nullableInteger(m.cows), m.birim, m.milked, m.unused, m.calves,
              m.rsold, m.wsold, m.rprice, m.wprice, m.rgelir, m.wgelir, nowText()})
        .lastInsertId();
}

// The unit and created_at keep their stored values, so a changed m.birim is not written. An id
// that is not the farm's changes no row and gives no sign of it.
void MilkStore::updateDairy(qint64 farm, const DairyMilking& m) {
    m_db.run(
        QStringLiteral("UPDATE total_milk SET mdate = ?, period = ?, cows = ?, milked = ?, unused = ?, "
                       "calves = ?, rsold = ?, wsold = ?, rprice = ?, wprice = ?, rgelir = ?, wgelir = ? "
                       "WHERE farm_id = ? AND id = ?"),
        {dateText(m.day), m.period, nullableInteger(m.cows), m.milked, m.unused, m.calves, m.rsold, m.wsold,
         m.rprice, m.wprice, m.rgelir, m.wgelir, farm, m.id});
}

// False means no row matched: the id is unknown or belongs to another farm.
bool MilkStore::deleteDairy(qint64 farm, qint64 id) {
    return m_db.run(QStringLiteral("DELETE FROM total_milk WHERE farm_id = ? AND id = ?"), {farm, id})
               .rowsAffected() > 0;
}

// Works in four steps: load the animals, rank their ear tags, read and sort the records, then hand
// them out while summing. Both callbacks run after the reading is done. The texts in a CowMilkLine
// point into vectors local to this call, so a visitor that needs them after the return must copy
// them.
CowSums MilkStore::eachCowMilking(qint64 farm, QDate first, QDate last,
                                  const std::function<void(int animals, int days)>& places,
                                  const std::function<void(const CowMilkLine&)>& visit) {
    const QVariantList range{farm, dateText(first), dateText(last)};
    // The farm's animals once, each ear tag ranked once; then the records alone from their index (which
    // holds every column read), sorted here by numbers: a join and an ORDER BY over a month of a large
    // farm's records took seconds, and comparing ear tags record by record most of the rest.
    struct Animal {
        qint64 id = 0;
        std::string kupe;
        std::string name;
        // The ear tag's place in byte order (as SQLite compares texts); equal tags, equal ranks.
        qint64 rank = 0;
    };
    std::vector<Animal> animals;
    std::unordered_map<qint64, int> placeOf;
    // The deletion condition must stay the same as in kVisibleCowMilk, or the list and cowSums()
    // would disagree.
    m_db.readRows(QStringLiteral("SELECT id, kupe, name FROM animals WHERE farm_id = ? "
                                 "AND NOT (status = 'deleted' AND deleted_milk = 1)"),
                  {farm}, [&](const Database::RawRow& row) {
                      std::string spare;
                      Animal animal;
                      animal.id = row.integer(0);
                      // Copied at once, because the next call is handed the same spare buffer.
                      animal.kupe = std::string(row.utf8(1, spare));
                      animal.name = std::string(row.utf8(2, spare));
                      // Taken before the push_back, so the size is the very place the animal is
                      // about to get.
                      placeOf.emplace(animal.id, int(animals.size()));
                      animals.push_back(std::move(animal));
                  });
    {
        // Sorts places rather than the animals themselves, which would make the numbers in placeOf
        // wrong.
        std::vector<int> byTag(animals.size());
        std::iota(byTag.begin(), byTag.end(), 0);
        std::sort(byTag.begin(), byTag.end(), [&animals](int a, int b) {
            return animals[std::size_t(a)].kupe < animals[std::size_t(b)].kupe;
        });
        qint64 rank = 0;
        for (std::size_t i = 0; i < byTag.size(); ++i) {
            // The rank grows only when the tag changes: tags A, B, B, C get 0, 1, 1, 2. Animals
            // that share a tag are thus told apart later by record id.
            if (i > 0 && animals[std::size_t(byTag[i])].kupe != animals[std::size_t(byTag[i - 1])].kupe)
                ++rank;
            animals[std::size_t(byTag[i])].rank = rank;
        }
    }
    struct Record {
        quint64 order; // day, milking time and ear-tag rank, in that weight
        qint64 id;
        qint64 milk;
        int animal; // place in `animals`
        int day;    // place in `days`
    };
    static constexpr std::string_view kTimes[] = {"m", "n", "e", "t"};
    std::vector<std::string> days;
    std::vector<Record> records;
    m_db.readRows(QStringLiteral("SELECT id, animal_id, milk, mdate, period FROM cow_milk "
                                 "WHERE farm_id = ? AND mdate >= ? AND mdate <= ? ORDER BY mdate"),
                  range, [&](const Database::RawRow& row) {
                      // Looked up before the day is added, so a day with nothing but hidden
                      // records gets no place and is not counted.
                      const auto animal = placeOf.find(row.integer(1));
                      if (animal == placeOf.end())
                          return; // hidden by a pending deletion
                      const std::string_view mdate = row.text(3);
                      // Comparing with the last day alone is enough because the query returns the
                      // rows in day order; without that ORDER BY a day could be entered twice.
                      if (days.empty() || days.back() != mdate)
                          days.emplace_back(mdate);
                      const std::string_view period = row.text(4);
                      quint64 time = 0;
                      // Stops at 3 without comparing, so 't' is what remains; the table's CHECK
                      // admits just these four letters.
                      while (time < 3 && kTimes[time] != period)
                          ++time;
                      const quint64 day = days.size() - 1;
                      // The rank fills the bits below 36, the time bits 36 to 39 and the day those
                      // from 40 up, so one number comparison settles all three. Day 2, time 'n'
                      // and rank 5 give (2 << 40) | (1 << 36) | 5. Ranks come from int places and
                      // so cannot reach the time bits.
                      records.push_back(
                          {(day << 40) | (time << 36) | quint64(animals[std::size_t(animal->second)].rank),
                           row.integer(0), row.integer(2), animal->second, int(day)});
                  });
    // By day (as read), then each day by milking time, ear tag and id.
    const auto earlier = [](const Record& a, const Record& b) {
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    };
    // The records already stand in day order, so each day's run is sorted by itself, which takes
    // fewer comparisons than sorting the whole range at once.
    for (auto day = records.begin(); day != records.end();) {
        const auto next =
            std::find_if(day, records.end(), [d = day->day](const Record& r) { return r.day != d; });
        std::sort(day, next, earlier);
        day = next;
    }

    // Called even when there are no records, then with 0 days. The animal count includes visible
    // animals without a record in the range.
    places(int(animals.size()), int(days.size()));
    // As cowSums() counts them: the days, and the cows with a record on each day.
    double total = 0; // as SQL's TOTAL
    CowSums sums;
    sums.days = qint64(days.size());
    // -1 is no day's place, so a cow's first record counts. Because records come day by day,
    // remembering the last day is enough: a cow milked morning and evening adds one cow-day, and
    // another the next day.
    std::vector<int> lastDayOf(animals.size(), -1);
    for (const Record& r : records) {
        total += double(r.milk);
        int& lastDay = lastDayOf[std::size_t(r.animal)];
        if (lastDay != r.day) {
            lastDay = r.day;
            ++sums.cowDays;
        }
        const Animal& animal = animals[std::size_t(r.animal)];
        // Takes the milking time back out of the sort key; the mask cuts off the day above it.
        const int time = int((r.order >> 36) & 0xF);
        visit(CowMilkLine{r.id, animal.id, r.animal, animal.kupe, animal.name, r.milk, r.day,
                          days[std::size_t(r.day)], time, kTimes[time]});
    }
    sums.milk = wholeTotal(total);
    return sums;
}

// Gives the sums of eachCowMilking() without listing records, so a change to what counts as a day
// or a cow-day must be made in both.
CowSums MilkStore::cowSums(qint64 farm, QDate first, QDate last) {
    CowSums sums;
    const QVariantList range{farm, dateText(first), dateText(last)};
    {
        Rows rows = m_db.run(QStringLiteral("SELECT TOTAL(c.milk) AS milk, COUNT(DISTINCT c.mdate) AS "
                                            "days ") +
                                 kVisibleCowMilk,
                             range);
        if (rows.next()) {
            sums.milk = wholeTotal(rows.value("milk"));
            sums.days = rows.value("days").toLongLong();
        }
    }
    // DISTINCT folds a cow's milkings of one day into one pair: two cows milked three times each
    // on one day make 2 cow-days, not 6.
    Rows pairs =
        m_db.run(QStringLiteral("SELECT COUNT(*) AS pairs FROM (SELECT DISTINCT c.mdate, c.animal_id ") +
                     kVisibleCowMilk + QStringLiteral(") AS d"),
                 range);
    if (pairs.next())
        sums.cowDays = pairs.value("pairs").toLongLong();
    return sums;
}

// Stores nothing and returns quietly when the entry is allowed. The checks run in order, so the
// first that fails decides the error: the animal, then the day, then the lactation.
void MilkStore::checkCowEntry(qint64 farm, const CowMilkEntry& entry, QDate today) {
    DetailStore store(m_db);
    const std::optional<AnimalRecord> record = store.liveAnimal(farm, entry.animal);
    if (!record || record->gender != 0)
        throw Refusal(errors::kNotFound);
    // Also refuses days before the first day finance books, not just future ones.
    if (!milkDayAllowed(entry.day, today))
        throw Refusal(errors::kDate);
    bool inLactation = false;
    // The first and last day of a lactation both count as inside; a day between two lactations is
    // refused.
    for (const LactationPeriod& period : store.lactations(farm, *record, today))
        inLactation = inLactation || (entry.day >= period.span.start && entry.day <= period.span.end);
    if (!inLactation)
        throw Refusal("AddCowMilk_sagmalerr");
}

// On a repeated key the stored row keeps its id and just the amount and unit change: 1250 followed
// by 1300 leaves one row with 1300, not a sum.
void MilkStore::putCowMilk(qint64 farm, const CowMilkEntry& entry) {
    m_db.run(QStringLiteral("INSERT INTO cow_milk (farm_id, animal_id, mdate, period, milk, birim) "
                            "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (animal_id, mdate, period) "
                            "DO UPDATE SET milk = excluded.milk, birim = excluded.birim"),
             {farm, entry.animal, dateText(entry.day), entry.period, entry.milk, entry.birim});
}

// Lets a caller who holds just a record id find the animal, which checkCowEntry() and cowTaken()
// need.
std::optional<qint64> MilkStore::cowMilkAnimal(qint64 farm, qint64 id) {
    Rows rows =
        m_db.run(QStringLiteral("SELECT animal_id FROM cow_milk WHERE farm_id = ? AND id = ?"), {farm, id});
    if (!rows.next())
        return std::nullopt;
    return rows.value("animal_id").toLongLong();
}

// Takes no farm because the UNIQUE rule of cow_milk is on animal, day and milking time. `except`
// leaves out the record being edited.
bool MilkStore::cowTaken(qint64 animal, QDate day, const QString& period, qint64 except) {
    Rows rows = m_db.run(QStringLiteral("SELECT id FROM cow_milk WHERE animal_id = ? AND mdate = ? AND "
                                        "period = ? AND id <> ?"),
                         {animal, dateText(day), period, except});
    return rows.next();
}

// Writes amount, day and milking time; entry.animal and entry.birim are ignored, so a record
// cannot move to another cow. Moving it onto a day and time the cow already has breaks the UNIQUE
// rule, so ask cowTaken() first with this id as `except`.
void MilkStore::changeCowMilk(qint64 farm, qint64 id, const CowMilkEntry& entry) {
    m_db.run(
        QStringLiteral("UPDATE cow_milk SET milk = ?, mdate = ?, period = ? WHERE farm_id = ? AND id = ?"),
        {entry.milk, dateText(entry.day), entry.period, farm, id});
}

// True only when a row of this farm was removed, so deleting the same id a second time gives
// false.
bool MilkStore::deleteCowMilk(qint64 farm, qint64 id) {
    return m_db.run(QStringLiteral("DELETE FROM cow_milk WHERE farm_id = ? AND id = ?"), {farm, id})
               .rowsAffected() > 0;
}

} // namespace velbrook::service
