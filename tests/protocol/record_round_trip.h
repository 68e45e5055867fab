#pragma once

// Reading a reply into records and writing it back, for the record tests of every family.

#include "golden_file.h"
#include "json_read.h"
#include "json_write.h"

#include <QByteArray>
#include <QString>
#include <QTest>
#include <string_view>

inline QByteArray recordGolden(const QString& name) {
    return goldenFile(QStringLiteral("records/") + name);
}

inline std::string_view bytesView(const QByteArray& bytes) {
    return {bytes.constData(), size_t(bytes.size())};
}

// Reads `json` as T (a record or a list of records) and writes it back; empty when it does not read.
// Whatever is written must read back and write the same text again (keys that are read and never written,
// such as an event's second value, make the values themselves differ).
template <class T> QByteArray readWrite(const QByteArray& json) {
    const std::optional<T> value = parseJson<T>(bytesView(json));
    if (!value)
        return {};
    const QByteArray written = jsonDump(nlohmann::ordered_json(*value));
    const std::optional<T> again = parseJson<T>(bytesView(written));
    if (!again)
        return "written form does not read: " + written;
    if (jsonDump(nlohmann::ordered_json(*again)) != written)
        return "written form does not read back equal: " + written;
    return written;
}

// The columns of a read-and-write table: the kind of reply, its JSON, and what it writes back (empty when
// the whole reply fails).
inline void addReadWriteColumns() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("written");
}

// A row whose reply is a golden file and writes back byte for byte.
inline void addGoldenRow(const char* kind, const char* file) {
    const QByteArray text = recordGolden(QString::fromLatin1(file));
    QTest::newRow(file) << QString::fromLatin1(kind) << text << text;
}

// The check of a read-and-write row; `readWriteKind(kind, json)` reads and writes the kind's record.
template <class ReadWriteKind> void compareReadWrite(ReadWriteKind readWriteKind) {
    QFETCH(QString, kind);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, written);
    QCOMPARE(readWriteKind(kind, json), written);
}
