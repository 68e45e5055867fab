#include "image_reader_shutdown.h"

#include <QQmlEngine>
#include <QThread>

void ImageReaderShutdown::arm(QQmlEngine& engine) {
    // Emitted by ~QObject before the children go: the engine's own destructor has run, nothing of it
    // loads an image any more.
    QObject::connect(&engine, &QObject::destroyed, [](QObject* gone) {
        for (QThread* reader : gone->findChildren<QThread*>(Qt::FindDirectChildrenOnly)) {
            if (qstrcmp(reader->metaObject()->className(), "QQuickPixmapReader") != 0)
                continue;
            reader->quit();
            reader->wait();
        }
    });
}
