#pragma once

// The herd family: the farm's herd groups.

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// A herd group: a named, coloured group of animals with its member count. Groups are told apart by id
// alone, so a renamed or recounted group still equals itself.
class HerdItem {
    Q_GADGET
    QML_VALUE_TYPE(herdItem)

public:
    VELBROOK_PROPERTY(qint64, id) = 0; // 0 for a group not yet saved, -1 for all herds
    VELBROOK_PROPERTY(QString, name);
    VELBROOK_PROPERTY(int, color) = 0; // palette key 1 to 24, 0 for none
    VELBROOK_PROPERTY(int, count) = 0;

    // The pseudo group that herd filters offer for all herds.
    static HerdItem all();

    static std::optional<HerdItem> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const HerdItem& other) const { return id == other.id; }
};
BOOST_DESCRIBE_STRUCT(HerdItem, (), (id, name, color, count))
template <>
inline constexpr auto jsonRules<HerdItem> = std::tuple{
    requiredLenient(&HerdItem::id), requiredLenient(&HerdItem::color), requiredLenient(&HerdItem::count)};

inline size_t qHash(const HerdItem& item, size_t seed = 0) {
    return qHash(item.id, seed);
}
