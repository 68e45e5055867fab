#pragma once

// The sire family: the sires of the farm's own catalogue and the bulls of its herd, with where each
// comes from.

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// Where a sire comes from, which also picks its photo folder; travels as 0 (catalog) or 1 (herd).
namespace SireSource {
Q_NAMESPACE
QML_ELEMENT

enum Value { catalog, herd };
Q_ENUM_NS(Value)

int code(Value value);
// 1 reads as herd, any other integer as catalog.
Value fromRawValue(qint64 code);

} // namespace SireSource

template <> struct JsonEnum<SireSource::Value> {
    static constexpr auto decode = &SireSource::fromRawValue;
    static constexpr auto encode = &SireSource::code;
};

// A sire of the catalogue or a bull of the herd.
class SireBull {
    Q_GADGET
    QML_VALUE_TYPE(sireBull)

public:
    VELBROOK_PROPERTY(qint64, id) = 0; // -1 for a sire not yet saved
    VELBROOK_PROPERTY(QString, eartag);
    VELBROOK_PROPERTY(QString, name);
    VELBROOK_PROPERTY(QString, birth); // "yyyy-MM-dd" as the sire dialog writes it
    VELBROOK_PROPERTY(QString, breed);
    VELBROOK_PROPERTY(QString, notes);
    VELBROOK_PROPERTY(QList<QString>, images); // photo file names, in the service's order
    Q_PROPERTY(int source READ sourceCode)
    SireSource::Value source = SireSource::catalog;

    // The same sire under another id.
    SireBull copyWith(qint64 newId) const;

    int sourceCode() const { return SireSource::code(source); }

    static std::optional<SireBull> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const SireBull&) const = default;
};
BOOST_DESCRIBE_STRUCT(SireBull, (), (id, eartag, name, birth, breed, notes, images, source))
