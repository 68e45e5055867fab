/*
 * Works out the state and the automatic reminders of live animals from their events and stores
 * them, so lists and counts can read plain tables. current() compares the stamp in farm_state with
 * today and the settings, and rebuilds the farm when either differs; refreshAnimals() redoes only
 * the named animals. Both end in derive(), which loads rules, animals, events and stored reminders
 * into memory, asks AnimalRules for the results, then writes the state and reconciles the
 * reminders. Reminders of kind "task" and "manual" are not loaded, so the reconciling leaves them
 * alone.
 */
#include "derived_data.h"

#include "account_store.h"
#include "animal_rules.h"
#include "database.h"
#include "time_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <map>
#include <tuple>
#include <unordered_map>

namespace velbrook::service {

namespace {

using Key = std::tuple<QString, qint64, qint64>; // kind, anchor event, rule

// Filled by position, so the order must follow the fields of RuleSettings. A setting added here
// also has to go into signature(), or changing it would not trigger a rebuild.
RuleSettings ruleSettings(const FarmSettings& s) {
    return {s.weannotif, s.weanday, s.pregnotif, s.pregday, s.drynotif, s.dryday};
}

// What the stored rows were derived with, besides the day.
QString signature(const RuleSettings& s) {
    // Flags are written as 0 or 1, so weaning on at 60, pregnancy off at 220 and drying on at 50
    // give "1,60,0,220,1,50". The text is compared as a whole; a changed format makes every stored
    // stamp differ and each farm rebuild once.
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(int(s.weannotif))
        .arg(s.weanday)
        .arg(int(s.pregnotif))
        .arg(s.pregday)
        .arg(int(s.drynotif))
        .arg(s.dryday);
}

// A reminder row as loaded, with the texts and dates kept as stored so they can be compared
// directly with the wanted ones. done and userDone stay apart because a set userDone stops events
// from closing the row.
struct StoredReminder {
    qint64 id = 0;
    ReminderKey key;
    QString start;
    QString end;
    QString title;
    QString text;
    bool done = false;
    bool userDone = false;
};

const QString kAnimalColumns = QStringLiteral("SELECT id, gender, birth, breed FROM animals ");
const QString kEventColumns =
    QStringLiteral("SELECT e.id, e.animal_id, e.cat, e.date, e.deger, e.deger2, e.info FROM events e ");

// The day of a stored "yyyy-MM-dd…" text; the stored texts are normalised, so no general parser is needed.
QDate dayOf(const QString& text) {
    // Text too short for a date, such as the empty string from a NULL column, gives an invalid
    // QDate.
    if (text.size() < 10)
        return {};
    // Builds a number from fixed positions: in "2024-03-05 08:30" the two characters from index 5
    // give 0, then 0 * 10 + 3 = 3. The time part is never reached.
    const auto digits = [&text](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i)
            value = value * 10 + (text[i].unicode() - '0');
        return value;
    };
    return QDate(digits(0, 4), digits(5, 2), digits(8, 2));
}

AnimalEvent eventOf(const Rows& rows) {
    AnimalEvent e;
    e.id = rows.value("id").toLongLong();
    e.cat = rows.value("cat").toString();
    e.date = rows.value("date").toString();
    e.day = dayOf(e.date);
    e.deger = rows.value("deger").toInt();
    e.deger2 = rows.value("deger2").toInt();
    e.info = rows.value("info").toString();
    return e;
}

} // namespace

// Shifts UTC by the account's offset, so 22:30 UTC with 180 minutes reads 01:30 on the next day.
// The result is rebuilt from date and time alone: it holds the farm's wall clock but not its zone,
// so use it for calendar days, not for comparing instants. Without an offset the server's local
// time is used.
QDateTime DerivedData::farmNow(qint64 farm) {
    Rows rows = m_db.run(QStringLiteral("SELECT utc_offset_min FROM accounts WHERE id = ?"), {farm});
    if (rows.next() && !rows.value("utc_offset_min").isNull()) {
        const qint64 minutes = rows.value("utc_offset_min").toLongLong();
        const QDateTime utc = QDateTime::currentDateTimeUtc().addSecs(minutes * 60);
        return QDateTime(utc.date(), utc.time());
    }
    return QDateTime::currentDateTime();
}

