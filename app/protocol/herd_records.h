#pragma once

// The herd family: the farm's herd groups with their member counts and the animals of the herd-group
// screens.

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// A herd group: a named, coloured group of animals. Id, colour and count also come as numeric texts.
// Two groups are the same group when their ids are equal; names, colours and counts are not compared.
class HerdItem {
    Q_GADGET
    QML_VALUE_TYPE(herdItem)

public:
    VELBROOK_PROPERTY(qint64, id) = 0; // 0 for a group not yet saved, -1 for all herds
    VELBROOK_PROPERTY(QString, name);
    VELBROOK_PROPERTY(int, color) = 0; // palette key 1..24, 0 = no colour
    VELBROOK_PROPERTY(int, count) = 0;

    // The pseudo group of herd filters that means "no herd filter".
    static HerdItem all();
    HerdItem copyWith(qint64 newId) const;

    static std::optional<HerdItem> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const HerdItem& other) const { return id == other.id; }
};
BOOST_DESCRIBE_STRUCT(HerdItem, (), (id, name, color, count))
template <> inline constexpr auto jsonRules<HerdItem> = std::tuple{
    requiredLenient(&HerdItem::id), requiredLenient(&HerdItem::color), requiredLenient(&HerdItem::count)};

inline size_t qHash(const HerdItem& item, size_t seed = 0) noexcept {
    return ::qHash(item.id, seed);
}

// An animal as the herd-group screens list it.
class HerdCow {
    Q_GADGET
    QML_VALUE_TYPE(herdCow)

public:
    VELBROOK_PROPERTY(qint64, id) = 0;
    VELBROOK_PROPERTY(QString, kupe);
    VELBROOK_PROPERTY(QString, name);
    VELBROOK_PROPERTY(QString, birth);
    VELBROOK_PROPERTY(int, gender) = 0; // 1 male, anything else female
    VELBROOK_PROPERTY(int, snf) = 5;    // 1 calf, 2 young stock, 3 young bull, 4 heifer, 5 cow
    VELBROOK_PROPERTY(qint64, herd) = -1;
    VELBROOK_PROPERTY(QString, img); // favourite photo; empty = none

    static std::optional<HerdCow> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const HerdCow&) const = default;
};
BOOST_DESCRIBE_STRUCT(HerdCow, (), (id, kupe, name, birth, gender, snf, herd, img))
