/*
 * Reads and writes a farm's sire catalogue, and presents its herd bulls in the same record form.
 * Catalogue sires are rows of `sires`, while bulls are picked from `animals` by their derived
 * state; the photos of both sit in one table, told apart by owner_kind. Events hold the sire as
 * free text, so refersTo() decides whether such a text means a given tag. No method opens a
 * transaction: a caller that checks and then writes must hold one around both.
 */
#include "sire_store.h"

#include "cattle_store.h"
#include "database.h"
#include "time_text.h"

#include <map>

namespace velbrook::service {

namespace {

// Both lists name their columns alike except for the ear tag, hence `tagColumn`. The images stay
// empty for the caller to fill.
SireRecord recordOf(const Rows& rows, const char* tagColumn) {
    return {rows.value("id").toLongLong(),
            rows.value(tagColumn).toString(),
            rows.value("name").toString(),
            rows.value("birth").toString(),
            rows.value("breed").toString(),
            rows.value("notes").toString(),
            {}};
}

// The records `listSql` reads for a farm, each given the files `photoSql` lists for its id, in that order.
std::vector<SireRecord> listWithPhotos(Database& db, qint64 farm, const QString& listSql,
                                       const char* tagColumn, const QString& photoSql) {
    std::vector<SireRecord> result;
    {
        // The block ends the first query before the second one starts.
        Rows rows = db.run(listSql, {farm});
        while (rows.next())
            result.push_back(recordOf(rows, tagColumn));
    }
    // One query fetches the photos of the whole farm and the map groups them by owner, so the
    // number of queries does not grow with the list. Appending keeps the order of `photoSql`
    // within each owner.
    std::map<qint64, QStringList> photos;
    Rows rows = db.run(photoSql, {farm});
    while (rows.next())
        photos[rows.value("owner_id").toLongLong()].append(rows.value("file").toString());
    // A record without photos gets an empty list, as the map creates the missing entry.
    for (SireRecord& record : result)
        record.images = photos[record.id];
    return result;
}

// A null text would bind as SQL NULL; the columns hold "" for nothing.
QString text(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

qint64 SireStore::count(qint64 farm) {
    Rows rows = m_db.run(QStringLiteral("SELECT COUNT(*) AS n FROM sires WHERE farm_id = ?"), {farm});
    return rows.next() ? rows.value("n").toLongLong() : 0;
}

std::vector<SireRecord> SireStore::catalogue(qint64 farm) {
    return listWithPhotos(m_db, farm,
                          QStringLiteral("SELECT id, eartag, name, birth, breed, notes FROM sires "
                                         "WHERE farm_id = ? ORDER BY id"),
                          "eartag",
                          QStringLiteral("SELECT owner_id, file FROM photos WHERE farm_id = ? AND "
                                         "owner_kind = 'sire' ORDER BY created_at, id"));
}

// The join also leaves out an animal that has no animal_state row. The photo query covers all
// animals of the farm; files of those that are not bulls are grouped but never picked up.
std::vector<SireRecord> SireStore::bulls(qint64 farm) {
    return listWithPhotos(
        m_db, farm,
        QStringLiteral("SELECT a.id, a.kupe, a.name, a.birth, a.breed, a.notes FROM animals a "
                       "JOIN animal_state s ON s.animal_id = a.id AND s.farm_id = a.farm_id "
                       "WHERE a.farm_id = ? AND a.status = 'live' AND a.gender = 1 "
                       "AND s.snf = 3 AND s.besi = 0 ORDER BY a.kupe, a.id"),
        "kupe",
        QStringLiteral("SELECT owner_id, file FROM photos WHERE farm_id = ? AND "
                       "owner_kind = 'animal' ORDER BY fav DESC, created_at, id"));
}

std::optional<SireRecord> SireStore::catalogueSire(qint64 farm, qint64 id) {
    std::optional<SireRecord> sire;
    {
        Rows rows = m_db.run(QStringLiteral("SELECT id, eartag, name, birth, breed, notes FROM sires "
                                            "WHERE farm_id = ? AND id = ?"),
                             {farm, id});
        if (!rows.next())
            return std::nullopt;
        sire = recordOf(rows, "eartag");
    }
    // Filled only after the block above has ended its query, since photos() runs another.
    sire->images = photos(farm, id);
    return sire;
}

// Searches the full bulls() list, so the same conditions apply: an animal that exists but is no
// longer live, or is in fattening, is not found.
std::optional<SireRecord> SireStore::bull(qint64 farm, qint64 id) {
    for (SireRecord& bull : bulls(farm)) {
        // `bull` is a reference into the temporary list; the move takes the record out instead of
        // copying its texts.
        if (bull.id == id)
            return std::move(bull);
    }
    return std::nullopt;
}

// Compares the folded keys, so " Ab-7 " is taken when "AB-7" is stored. Ids start at 1 in
// practice, so an `except` of 0 spares no sire, which suits a new one.
bool SireStore::tagTaken(qint64 farm, const QString& tag, qint64 except) {
    Rows rows =
        m_db.run(QStringLiteral("SELECT id FROM sires WHERE farm_id = ? AND eartag_key = ? AND id <> ?"),
                 {farm, tagKey(tag), except});
    return rows.next();
}

// Stores the tag as given beside its key; both must be written together, or tagTaken() would
// compare against an old tag. The record's id and images are ignored. Returns the new row's id.
qint64 SireStore::add(qint64 farm, const SireRecord& sire) {
    Rows rows =
        m_db.run(QStringLiteral("INSERT INTO sires (farm_id, eartag, eartag_key, name, birth, breed, notes, "
                                "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {farm, text(sire.eartag), tagKey(sire.eartag), text(sire.name), text(sire.birth),
                  text(sire.breed), text(sire.notes), nowMoment()});
    return rows.lastInsertId();
}

// Leaves created_at and the photos alone. An id that is not in the farm's catalogue changes
// nothing and raises no refusal, so the caller checks first.
void SireStore::update(qint64 farm, const SireRecord& sire) {
    m_db.run(QStringLiteral(
                 "UPDATE sires SET eartag = ?, eartag_key = ?, name = ?, birth = ?, breed = ?, notes = ? "
                 "WHERE farm_id = ? AND id = ?"),
             {text(sire.eartag), tagKey(sire.eartag), text(sire.name), text(sire.birth), text(sire.breed),
              text(sire.notes), farm, sire.id});
}

QStringList SireStore::remove(qint64 farm, qint64 id) {
    // Read before the deletes, because afterwards no row names the files. The files themselves are
    // left to the caller.
    const QStringList files = photos(farm, id);
    m_db.run(QStringLiteral("DELETE FROM photos WHERE farm_id = ? AND owner_kind = 'sire' AND owner_id = ?"),
             {farm, id});
    m_db.run(QStringLiteral("DELETE FROM sires WHERE farm_id = ? AND id = ?"), {farm, id});
    return files;
}

QStringList SireStore::photos(qint64 farm, qint64 sire) {
    QStringList files;
    Rows rows =
        m_db.run(QStringLiteral("SELECT file FROM photos WHERE farm_id = ? AND owner_kind = 'sire' AND "
                                "owner_id = ? ORDER BY created_at, id"),
                 {farm, sire});
    while (rows.next())
        files.append(rows.value("file").toString());
    return files;
}

// Does not check the number of photos or that the sire exists; addsireimg does both in the same
// transaction.
void SireStore::addPhoto(qint64 farm, qint64 sire, const QString& file, const QString& date) {
    m_db.run(QStringLiteral("INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, created_at) "
                            "VALUES (?, 'sire', ?, ?, ?, 0, ?)"),
             {farm, sire, file, date, nowMoment()});
}

// The test on the sire text is a C++ function, so SQL picks the events of the farm and the loop
// filters them. Skipping rows keeps the order of the query.
std::vector<InseminationRow> SireStore::inseminations(qint64 farm,
                                                      const std::function<bool(const QString&)>& matches) {
    std::vector<InseminationRow> result;
    Rows rows =
        m_db.run(QStringLiteral("SELECT e.id, e.animal_id, a.kupe, a.name, e.date, e.info, e.note, ") +
                     favouritePhotoColumn() +
                     QStringLiteral(" FROM events e JOIN animals a ON a.id = e.animal_id AND "
                                    "a.farm_id = e.farm_id WHERE e.farm_id = ? AND e.cat = 'TY' AND "
                                    "a.status IN ('live', 'disposed') ORDER BY e.date DESC, e.id DESC"),
                 {farm});
    while (rows.next()) {
        if (!matches(rows.value("info").toString()))
            continue;
        result.push_back({rows.value("id").toLongLong(), rows.value("animal_id").toLongLong(),
                          rows.value("kupe").toString(), rows.value("name").toString(),
                          rows.value("photo").toString(), rows.value("date").toString(),
                          rows.value("note").toString()});
    }
    return result;
}

bool SireStore::refersTo(const QString& text, const QString& eartag) {
    const QString tag = eartag.trimmed();
    // Without this, an empty tag would equal every empty sire text and claim all inseminations
    // that name no sire.
    if (tag.isEmpty())
        return false;
    const QString trimmed = text.trimmed();
    if (trimmed.compare(tag, Qt::CaseInsensitive) == 0)
        return true;
    // The separator keeps a tag from matching the end of a longer one: for the tag "TR-5",
    // "Karabas, tr-5" matches but "XTR-5" does not.
    const QString tail = QStringLiteral(", ") + tag;
    return trimmed.endsWith(tail, Qt::CaseInsensitive);
}

} // namespace velbrook::service