// Cheap when the stamp matches: the settings and one farm_state row are read and nothing is
// written. A missing stamp counts as a mismatch, so a farm's first call builds everything.
QDate DerivedData::current(qint64 farm) {
    const QDate today = farmToday(farm);
    const QString wanted = signature(ruleSettings(AccountStore(m_db).settings(farm)));
    {
        Rows stamp = m_db.run(QStringLiteral("SELECT day, settings FROM farm_state WHERE farm_id = ?"), {farm});
        if (stamp.next() && stamp.value("day").toString() == dateText(today) &&
            stamp.value("settings").toString() == wanted)
            return today;
    }
    // The derived rows and the stamp are committed together, so a farm is not marked current by a
    // rebuild that stopped halfway.
    Database::Transaction tx(m_db);
    refreshFarm(farm, today);
    tx.commit();
    return today;
}

// Opens no transaction itself; current() wraps it in one. The stamp is written after derive() and
// replaces the farm's earlier one, so there is a single stamp per farm.
void DerivedData::refreshFarm(qint64 farm, QDate today) {
    derive(farm, today, nullptr);
    const QString settings = signature(ruleSettings(AccountStore(m_db).settings(farm)));
    m_db.run(QStringLiteral("INSERT INTO farm_state (farm_id, day, settings) VALUES (?, ?, ?) "
                            "ON CONFLICT (farm_id) DO UPDATE SET day = excluded.day, settings = excluded.settings"),
             {farm, dateText(today), settings});
}

// Leaves the farm stamp alone: refreshing a few animals says nothing about the others, and a new
// stamp would make current() skip them. Pass each id once, because events are appended on each
// read.
void DerivedData::refreshAnimals(qint64 farm, const std::vector<qint64>& animalIds) {
    derive(farm, farmToday(farm), &animalIds);
}

