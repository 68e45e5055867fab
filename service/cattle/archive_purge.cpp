/*
 * Purges deleted animals past their restorable window, farm by farm, with a transaction for each
 * farm's batch. runAll loops in place until a batch finds nothing, while the hourly timer calls
 * drain, which requeues itself through the event loop.
 */
#include "archive_purge.h"

#include "archive_store.h"
#include "database.h"
#include "derived_data.h"
#include "service_log.h"
#include "time_text.h"

#include <QFile>
#include <exception>

namespace velbrook::service {

void removePhotoFiles(const QString& cowImagesFolder, qint64 farm, const QStringList& files) {
    // The names come from stored rows, so they are names the service generated.
    for (const QString& file : files)
        QFile::remove(cowImagesFolder + QLatin1Char('/') + QString::number(farm) + QLatin1Char('/') + file);
}

ArchivePurge::ArchivePurge(Database& db, QString cowImagesFolder) : m_db(db), m_cowImages(std::move(cowImagesFolder)) {
    m_hourly.setInterval(std::chrono::hours(1));
    QObject::connect(&m_hourly, &QTimer::timeout, [this] { drain(); });
}

// Farms commit separately, so a failure in a later farm keeps the purges already committed.
int ArchivePurge::runBatch() {
    int purged = 0;
    ArchiveStore store(m_db);
    for (const qint64 farm : store.farmsWithDeleted()) {
        const QString before = dateTimeText(DerivedData(m_db).farmNow(farm).addSecs(-kRestorableSeconds));
        const std::vector<ExpiredDeletion> expired = store.expiredDeletions(farm, before, kBatch);
        if (expired.empty())
            continue;
        QStringList files;
        Database::Transaction tx(m_db);
        for (const ExpiredDeletion& animal : expired)
            files += store.purge(farm, animal.id, animal.milk);
        tx.commit();
        removePhotoFiles(m_cowImages, farm, files);
        purged += int(expired.size());
    }
    return purged;
}

// Ends because purge changes the status of each animal it takes, so the next batch cannot select
// it again.
void ArchivePurge::runAll() {
    while (runBatch() > 0) {
    }
}

void ArchivePurge::startHourly() {
    m_hourly.start();
}

void ArchivePurge::drain() {
    int purged = 0;
    try {
        purged = runBatch();
    } catch (const std::exception& fault) {
        // A busy database waits for the next hour.
        qCWarning(lcSvcDb) << "purge of deleted animals failed:" << fault.what();
        return;
    }
    // Going back to the event loop lets other work run between batches. With m_hourly as context,
    // a queued call is dropped when this object is destroyed.
    if (purged > 0)
        QTimer::singleShot(0, &m_hourly, [this] { drain(); });
}

} // namespace velbrook::service
