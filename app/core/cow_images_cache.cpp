/*
 * Keeps downloaded photos as files in one folder and hands out their paths. There is no index: the
 * file name is a hash of the address, and the modification time serves as the time of last use.
 * file answers from the folder or goes through download, which stores nothing but content
 * recognised as a picture. cleanUp runs at construction and again some time after look-ups,
 * deleting by age and by number.
 */
#include "cow_images_cache.h"

#include <QBuffer>
#include <QCoro/QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QSaveFile>
#include <algorithm>

Q_LOGGING_CATEGORY(lcPhotos, "velbrook.photos")

namespace {

// Opened for reading and writing because setting the time needs an open file, while write-only
// would empty it.
void markUsed(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

// Checks the content rather than the declared type, so an error page answered with status 200 is
// not stored as a photo.
bool isPicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

} // namespace

CowImagesCache::Policy CowImagesCache::defaultPolicy() {
    Policy policy;
    policy.directory = QDir(QDir::tempPath()).filePath(QStringLiteral("twoWeeksCache"));
    return policy;
}

CowImagesCache& CowImagesCache::instance() {
    static CowImagesCache* cache = new CowImagesCache(defaultPolicy());
    return *cache;
}

CowImagesCache::CowImagesCache(Policy policy, QObject* parent) : QObject(parent), policy_(std::move(policy)) {
    network_.setTransferTimeout(30000);
    cleanUpTimer_.setSingleShot(true);
    cleanUpTimer_.setInterval(policy_.cleanUpDelayMs);
    connect(&cleanUpTimer_, &QTimer::timeout, this, &CowImagesCache::cleanUp);
    QDir().mkpath(policy_.directory);
    cleanUp();
}

QString CowImagesCache::fileFor(const QUrl& url) const {
    const QByteArray hash = QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha256).toHex();
    return QDir(policy_.directory).filePath(QString::fromLatin1(hash));
}

// A running timer is left alone: restarting it at each look-up would let steady use put the
// clean-up off for ever.
void CowImagesCache::scheduleCleanUp() {
    if (!cleanUpTimer_.isActive())
        cleanUpTimer_.start();
}

QCoro::Task<std::optional<QString>> CowImagesCache::file(QUrl url) {
    scheduleCleanUp();
    const QString path = fileFor(url);
    if (QFileInfo::exists(path)) {
        markUsed(path);
        co_return path;
    }
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        co_return std::nullopt;
    const bool ok = co_await download(url, path);
    if (!ok)
        co_return std::nullopt;
    // A slow download can outlast the clean-up its look-up scheduled; the new file must be counted too.
    scheduleCleanUp();
    co_return path;
}

QCoro::Task<bool> CowImagesCache::download(QUrl url, QString path) {
    const QNetworkRequest request(url);
    QNetworkReply* reply = network_.get(request);
    co_await reply;
    // Deletion waits for the event loop, and no further wait follows here, so the reply can still
    // be read below.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        qCDebug(lcPhotos) << "photo download failed:" << status << reply->errorString();
        co_return false;
    }
    const QByteArray bytes = reply->readAll();
    if (!isPicture(bytes))
        co_return false;
    // The folder sits among temporary files by default and may vanish while the program runs.
    QDir().mkpath(policy_.directory);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        qCDebug(lcPhotos) << "photo not stored:" << out.errorString();
        co_return false;
    }
    co_return true;
}

void CowImagesCache::cleanUp() {
    QDir dir(policy_.directory);
    QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    // Most recently used first; equal times by name, so that the order is stable.
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified(), tb = b.lastModified();
        return ta != tb ? ta > tb : a.fileName() < b.fileName();
    });
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-policy_.staleSeconds);
    // Either limit is enough to delete. With maxFiles 3 and five files, those at positions 3 and 4
    // go even when fresh; a stale one goes even at position 0.
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (i >= policy_.maxFiles || files[i].lastModified() < staleBefore)
            QFile::remove(files[i].filePath());
    }
}
