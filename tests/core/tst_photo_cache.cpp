/*
 * Runs CowImagesCache against a scripted local server and checks which look-ups cause a request,
 * what stays on disk and what the clean-up deletes. The tests wait for each look-up through view()
 * and count the server's requests to tell a stored photo from a downloaded one. A file's
 * modification time serves as its last use, so setLastUse can age a photo without waiting. Caches
 * made from policy() share one directory: a second instance plays the restarted program, and
 * init() empties the directory between tests.
 */
#include "cow_images_cache.h"
#include "scripted_server.h"

#include <QBuffer>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// PNG is lossless, so the tests can compare pixels exactly.
QByteArray png(QColor color) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ScriptedServer::Reply picture(QColor color) {
    ScriptedServer::Reply reply = ScriptedServer::Reply::respond(200, png(color));
    reply.contentType = "image/png";
    return reply;
}

void setLastUse(const QString& path, const QDateTime& when) {
    QFile file(path);
    // ReadWrite keeps the content, which WriteOnly alone would truncate; setFileTime needs the
    // file to be open.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

class TestPhotoCache : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The short delay lets the scheduled clean-up run within a test; the limits on age and number
    // keep their defaults.
    CowImagesCache::Policy policy() const {
        CowImagesCache::Policy p;
        p.directory = dir_.filePath(QStringLiteral("twoWeeksCache"));
        p.cleanUpDelayMs = 50;
        return p;
    }
    // waitFor spins an event loop until the look-up ends, so a clean-up that is due can run in the
    // meantime.
    static std::optional<QString> view(CowImagesCache& cache, const QUrl& url) {
        return QCoro::waitFor(cache.file(url));
    }

private slots:
    void init() { QDir(policy().directory).removeRecursively(); }

    void theRunsCacheLivesInTheTemporaryDirectory() {
        QCOMPARE(CowImagesCache::defaultPolicy().directory, QDir(QDir::tempPath()).filePath("twoWeeksCache"));
        // 14 days × 86400 seconds.
        QCOMPARE(CowImagesCache::defaultPolicy().staleSeconds, 1209600);
        QCOMPARE(CowImagesCache::defaultPolicy().maxFiles, 360);
    }

    void aSecondViewMakesNoRequest() {
        ScriptedServer server;
        server.setFallback(picture(Qt::red));
        CowImagesCache cache(policy());
        const QUrl url = server.baseUrl().resolved(QUrl("/cowphotos/7/a b.jpg"));
        const auto first = view(cache, url);
        QVERIFY(first);
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(QImage(*first).pixelColor(0, 0), QColor(Qt::red));
        // Named by a hash of the address, inside the cache's folder.
        QCOMPARE(QFileInfo(*first).absolutePath(), QDir(policy().directory).absolutePath());
        QVERIFY(!first->contains("cowphotos"));
        QCOMPARE(view(cache, url), first);
        // Also after a restart.
        CowImagesCache restarted(policy());
        // The new instance has nothing in memory, so it must find the photo by its file name
        // alone.
        QCOMPARE(view(restarted, url), first);
        QCOMPARE(server.requests().size(), 1);
    }

    void failedDownloadsAreNotKept_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The body is a valid picture, so the status alone has to rule it out; the two rows with
        // status 200 test the opposite case.
        QTest::newRow("not found") << 404 << png(Qt::blue);
        QTest::newRow("server error") << 500 << QByteArray("oops");
        QTest::newRow("not a picture") << 200 << QByteArray("<html>hello</html>");
        QTest::newRow("empty") << 200 << QByteArray();
    }
    void failedDownloadsAreNotKept() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ScriptedServer server;
        // The first request gets this reply, later ones the fallback picture.
        server.respond(status, body);
        server.setFallback(picture(Qt::green));
        CowImagesCache cache(policy());
        const QUrl url = server.baseUrl().resolved(QUrl("/cowphotos/1/x.jpg"));
        QCOMPARE(view(cache, url), std::nullopt);
        QVERIFY(!QFile::exists(cache.fileFor(url)));
        // The next view tries again.
        QVERIFY(view(cache, url));
        QCOMPARE(server.requests().size(), 2);
    }

    void anUnreachableAddressGivesNone() {
        CowImagesCache cache(policy());
        QCOMPARE(view(cache, QUrl("http://127.0.0.1:1/cowphotos/1/x.jpg")), std::nullopt);
        QCOMPARE(view(cache, QUrl("file:///etc/passwd")), std::nullopt);
    }

    void aFileUnusedFor15DaysIsGoneAfterTheNextStart() {
        ScriptedServer server;
        server.setFallback(picture(Qt::red));
        const QUrl old = server.baseUrl().resolved(QUrl("/cowphotos/1/old.jpg"));
        const QUrl recent = server.baseUrl().resolved(QUrl("/cowphotos/1/recent.jpg"));
        QString oldPath, recentPath;
        {
            // The scope ends this cache before the files are aged, so their removal can come only
            // from the next instance.
            CowImagesCache cache(policy());
            oldPath = view(cache, old).value_or(QString());
            recentPath = view(cache, recent).value_or(QString());
        }
        QVERIFY(QFile::exists(oldPath));
        // 15 and 13 days lie on either side of the 14-day limit.
        setLastUse(oldPath, QDateTime::currentDateTimeUtc().addDays(-15));
        setLastUse(recentPath, QDateTime::currentDateTimeUtc().addDays(-13));
        CowImagesCache restarted(policy());
        // Checked without waiting: stale files are deleted while the cache is being constructed,
        // not by the delayed clean-up.
        QVERIFY(!QFile::exists(oldPath));
        QVERIFY(QFile::exists(recentPath));
        // Shown again, it is downloaded again.
        QVERIFY(view(restarted, old));
        QCOMPARE(server.requests().size(), 3);
    }

    void aPhotoSlowerThanTheCleanUpDelayIsCountedToo() {
        ScriptedServer server;
        server.setFallback(picture(Qt::red));
        CowImagesCache::Policy small = policy();
        small.maxFiles = 2;
        CowImagesCache cache(small);
        const QUrl first = server.baseUrl().resolved(QUrl("/cowphotos/1/a.jpg"));
        const QUrl second = server.baseUrl().resolved(QUrl("/cowphotos/1/b.jpg"));
        const QUrl slow = server.baseUrl().resolved(QUrl("/cowphotos/1/c.jpg"));
        const auto a = view(cache, first);
        const auto b = view(cache, second);
        QVERIFY(a && b);
        // Downloaded moments apart, the two could have nearly equal times; setting them makes a
        // clearly the older one.
        setLastUse(*a, QDateTime::currentDateTimeUtc().addSecs(-120));
        setLastUse(*b, QDateTime::currentDateTimeUtc().addSecs(-60));
        // The third arrives after the clean-up its look-up scheduled has run.
        ScriptedServer::Reply late = picture(Qt::blue);
        // 4 × 50 = 200 ms: the clean-up due after 50 ms finds just two files and has nothing to
        // evict. The oldest goes only if the arrival of the third leads to another one.
        late.delayMs = 4 * small.cleanUpDelayMs;
        server.enqueue(late);
        QVERIFY(view(cache, slow));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(*a), 5000);
        QVERIFY(QFile::exists(*b));
        QVERIFY(QFile::exists(cache.fileFor(slow)));
    }

    void the361stPhotoEvictsTheLeastRecentlyUsed() {
        ScriptedServer server;
        server.setFallback(picture(Qt::red));
        CowImagesCache cache(policy());
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QList<QUrl> urls;
        // The times run from one hour ago for photo 0 to five hours ahead for photo 360 (-3600 +
        // 21600 = 18000 s). Only their order matters. Clean-ups during the loop evict nothing, as
        // the limit of 360 is not yet exceeded.
        for (int i = 0; i < 361; ++i) {
            urls << server.baseUrl().resolved(QUrl(QStringLiteral("/cowphotos/1/%1.jpg").arg(i)));
            const auto path = view(cache, urls.last());
            QVERIFY(path);
            // Photo i was last used i minutes after photo 0.
            setLastUse(*path, now.addSecs(-3600 + 60 * i));
        }
        QCOMPARE(server.requests().size(), 361);
        // The clean-up scheduled by the look-ups.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(cache.fileFor(urls[0])), 20000);
        // One file over the limit costs exactly one photo; the next oldest and the newest must
        // survive.
        QCOMPARE(QDir(policy().directory).entryList(QDir::Files).size(), 360);
        QVERIFY(QFile::exists(cache.fileFor(urls[1])));
        QVERIFY(QFile::exists(cache.fileFor(urls[360])));
    }
};

QTEST_GUILESS_MAIN(TestPhotoCache)
#include "tst_photo_cache.moc"