// A null `only` means the whole farm. Otherwise ids that are not live animals of this farm are
// passed over, and their stored rows stay as they are.
void DerivedData::derive(qint64 farm, QDate today, const std::vector<qint64>* only) {
    const RuleSettings settings = ruleSettings(AccountStore(m_db).settings(farm));

    std::vector<FarmRule> rules;
    // Reminder rows hold just the rule id, so the type needed for a ReminderKey is looked up here.
    std::unordered_map<qint64, QString> ruleTypes;
    {
        Rows rows = m_db.run(QStringLiteral("SELECT id, type, cat, title, text, days, created_at FROM farm_rules "
                                            "WHERE farm_id = ? ORDER BY id"),
                             {farm});
        while (rows.next()) {
            FarmRule rule{rows.value("id").toLongLong(), rows.value("type").toString(),
                          rows.value("cat").toString(),  rows.value("title").toString(),
                          rows.value("text").toString(), rows.value("days").toInt(),
                          QDate::fromString(rows.value("created_at").toString().left(10),
                                            QStringLiteral("yyyy-MM-dd"))};
            // Has to come before the move below, which may leave rule.type empty.
            ruleTypes[rule.id] = rule.type;
            rules.push_back(std::move(rule));
        }
    }

    // The animals with their events: the whole farm in two ordered reads, or the named animals one by one.
    std::map<qint64, AnimalFacts> animals;
    const auto readAnimal = [&animals](const Rows& rows) {
        AnimalFacts facts;
        facts.id = rows.value("id").toLongLong();
        facts.gender = rows.value("gender").toInt();
        facts.birth = dayOf(rows.value("birth").toString());
        facts.breed = rows.value("breed").toString();
        animals.emplace(facts.id, std::move(facts));
    };
    // Events are appended in the order read, so the queries feeding this sort by date and then id.
    // Events of an animal that was not loaded are dropped.
    const auto readEvents = [&animals](Rows& rows) {
        while (rows.next()) {
            const auto it = animals.find(rows.value("animal_id").toLongLong());
            if (it != animals.end())
                it->second.events.push_back(eventOf(rows));
        }
    };
    std::map<qint64, std::vector<StoredReminder>> stored;
    const auto readStored = [&stored, &ruleTypes](Rows& rows) {
        while (rows.next()) {
            StoredReminder r;
            r.id = rows.value("id").toLongLong();
            r.key.kind = rows.value("kind").toString();
            r.key.anchorEid = rows.value("anchor_eid").toLongLong();
            r.key.ruleId = rows.value("rule_id").toLongLong();
            r.key.basis = rows.value("basis").toString();
            // A rule id without a farm rule, such as 0 or that of a removed rule, gives an empty
            // type here.
            r.key.ruleType = ruleTypes[r.key.ruleId];
            r.start = rows.value("start").toString();
            r.end = rows.value("end").toString();
            r.title = rows.value("title").toString();
            r.text = rows.value("text").toString();
            r.done = rows.value("done").toInt() == 1;
            r.userDone = rows.value("user_done").toInt() == 1;
            stored[rows.value("animal_id").toLongLong()].push_back(std::move(r));
        }
    };
    const QString storedColumns = QStringLiteral(
        "SELECT r.id, r.animal_id, r.kind, r.anchor_eid, r.rule_id, r.basis, r.start, r.\"end\", r.title, "
        "r.text, r.done, r.user_done FROM reminders r ");
    if (!only) {
        Rows rows = m_db.run(kAnimalColumns + QStringLiteral("WHERE farm_id = ? AND status = 'live'"), {farm});
        while (rows.next())
            readAnimal(rows);
        rows.done();
        // Driven by the animals, so each animal's events come from its own index range, already in order.
        Rows events = m_db.run(QStringLiteral("SELECT e.id, e.animal_id, e.cat, e.date, e.deger, e.deger2, e.info "
                                              "FROM animals a JOIN events e ON e.animal_id = a.id "
                                              "WHERE a.farm_id = ? AND a.status = 'live' "
                                              "ORDER BY a.id, e.date, e.id"),
                               {farm});
        readEvents(events);
        events.done();
        Rows reminders = m_db.run(storedColumns + QStringLiteral("JOIN animals a ON a.id = r.animal_id "
                                                                 "WHERE r.farm_id = ? AND a.status = 'live' "
                                                                 "AND r.kind NOT IN ('task', 'manual')"),
                                  {farm});
        readStored(reminders);
    } else {
        for (const qint64 id : *only) {
            Rows rows = m_db.run(kAnimalColumns + QStringLiteral("WHERE farm_id = ? AND id = ? AND status = 'live'"),
                                 {farm, id});
            if (!rows.next())
                continue;
            readAnimal(rows);
            rows.done();
            Rows events = m_db.run(kEventColumns + QStringLiteral("WHERE e.farm_id = ? AND e.animal_id = ? "
                                                                  "ORDER BY e.date, e.id"),
                                   {farm, id});
            readEvents(events);
            events.done();
            // The unary plus keeps SQLite off the farm index, which would read every reminder of the farm
            // for each animal; the animal's own index range is a few rows.
            Rows reminders = m_db.run(storedColumns + QStringLiteral("WHERE r.animal_id = ? AND +r.farm_id = ? "
                                                                     "AND r.kind NOT IN ('task', 'manual')"),
                                      {id, farm});
            readStored(reminders);
        }
    }

    const QString day = dateText(today);
    const QString createdAt = day + QStringLiteral(" 00:00:00");
    for (const auto& [id, facts] : animals) {
        const AnimalRules derived(facts, settings, today);
        const AnimalState s = derived.state();
        QJsonArray vals;
        for (const QString& v : s.durumVals)
            vals.append(v);
        // The column list, the placeholders and the values must stay in step. An existing row
        // keeps its farm_id, which is not among the updated columns. An empty durumKey is stored
        // as NULL, which the list row reads as no message.
        m_db.run(
            QStringLiteral(
                "INSERT INTO animal_state (animal_id, farm_id, day, snf, gebe, sagmal, kuru, tohum, fresh, "
                "\"open\", besi, hasta, res1, res2, uyari, durum_key, durum_vals, calving, lact_start, "
                "lact_state) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                "ON CONFLICT (animal_id) DO UPDATE SET day = excluded.day, snf = excluded.snf, "
                "gebe = excluded.gebe, sagmal = excluded.sagmal, kuru = excluded.kuru, tohum = excluded.tohum, "
                "fresh = excluded.fresh, \"open\" = excluded.\"open\", besi = excluded.besi, "
                "hasta = excluded.hasta, res1 = excluded.res1, res2 = excluded.res2, uyari = excluded.uyari, "
                "durum_key = excluded.durum_key, durum_vals = excluded.durum_vals, calving = excluded.calving, "
                "lact_start = excluded.lact_start, lact_state = excluded.lact_state"),
            {id, farm, day, s.snf, s.gebe, s.sagmal, s.kuru, s.tohum, s.fresh, s.open, s.besi, s.hasta, s.res1,
             s.res2, s.uyari, s.durumKey.isEmpty() ? QVariant() : QVariant(s.durumKey),
             QString::fromUtf8(QJsonDocument(vals).toJson(QJsonDocument::Compact)), orEmpty(s.calving),
             orEmpty(s.lactStart),
             s.lactState});

        // Reminders: stored rows matched to wanted ones by key; see the README for the steps.
        std::map<Key, WantedReminder> wanted;
        // The key is copied out before w is moved into the map. It leaves out the basis on purpose
        // of matching: a reminder whose basis changed is still found under the same kind, anchor
        // and rule, and is updated instead of replaced. For equal keys the first wanted reminder
        // stays.
        for (WantedReminder& w : derived.reminders(rules)) {
            Key key{w.kind, w.anchorEid, w.ruleId};
            wanted.emplace(std::move(key), std::move(w));
        }
        for (const StoredReminder& row : stored[id]) {
            const Key key{row.key.kind, row.key.anchorEid, row.key.ruleId};
            // Without its anchor the row goes, even when it was already done.
            if (!derived.anchorExists(row.key)) {
                m_db.run(QStringLiteral("DELETE FROM reminders WHERE farm_id = ? AND id = ?"), {farm, row.id});
                continue;
            }
            const auto match = wanted.find(key);
            // closed is true only for a row that events close in this run. A row already done
            // stays done, even if the events would no longer close it.
            const bool closed = !row.done && !row.userDone && derived.closedByEvents(row.key);
            const bool done = row.done || closed;
            // A reminder no longer wanted is deleted while open but kept once done. One that
            // events have just closed is kept as well and gets its done flag here.
            if (match == wanted.end()) {
                if (!done)
                    m_db.run(QStringLiteral("DELETE FROM reminders WHERE farm_id = ? AND id = ?"), {farm, row.id});
                else if (closed)
                    m_db.run(QStringLiteral("UPDATE reminders SET done = 1 WHERE farm_id = ? AND id = ?"),
                             {farm, row.id});
                continue;
            }
            const WantedReminder& w = match->second;
            const bool isRule = row.key.kind == QLatin1StringView("rule");
            // A changed basis rewrites any matched row, done or not, and carries the done flag
            // along. Changed texts or dates alone count only for open rule reminders: one stored
            // from 2024-05-10 and now wanted from 2024-05-12 is rewritten, while a done one keeps
            // what it said.
            const bool moved = row.key.basis != w.basis;
            const bool ruleChanged = isRule && !done &&
                                     (row.start != dateText(w.start) || row.end != dateText(w.end) ||
                                      row.title != w.title || row.text != w.text);
            if (moved || ruleChanged) {
                m_db.run(QStringLiteral("UPDATE reminders SET basis = ?, ecat = ?, edate = ?, title = ?, text = ?, "
                                        "start = ?, \"end\" = ?, done = ? WHERE farm_id = ? AND id = ?"),
                         {orEmpty(w.basis), orEmpty(w.ecat), orEmpty(w.edate), w.title, w.text, dateText(w.start), dateText(w.end),
                          int(done), farm, row.id});
            } else if (closed) {
                // Needed only when the row was not rewritten, as the update above already stores
                // done.
                m_db.run(QStringLiteral("UPDATE reminders SET done = 1 WHERE farm_id = ? AND id = ?"),
                         {farm, row.id});
            }
            // Whatever is left in the map afterwards has no stored row and gets inserted. A second
            // stored row with the same key finds no match any more, so it is deleted if still
            // open.
            wanted.erase(match);
        }
        // A new reminder can be stored as done at once, when the animal's events already close it.
        // Rule id 0 stands for no rule and gets an empty type.
        for (const auto& [key, w] : wanted) {
            ReminderKey rk{w.kind, w.anchorEid, w.ruleId, w.basis,
                           w.ruleId ? ruleTypes[w.ruleId] : QString()};
            m_db.run(QStringLiteral("INSERT INTO reminders (farm_id, animal_id, kind, anchor_eid, rule_id, basis, "
                                    "ecat, edate, title, text, start, \"end\", done, user_done, dismissed, "
                                    "\"user\", created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, "
                                    "'all', ?)"),
                     {farm, id, w.kind, w.anchorEid, w.ruleId, orEmpty(w.basis), orEmpty(w.ecat), orEmpty(w.edate), w.title, w.text,
                      dateText(w.start), dateText(w.end), int(derived.closedByEvents(rk)), createdAt});
        }
    }
}

} // namespace velbrook::service
