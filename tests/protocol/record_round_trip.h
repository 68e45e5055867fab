#pragma once

// Reading a reply into records and writing it back, for the record tests of every family.

#include "golden_file.h"
#include "json_read.h"
#include "json_write.h"

#include <QByteArray>
#include <QString>
#include <string_view>

inline QByteArray recordGolden(const QString& name) {
    return goldenFile(QStringLiteral("records/") + name);
}

inline std::string_view bytesView(const QByteArray& bytes) {
    return {bytes.constData(), size_t(bytes.size())};
}

// Reads `json` as T (a record or a list of records) and writes it back; empty when it does not read.
// Whatever is written must read back as an equal value.
template <class T> QByteArray readWrite(const QByteArray& json) {
    const std::optional<T> value = parseJson<T>(bytesView(json));
    if (!value)
        return {};
    const QByteArray written = jsonDump(nlohmann::ordered_json(*value));
    const std::optional<T> again = parseJson<T>(bytesView(written));
    if (!again || !(*again == *value))
        return "written form does not read back equal: " + written;
    return written;
}
