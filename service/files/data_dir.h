#pragma once

#include <QString>

namespace velbrook::service {

// The service's data directory: the database file and the photo and logo folders.
class DataDir {
public:
    explicit DataDir(const QString& root);

    // Creates the root and its folders when missing; false with a reason when that fails.
    bool prepare(QString* error) const;

    QString root() const { return m_root; }
    QString databaseFile() const;
    QString cowImages() const;
    QString sireImages() const;
    QString logos() const;

    // Whether a stored photo's file is on disk, for the `exist` of photo records.
    bool cowPhotoExists(qint64 farm, const QString& file) const;
    bool sirePhotoExists(qint64 farm, const QString& file) const;

private:
    QString m_root;
};

} // namespace velbrook::service
