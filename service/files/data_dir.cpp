/*
 * Derives the paths of the database file and of the photo and logo folders from one root, and
 * creates the folders. Only the root is stored: paths are built on demand and a photo's existence
 * is asked of the disk on each call.
 */
#include "data_dir.h"

#include <QDir>
#include <QFileInfo>

namespace velbrook::service {

// Made absolute once, so a later change of the working directory does not move the paths.
DataDir::DataDir(const QString& root) : m_root(QDir(root).absolutePath()) {}

QString DataDir::databaseFile() const {
    return m_root + QStringLiteral("/velbrook.sqlite");
}
namespace {

// The empty name is ruled out first because the path would then end at the farm's folder, and
// exists() is true for folders too. "a.jpg" of farm 7 is looked for at <folder>/7/a.jpg.
bool photoFileExists(const QString& folder, qint64 farm, const QString& file) {
    return !file.isEmpty() &&
           QFileInfo::exists(folder + QLatin1Char('/') + QString::number(farm) + QLatin1Char('/') + file);
}

} // namespace

bool DataDir::cowPhotoExists(qint64 farm, const QString& file) const {
    return photoFileExists(cowImages(), farm, file);
}

bool DataDir::sirePhotoExists(qint64 farm, const QString& file) const {
    return photoFileExists(sireImages(), farm, file);
}

QString DataDir::cowImages() const {
    return m_root + QStringLiteral("/cowimages");
}
QString DataDir::sireImages() const {
    return m_root + QStringLiteral("/sireimages");
}
QString DataDir::logos() const {
    return m_root + QStringLiteral("/logos");
}

bool DataDir::prepare(QString* error) const {
    const QFileInfo rootInfo(m_root);
    if (rootInfo.exists() && !rootInfo.isDir()) {
        *error = QStringLiteral("%1 exists and is not a folder").arg(m_root);
        return false;
    }
    // mkpath also succeeds for a folder that is already there, so prepare can run at each start.
    // The first failure ends the loop, and folders made before it stay.
    for (const QString& folder : {m_root, cowImages(), sireImages(), logos()}) {
        if (!QDir().mkpath(folder)) {
            *error = QStringLiteral("cannot create the folder %1").arg(folder);
            return false;
        }
    }
    return true;
}

} // namespace velbrook::service
