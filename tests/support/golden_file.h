#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The text of a golden file under tests/data/ (e.g. "requests/login_request.json"); one final line break is
// not part of it. A missing file gives a text that matches nothing.
inline QByteArray goldenFile(const QString& path) {
    QFile file(QStringLiteral(VELBROOK_TEST_DATA_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return "no golden file " + path.toUtf8();
    QByteArray text = file.readAll();
    if (text.endsWith('\n'))
        text.chop(1);
    return text;
}
