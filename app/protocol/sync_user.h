#pragma once

#include "record_json_fwd.h"

#include <QString>
#include <optional>

// Another account given access to this farm, with its rights as yes/no flags.
struct SyncUser {
    QString email;
    bool hr = true;
    bool hw = true;
    bool hmw = true;
    bool mr = true;
    bool mw = true;
    bool fr = true;
    bool fw = true;
    bool ras = true;
    bool set = true;

    static std::optional<SyncUser> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const SyncUser&) const = default;
};
