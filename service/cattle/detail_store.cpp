/*
 * Reads the rows behind an animal's detail pane and turns them into plain records. Each query is
 * bound to the farm id, so an id or tag from another farm finds nothing. Tags are folded to a key
 * before they are compared, and a blank one ends the lookup early. Calves and dams are found by
 * matching those keys, while lactations combine the periods AnimalRules derives from the events
 * with daily milk totals. Dates stay text in the records and are parsed only where the rules need
 * a day.
 */
#include "detail_store.h"

#include "cattle_store.h"
#include "database.h"
#include "time_text.h"

#include <algorithm>
#include <map>
#include <set>

namespace velbrook::service {

namespace {

// Ends before the WHERE so that each lookup can add its own condition. recordOf() reads these
// columns by name, so the two must change together.
const QString kAnimalColumns =
    QStringLiteral("SELECT id, kupe, name, breed, gender, birth, notes, dam, sire FROM animals ");

// Values are placed by position, so their order must follow the fields of AnimalRecord; swapping
// two texts such as dam and sire would still compile.
AnimalRecord recordOf(const Rows& rows) {
    return {rows.value("id").toLongLong(),  rows.value("kupe").toString(), rows.value("name").toString(),
            rows.value("breed").toString(), rows.value("gender").toInt(),  rows.value("birth").toString(),
            rows.value("notes").toString(), rows.value("dam").toString(),  rows.value("sire").toString()};
}

// Tags compare as the unique index folds them.
QString tagKey(const QString& kupe) {
    // " Tr12 " and "TR12" both become "tr12". Text of spaces alone gives an empty key, which
    // callers treat as no tag.
    return kupe.trimmed().toCaseFolded();
}

// Keeps the first ten characters, the length of yyyy-MM-dd, so a time after the date does not
// reach the parser.
QDate dayOf(const QString& text) {
    return parseDate(text.left(10));
}

} // namespace

// Built once, on the first call, because the photo column comes from another function.
// disposedRecordOf() expects that column under the name "photo", and callers append their own
// WHERE.
const QString& disposedColumns() {
    static const QString columns =
        QStringLiteral(
            "SELECT id, name, kupe, gender, birth, breed, dis_reason, dis_date, dam, sire, dis_notes, ") +
        favouritePhotoColumn() + QStringLiteral(" FROM animals a ");
    return columns;
}

// Filled by position as well, but here name comes before kupe, the reverse of recordOf().
DisposedRecord disposedRecordOf(const Rows& rows) {
    return DisposedRecord{rows.value("id").toLongLong(),       rows.value("name").toString(),
                          rows.value("kupe").toString(),       rows.value("gender").toInt(),
                          rows.value("birth").toString(),      rows.value("breed").toString(),
                          rows.value("dis_reason").toString(), rows.value("dis_date").toString(),
                          rows.value("dam").toString(),        rows.value("sire").toString(),
                          rows.value("dis_notes").toString(),  rows.value("photo").toString()};
}

// The status condition makes a disposed animal look the same as one that doesn't exist.
std::optional<AnimalRecord> DetailStore::liveAnimal(qint64 farm, qint64 animal) {
    Rows rows = m_db.run(kAnimalColumns + QStringLiteral("WHERE farm_id = ? AND id = ? AND status = 'live'"),
                         {farm, animal});
    if (!rows.next())
        return std::nullopt;
    return recordOf(rows);
}

std::optional<AnimalRecord> DetailStore::liveAnimalByTag(qint64 farm, const QString& kupe) {
    const QString key = tagKey(kupe);
    // A blank tag names no animal, so it must not go on to match a row whose key is empty.
    if (key.isEmpty())
        return std::nullopt;
    Rows rows =
        m_db.run(kAnimalColumns + QStringLiteral("WHERE farm_id = ? AND kupe_key = ? AND status = 'live'"),
                 {farm, key});
    if (!rows.next())
        return std::nullopt;
    return recordOf(rows);
}

// Ordered by date and then id, so events of one day keep a fixed order; cowdetails relies on this
// when it reverses the list.
std::vector<StoredEvent> DetailStore::events(qint64 farm, qint64 animal) {
    Rows rows =
        m_db.run(QStringLiteral("SELECT id, animal_id, cat, date, deger, deger2, info, note FROM events "
                                "WHERE farm_id = ? AND animal_id = ? ORDER BY date, id"),
                 {farm, animal});
    std::vector<StoredEvent> result;
    while (rows.next())
        result.push_back({rows.value("id").toLongLong(), rows.value("animal_id").toLongLong(),
                          rows.value("cat").toString(), rows.value("date").toString(),
                          rows.value("deger").toInt(), rows.value("deger2").toInt(),
                          rows.value("info").toString(), rows.value("note").toString()});
    return result;
}

// Favourites come first, then the oldest photos, with the id settling ties. The exists field is
// not filled here.
std::vector<AnimalPhoto> DetailStore::photos(qint64 farm, qint64 animal) {
    Rows rows =
        m_db.run(QStringLiteral("SELECT owner_id, file, date, fav FROM photos WHERE farm_id = ? AND "
                                "owner_kind = 'animal' AND owner_id = ? ORDER BY fav DESC, created_at, id"),
                 {farm, animal});
    std::vector<AnimalPhoto> result;
    while (rows.next())
        result.push_back({rows.value("owner_id").toLongLong(), rows.value("file").toString(),
                          rows.value("date").toString(), rows.value("fav").toInt()});
    return result;
}

// Selects by overlap: a reminder counts if it starts no later than the window's end and ends no
// earlier than its start. For a window of days 40 to 160, one lasting from day 30 to 45 is kept
// and one from day 20 to 39 is not. Dismissed reminders and tasks are left out, while done ones
// stay with their flag. The dates are compared as text, so the bounds must be written in the
// stored form.
std::vector<AnimalReminder> DetailStore::reminders(qint64 farm, qint64 animal, QDate from, QDate to) {
    Rows rows =
        m_db.run(QStringLiteral("SELECT id, anchor_eid, ecat, edate, title, text, start, \"end\", done "
                                "FROM reminders WHERE farm_id = ? AND animal_id = ? AND dismissed = 0 "
                                "AND kind <> 'task' AND start <= ? AND \"end\" >= ? ORDER BY start, id"),
                 {farm, animal, dateText(to), dateText(from)});
    std::vector<AnimalReminder> result;
    while (rows.next())
        result.push_back({rows.value("id").toLongLong(), rows.value("anchor_eid").toLongLong(),
                          rows.value("ecat"), rows.value("edate"), rows.value("title").toString(),
                          rows.value("text").toString(), rows.value("start").toString(),
                          rows.value("end").toString(), rows.value("done").toInt()});
    return result;
}

std::vector<CalfRow> DetailStore::calves(qint64 farm, const QString& kupe) {
    const QString key = tagKey(kupe);
    if (key.isEmpty())
        return {};
    // The lambda refers to the local key, which works because calvesOf() calls it only before
    // returning.
    return calvesOf(farm, Parent::dam, [&key](const QString& dam) { return tagKey(dam) == key; });
}

// Reads every live or disposed animal of the farm that has a text for the chosen parent and keeps
// those the predicate accepts, latest birth first. The cost therefore grows with the herd, not
// with the number of calves. The left join keeps animals that have no state row.
std::vector<CalfRow> DetailStore::calvesOf(qint64 farm, Parent parent,
                                           const std::function<bool(const QString&)>& matches) {
    // Parent texts are typed by hand, so they are compared here rather than in SQL.
    static const QString byDam = QStringLiteral(
        "SELECT a.id, a.kupe, a.name, a.gender, a.birth, a.dam AS parent, a.status, a.dis_date, "
        "a.dis_reason, s.snf FROM animals a LEFT JOIN animal_state s ON "
        "s.animal_id = a.id WHERE a.farm_id = ? AND a.status IN ('live', 'disposed') "
        "AND a.dam <> '' ORDER BY a.birth DESC, a.id DESC");
    // Differs from the dam query only in the parent column, which both name "parent" so that one
    // loop can read either result.
    static const QString bySire = QStringLiteral(
        "SELECT a.id, a.kupe, a.name, a.gender, a.birth, a.sire AS parent, a.status, a.dis_date, "
        "a.dis_reason, s.snf FROM animals a LEFT JOIN animal_state s ON "
        "s.animal_id = a.id WHERE a.farm_id = ? AND a.status IN ('live', 'disposed') "
        "AND a.sire <> '' ORDER BY a.birth DESC, a.id DESC");
    std::vector<CalfRow> result;
    Rows rows = m_db.run(parent == Parent::dam ? byDam : bySire, {farm});
    while (rows.next()) {
        if (!matches(rows.value("parent").toString()))
            continue;
        const bool live = rows.value("status").toString() == QLatin1StringView("live");
        // The disposal date and reason start as typed nulls and stay null for a live calf, which
        // is how the reply tells the two apart. The class read here is the stored one, or 0
        // without a state row.
        CalfRow calf{rows.value("id").toLongLong(),           rows.value("kupe").toString(),
                     rows.value("name").toString(),           rows.value("snf").toInt(),
                     rows.value("birth").toString(),          QVariant(QMetaType::fromType<QString>()),
                     QVariant(QMetaType::fromType<QString>())};
        if (!live) {
            calf.disDate = rows.value("dis_date").toString();
            calf.disReason = rows.value("dis_reason").toString();
            // A disposed animal has no kept state: its class is the one its sex and age give.
            AnimalFacts facts;
            facts.gender = rows.value("gender").toInt();
            facts.birth = dayOf(calf.birth);
            // Age is taken at the disposal date, not today, so a calf disposed of at 200 days old
            // is classed at that age however much later the list is read. Default settings and no
            // events are used.
            calf.snf = AnimalRules(facts, RuleSettings{}, dayOf(calf.disDate.toString())).state().snf;
        }
        result.push_back(std::move(calf));
    }
    return result;
}

// Tries the live herd first and turns to disposed animals only if that finds nothing, so a tag now
// worn by a live animal never leads to an earlier holder. A blank dam text gives an empty lookup.
DamLookup DetailStore::dam(qint64 farm, const QString& damTag) {
    DamLookup lookup;
    const QString key = tagKey(damTag);
    if (key.isEmpty())
        return lookup;
    if (const std::optional<AnimalRecord> live = liveAnimalByTag(farm, damTag)) {
        lookup.live = live->id;
        return lookup;
    }
    // Several disposed animals may share the tag; the order puts the latest disposal first, and
    // only that row is read.
    Rows rows =
        m_db.run(disposedColumns() + QStringLiteral("WHERE farm_id = ? AND kupe_key = ? AND "
                                                    "status = 'disposed' ORDER BY dis_date DESC, id DESC"),
                 {farm, key});
    if (rows.next())
        lookup.disposed = disposedRecordOf(rows);
    return lookup;
}

// Rebuilds the animal's facts from its record and full event history, lets AnimalRules find the
// lactation spans up to today, then adds up the milk inside each span. The rules run on default
// settings here, not the farm's own.
std::vector<LactationPeriod> DetailStore::lactations(qint64 farm, const AnimalRecord& animal, QDate today) {
    AnimalFacts facts;
    facts.id = animal.id;
    facts.gender = animal.gender;
    facts.birth = dayOf(animal.birth);
    facts.breed = animal.breed;
    for (const StoredEvent& e : events(farm, animal.id))
        facts.events.push_back({e.id, e.cat, e.date, dayOf(e.date), e.deger, e.deger2, e.info});
    const std::vector<LactationSpan> spans = AnimalRules(facts, RuleSettings{}, today).lactations();

    // Keyed by the date text, so the range lookups below need a form that sorts by date as text,
    // and the same form dateText() writes.
    std::map<QString, double> daily; // mdate → litres
    // Grouping by day makes several milk rows on one date count as a single milk day. Rows of 1250
    // and 1130 hundredths add up to 2380, stored as 23.8 litres. TOTAL gives 0 where SUM would
    // give null.
    Rows rows =
        m_db.run(QStringLiteral("SELECT mdate, TOTAL(milk) AS litres FROM cow_milk WHERE farm_id = ? AND "
                                "animal_id = ? GROUP BY mdate ORDER BY mdate"),
                 {farm, animal.id});
    while (rows.next())
        daily.emplace(rows.value("mdate").toString(), rows.value("litres").toDouble() / 100.0); // hundredths

    std::vector<LactationPeriod> periods;
    // Walks the spans in reverse of the order the rules return. A span without milk is kept, with
    // zero litres and zero milk days.
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        LactationPeriod period{*span, 0.0, 0};
        // The two bounds take in both the first and the last day of the span, so milk recorded on
        // the end date still counts.
        const auto first = daily.lower_bound(dateText(span->start));
        const auto last = daily.upper_bound(dateText(span->end));
        for (auto it = first; it != last; ++it) {
            period.milk += it->second;
            ++period.milkDays;
        }
        periods.push_back(period);
    }
    return periods;
}

} // namespace velbrook::service
