/*
 * Holds the statements that move an animal between the archive states and back to live. An animals
 * row is never deleted here: restoring sets its status to live, and purging turns it into a
 * tombstone after removing what hangs on it. No method opens a transaction, so a caller that
 * combines checks, restores or purges must hold one around them.
 */
#include "archive_store.h"

#include "database.h"

namespace velbrook::service {

// The bound is inclusive, the counterpart of the strict one in expiredDeletions. Deletions with
// the same time are ordered by falling id, which keeps the list stable.
std::vector<DeletedRecord> ArchiveStore::deletedSince(qint64 farm, const QString& since) {
    Rows rows = m_db.run(QStringLiteral("SELECT id, kupe, name, deleted_at FROM animals WHERE farm_id = ? AND "
                                        "status = 'deleted' AND deleted_at >= ? ORDER BY deleted_at DESC, id DESC"),
                         {farm, since});
    std::vector<DeletedRecord> result;
    while (rows.next())
        result.push_back({rows.value("id").toLongLong(), rows.value("kupe").toString(), rows.value("name").toString(),
                          rows.value("deleted_at").toString()});
    return result;
}

std::vector<DisposedRecord> ArchiveStore::disposedIn(qint64 farm, int year) {
    // The dates are compared as text, so the year is padded to four digits to sort properly; 2024
    // gives the bounds 2024-01-01 and 2024-12-31.
    const QString first = QStringLiteral("%1-01-01").arg(year, 4, 10, QLatin1Char('0'));
    const QString last = QStringLiteral("%1-12-31").arg(year, 4, 10, QLatin1Char('0'));
    Rows rows = m_db.run(disposedColumns() + QStringLiteral("WHERE farm_id = ? AND status = 'disposed' AND "
                                                            "dis_date >= ? AND dis_date <= ? "
                                                            "ORDER BY dis_date DESC, id DESC"),
                         {farm, first, last});
    std::vector<DisposedRecord> result;
    while (rows.next())
        result.push_back(disposedRecordOf(rows));
    return result;
}

// Live and purged animals give nullopt, just like an id of another farm. Columns that are NULL for
// the status come out as empty strings.
std::optional<ArchivedAnimal> ArchiveStore::archived(qint64 farm, qint64 animal) {
    Rows rows = m_db.run(QStringLiteral("SELECT status, kupe, deleted_at, dis_date FROM animals WHERE farm_id = ? "
                                        "AND id = ? AND status IN ('deleted', 'disposed')"),
                         {farm, animal});
    if (!rows.next())
        return std::nullopt;
    return ArchivedAnimal{rows.value("status").toString(), rows.value("kupe").toString(),
                          rows.value("deleted_at").toString(), rows.value("dis_date").toString()};
}

// herd_id is left alone because its foreign key sets it to NULL when the group is deleted.
// ration_id has no such key, so the subquery looks the ration up again: it yields the same id when
// the ration still exists in the farm and NULL when it does not.
void ArchiveStore::restoreDeleted(qint64 farm, qint64 animal) {
    m_db.run(QStringLiteral("UPDATE animals SET status = 'live', deleted_at = NULL, deleted_milk = 0, "
                            "ration_id = (SELECT r.id FROM rations r WHERE r.farm_id = animals.farm_id AND "
                            "r.id = animals.ration_id) WHERE farm_id = ? AND id = ? AND status = 'deleted'"),
             {farm, animal});
}

// The status condition makes a call for an animal that is not disposed change nothing. The caller
// has to check the tag first, because the row enters the unique tag index again here.
void ArchiveStore::restoreDisposed(qint64 farm, qint64 animal) {
    m_db.run(QStringLiteral("UPDATE animals SET status = 'live', herd_id = NULL, ration_id = NULL, dis_date = NULL, "
                            "dis_reason = NULL, dis_notes = NULL WHERE farm_id = ? AND id = ? AND status = 'disposed'"),
             {farm, animal});
}

// Does not test the animal's status, so the caller must have established that it may be purged.
QStringList ArchiveStore::purge(qint64 farm, qint64 animal, bool milk) {
    QStringList files;
    {
        Rows rows = m_db.run(QStringLiteral("SELECT file FROM photos WHERE farm_id = ? AND owner_kind = 'animal' AND "
                                            "owner_id = ?"),
                             {farm, animal});
        while (rows.next())
            files.append(rows.value("file").toString());
    }
    // These deletes are explicit because the animals row stays, so its ON DELETE CASCADE keys
    // never fire; photos and reminders have no key to animals at all.
    m_db.run(QStringLiteral("DELETE FROM photos WHERE farm_id = ? AND owner_kind = 'animal' AND owner_id = ?"),
             {farm, animal});
    m_db.run(QStringLiteral("DELETE FROM events WHERE farm_id = ? AND animal_id = ?"), {farm, animal});
    m_db.run(QStringLiteral("DELETE FROM reminders WHERE farm_id = ? AND animal_id = ?"), {farm, animal});
    m_db.run(QStringLiteral("DELETE FROM animal_state WHERE farm_id = ? AND animal_id = ?"), {farm, animal});
    if (milk)
        m_db.run(QStringLiteral("DELETE FROM cow_milk WHERE farm_id = ? AND animal_id = ?"), {farm, animal});
    // Status purged takes the row out of the unique tag index, which frees the ear tag for another
    // animal although the tombstone keeps it.
    m_db.run(QStringLiteral("UPDATE animals SET status = 'purged', birth = '', breed = '', dam = '', sire = '', "
                            "notes = '', herd_id = NULL, ration_id = NULL, deleted_at = NULL, deleted_milk = 0, "
                            "dis_date = NULL, dis_reason = NULL, dis_notes = NULL WHERE farm_id = ? AND id = ?"),
             {farm, animal});
    return files;
}

std::vector<qint64> ArchiveStore::farmsWithDeleted() {
    Rows rows = m_db.run(QStringLiteral("SELECT DISTINCT farm_id FROM animals WHERE status = 'deleted' ORDER BY farm_id"));
    std::vector<qint64> farms;
    while (rows.next())
        farms.push_back(rows.value("farm_id").toLongLong());
    return farms;
}

// deleted_milk is the choice stored on the animal's row; it is handed on so that purge knows
// whether the milk records go too.
std::vector<ExpiredDeletion> ArchiveStore::expiredDeletions(qint64 farm, const QString& before, int limit) {
    Rows rows = m_db.run(QStringLiteral("SELECT id, deleted_milk FROM animals WHERE farm_id = ? AND status = 'deleted' "
                                        "AND deleted_at < ? ORDER BY id LIMIT ?"),
                         {farm, before, limit});
    std::vector<ExpiredDeletion> result;
    while (rows.next())
        result.push_back({rows.value("id").toLongLong(), rows.value("deleted_milk").toInt() == 1});
    return result;
}

} // namespace velbrook::service
