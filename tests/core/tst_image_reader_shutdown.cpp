#include "cow_image_provider.h"
#include "cow_images_cache.h"
#include "image_reader_shutdown.h"
#include "scripted_server.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

namespace {

QByteArray png() {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Qt Quick's image reader threads among the engine's children.
QList<QThread*> readers(QObject* engine) {
    QList<QThread*> found;
    for (QThread* thread : engine->findChildren<QThread*>(Qt::FindDirectChildrenOnly))
        if (qstrcmp(thread->metaObject()->className(), "QQuickPixmapReader") == 0)
            found.append(thread);
    return found;
}

} // namespace

// An engine that goes away while its photos are still on their way: its image reader's thread has ended
// before the engine deletes the reader, and the photos that arrive afterwards finish into nothing.
class TestImageReaderShutdown : public QObject {
    Q_OBJECT

private slots:
    void theReaderEndsBeforeTheEngineDeletesIt() {
        // As many as go out at once to one host: each of them is on its way.
        constexpr int kPhotos = 6;
        ScriptedServer server;
        ScriptedServer::Reply held = ScriptedServer::Reply::held(png());
        held.contentType = "image/png";
        server.setFallback(held);
        QTemporaryDir dir;
        CowImagesCache::Policy policy;
        policy.directory = dir.filePath(QStringLiteral("twoWeeksCache"));
        CowImagesCache cache(policy);

        auto engine = std::make_unique<QQmlEngine>();
        ImageReaderShutdown::arm(*engine);
        engine->addImageProvider(QString::fromLatin1(CowImageProvider::id), new CowImageProvider(&cache));
        QQmlComponent component(engine.get());
        component.setData(R"(
            import QtQuick
            Item {
                property string provider
                property string base
                property int photos
                Repeater {
                    model: photos
                    Image {
                        asynchronous: true
                        sourceSize: Qt.size(40, 30)
                        source: provider + encodeURIComponent(base + index + ".jpg")
                    }
                }
            })",
                          QUrl());
        const QString base = server.baseUrl().toString() + QStringLiteral("/cowimages/1/");
        std::unique_ptr<QObject> root(component.createWithInitialProperties(
            {{QStringLiteral("provider"),
              QStringLiteral("image://%1/").arg(QLatin1String(CowImageProvider::id))},
             {QStringLiteral("base"), base},
             {QStringLiteral("photos"), kPhotos}}));
        QVERIFY2(root, qPrintable(component.errorString()));
        QTRY_COMPARE(server.heldCount(), kPhotos);
        QCOMPARE(readers(engine.get()).size(), 1);

        // Connected after the arming: it sees what the engine's children are left with.
        bool readerEnded = false;
        connect(engine.get(), &QObject::destroyed, [&](QObject* gone) {
            const QList<QThread*> left = readers(gone);
            readerEnded = !left.isEmpty() && left.first()->isFinished();
        });
        root.reset();
        engine.reset();
        QVERIFY(readerEnded);

        // The photos arrive after the engine and its reader: the cache keeps them, the responses finish
        // with no one to tell.
        server.releaseHeld();
        for (int i = 0; i < kPhotos; ++i) {
            const QUrl url(base + QString::number(i) + QStringLiteral(".jpg"));
            QTRY_VERIFY2(QFile::exists(cache.fileFor(url)), qPrintable(url.toString()));
        }
    }
};

QTEST_MAIN(TestImageReaderShutdown)
#include "tst_image_reader_shutdown.moc"
