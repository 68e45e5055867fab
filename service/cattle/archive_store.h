#pragma once

#include "detail_store.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace velbrook::service {

class Database;

// A deleted animal may be restored for 72 hours; a disposed one brought back for 365 days.
inline constexpr qint64 kRestorableSeconds = 72 * 3600;
inline constexpr int kBringBackDays = 365;

// An animal out of the live herd, with what the restore checks need.
struct ArchivedAnimal {
    QString status; // deleted, disposed
    QString kupe;
    QString deletedAt; // "" unless deleted
    QString disDate;   // "" unless disposed
};

// One animal whose restorable window has passed.
struct ExpiredDeletion {
    qint64 id = 0;
    bool milk = false; // its per-cow milk goes with it
};

// The SQL of the deleted and disposed archives and of the purge. Every statement is scoped by the farm.
class ArchiveStore {
public:
    explicit ArchiveStore(Database& db) : m_db(db) {}

    // Deleted at or after `since`, newest first.
    std::vector<DeletedRecord> deletedSince(qint64 farm, const QString& since);
    // Disposed in `year`, newest disposal first.
    std::vector<DisposedRecord> disposedIn(qint64 farm, int year);
    // A deleted or disposed animal of the farm.
    std::optional<ArchivedAnimal> archived(qint64 farm, qint64 animal);

    // Live again with its group, and with its ration when that still exists.
    void restoreDeleted(qint64 farm, qint64 animal);
    // Live again in no group and on no ration, its disposal fields cleared.
    void restoreDisposed(qint64 farm, qint64 animal);

    // The animal loses its events, reminders, derived state and photo rows (and its per-cow milk when
    // `milk`); the row stays as a tombstone with id, ear tag and name. Returns the photo files to remove.
    QStringList purge(qint64 farm, qint64 animal, bool milk);

    std::vector<qint64> farmsWithDeleted();
    // At most `limit` animals deleted before `before`.
    std::vector<ExpiredDeletion> expiredDeletions(qint64 farm, const QString& before, int limit);

private:
    Database& m_db;
};

} // namespace velbrook::service
