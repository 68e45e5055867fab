#pragma once

#include <QString>
#include <QTimer>

namespace velbrook::service {

class Database;

// Removes for good the animals whose restorable window has passed: at start, then every hour, in batches
// of a bounded size so that a large backlog never holds the database or the event loop for long.
class ArchivePurge {
public:
    static constexpr int kBatch = 100;

    ArchivePurge(Database& db, QString cowImagesFolder);

    // One batch per farm that has expired deletions; the number of animals purged.
    int runBatch();
    // Batches until nothing is left.
    void runAll();
    // Every hour, one batch per turn of the event loop until the backlog is gone.
    void startHourly();

private:
    void drain();

    Database& m_db;
    QString m_cowImages;
    QTimer m_hourly;
};

// Removes the photo files of purged animals, after the commit that removed their rows.
void removePhotoFiles(const QString& cowImagesFolder, qint64 farm, const QStringList& files);

} // namespace velbrook::service
