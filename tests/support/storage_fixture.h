#pragma once

#include "app_storage.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

// Opens the local stores in a fresh folder for one test and closes them afterwards.
class StorageFixture {
public:
    StorageFixture() { open(); }
    ~StorageFixture() { AppStorage::shutdown(); }

    void open() { QCOMPARE(AppStorage::initAndWait(dir.path()), QString()); }
    void reopen() {
        AppStorage::shutdown();
        open();
    }
    QString path() const { return dir.path(); }
    QByteArray fileBytes(AppStorage::Box box) const {
        QFile f(dir.filePath(AppStorage::storeFileName(box)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};
