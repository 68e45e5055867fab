#pragma once

#include "cus_notif_type.h"
#include "record_json_fwd.h"

#include <QString>
#include <optional>

// One of the farm's own reminder rules: a reminder `days` after (or before) an anchor event.
struct CustomNotif {
    qint64 id = 0; // 0 for a rule not yet saved
    CusNotifType::Value type = CusNotifType::afterTY;
    QString cat; // event-category code that goes with the type
    QString title;
    QString text;
    int days = 0;

    static std::optional<CustomNotif> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const CustomNotif&) const = default;
};
