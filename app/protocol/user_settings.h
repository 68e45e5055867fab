#pragma once

#include "record_json_fwd.h"

#include <QString>
#include <optional>

// The account's settings: units, currency and the reminder switches with their numbers of days.
struct UserSettings {
    QString units = QStringLiteral("olcu_birimleri");
    QString currency = QStringLiteral("USD");
    bool weannotif = true;
    int weanday = 60;
    bool pregnotif = true;
    int pregday = 35;
    bool drynotif = true;
    int dryday = 60;

    static std::optional<UserSettings> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const UserSettings&) const = default;
};
