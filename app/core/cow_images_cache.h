#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <optional>

// The disk cache of every picture downloaded from the farm service's photo folders. A file is named by a
// hash of its address; its modification time is its last use, so the folder itself is the index.
// Clean-up: beyond the most recently used maxFiles files, and every file unused for longer than staleAge,
// is removed — once at start and 10 s after a look-up.
class CowImagesCache : public QObject {
    Q_OBJECT

public:
    struct Policy {
        QString directory;
        qint64 staleSeconds = 14 * 24 * 3600;
        int maxFiles = 360;
        int cleanUpDelayMs = 10000;
    };
    // The run's one cache, in "twoWeeksCache" under the temporary directory.
    static CowImagesCache& instance();
    static Policy defaultPolicy();

    // A cache over its own folder; the app uses instance(), tests build their own to see a restart.
    explicit CowImagesCache(Policy policy, QObject* parent = nullptr);

    // The local file of the picture at `url`: from the folder when it is there, downloaded otherwise.
    // No value when the download fails or the reply is not a picture.
    QCoro::Task<std::optional<QString>> file(QUrl url);

    QString fileFor(const QUrl& url) const;
    const Policy& policy() const { return policy_; }
    void cleanUp();

private:
    void scheduleCleanUp();
    QCoro::Task<bool> download(QUrl url, QString path);

    Policy policy_;
    QNetworkAccessManager network_;
    QTimer cleanUpTimer_;
};
