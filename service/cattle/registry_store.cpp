/*
 * Holds the SQL that adds, edits, deletes and disposes of animals, and the lookups those writes
 * depend on. Tags are stored twice, as typed and as a trimmed, case-folded key, and comparisons go
 * through the key. The class opens no transaction itself, so a caller that combines a check with a
 * write has to wrap both. Statements filter by farm as well as by animal, so an id from another
 * farm matches nothing.
 */
#include "registry_store.h"

#include "database.h"
#include "time_text.h"

#include <vector>

namespace velbrook::service {

// Disposed animals are left out, so their tags can be used again, while deleted ones still hold
// theirs. `except` lets an edited animal keep its own tag; a new animal has no row to exclude and
// passes 0.
bool RegistryStore::tagTaken(qint64 farm, const QString& kupe, qint64 except) {
    return m_db
        .run(QStringLiteral("SELECT 1 FROM animals WHERE farm_id = ? AND kupe_key = ? AND id <> ? "
                            "AND status IN ('live', 'deleted')"),
             {farm, tagKey(kupe), except})
        .next();
}

bool RegistryStore::hasReproductiveEvents(qint64 farm, qint64 animal) {
    return m_db
        .run(QStringLiteral("SELECT 1 FROM events WHERE farm_id = ? AND animal_id = ? "
                            "AND cat IN ('DY', 'TY', 'KG', 'GK', 'AB', 'KA')"),
             {farm, animal})
        .next();
}

QString RegistryStore::firstEventDay(qint64 farm, qint64 animal) {
    Rows rows = m_db.run(QStringLiteral("SELECT MIN(date) AS first FROM events WHERE farm_id = ? AND animal_id = ?"),
                         {farm, animal});
    // MIN over no events still yields one row, holding NULL, so a missing row is not the only
    // empty case.
    if (!rows.next() || rows.value("first").isNull())
        return QString();
    // Keeps the day of a date-time: "2024-03-05 14:20" becomes "2024-03-05".
    return rows.value("first").toString().left(10);
}

qint64 RegistryStore::add(qint64 farm, const AnimalFields& f) {
    Rows rows = m_db.run(QStringLiteral("INSERT INTO animals (farm_id, kupe, kupe_key, name, gender, birth, breed, "
                                        "dam, sire, notes, status, created_at) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'live', ?)"),
                         {farm, f.kupe, tagKey(f.kupe), f.name, f.gender, f.birth, f.breed, f.dam, f.sire, f.notes,
                          nowText()});
    return rows.lastInsertId();
}

// Overwrites all the listed columns, so the caller must fill in the old value of any field that is
// to stay. The key is rewritten with the tag, since tagTaken() compares only the key.
void RegistryStore::update(qint64 farm, qint64 animal, const AnimalFields& f) {
    m_db.run(QStringLiteral("UPDATE animals SET kupe = ?, kupe_key = ?, name = ?, gender = ?, birth = ?, breed = ?, "
                            "dam = ?, sire = ?, notes = ? WHERE farm_id = ? AND id = ?"),
             {f.kupe, tagKey(f.kupe), f.name, f.gender, f.birth, f.breed, f.dam, f.sire, f.notes, farm, animal});
}

void RegistryStore::renameDam(qint64 farm, const QString& oldTag, const QString& newTag) {
    const QString oldKey = tagKey(oldTag);
    // Without this, a blank old tag would match dams that consist only of spaces, which pass the
    // SQL filter but fold to an empty key.
    if (oldKey.isEmpty())
        return;
    // Dam texts are typed by hand, so they are folded here rather than compared in SQL.
    std::vector<qint64> calves;
    {
        Rows rows = m_db.run(QStringLiteral("SELECT id, dam FROM animals WHERE farm_id = ? AND dam <> ''"), {farm});
        while (rows.next()) {
            if (tagKey(rows.value("dam").toString()) == oldKey)
                calves.push_back(rows.value("id").toLongLong());
        }
    }
    // The ids are gathered first and the query is closed by its block, so no row is updated while
    // the same table is still being read. For old tag "TR12", a dam typed as " tr12" is also
    // replaced.
    for (const qint64 calf : calves)
        m_db.run(QStringLiteral("UPDATE animals SET dam = ? WHERE farm_id = ? AND id = ?"), {newTag, farm, calf});
}

// Touches only a live row, so repeating the call leaves the first deletion's values as they are.
void RegistryStore::markDeleted(qint64 farm, qint64 animal, bool milk) {
    m_db.run(QStringLiteral("UPDATE animals SET status = 'deleted', deleted_at = ?, deleted_milk = ? "
                            "WHERE farm_id = ? AND id = ? AND status = 'live'"),
             {nowText(), milk ? 1 : 0, farm, animal});
}

// Unlike a deletion, this takes the animal out of its herd and ration. A row that is no longer
// live is left unchanged.
void RegistryStore::markDisposed(qint64 farm, qint64 animal, const QString& date, const QString& reason,
                                 const QString& notes) {
    m_db.run(QStringLiteral("UPDATE animals SET status = 'disposed', dis_date = ?, dis_reason = ?, dis_notes = ?, "
                            "herd_id = NULL, ration_id = NULL WHERE farm_id = ? AND id = ? AND status = 'live'"),
             {date, reason, notes, farm, animal});
}

// The inner join gives no row when the animal has no ration or the ration belongs to another farm;
// both come back as nullopt.
std::optional<AnimalRation> RegistryStore::ration(qint64 farm, qint64 animal) {
    Rows rows = m_db.run(QStringLiteral("SELECT r.id, r.name, r.cost, r.type FROM animals a "
                                        "JOIN rations r ON r.id = a.ration_id AND r.farm_id = a.farm_id "
                                        "WHERE a.farm_id = ? AND a.id = ?"),
                         {farm, animal});
    if (!rows.next())
        return std::nullopt;
    return AnimalRation{rows.value("id").toLongLong(), rows.value("name").toString(), rows.value("cost").toDouble(),
                        rows.value("type").toString()};
}

} // namespace velbrook::service
