#pragma once

#include "record_json_fwd.h"

#include <QString>
#include <optional>

// An account remembered on this computer for quick sign-in. Holds secrets (pass, gtoken):
// kept in the credential storage only, never logged.
struct QuickUser {
    qint64 id = 0;
    QString email;
    QString pass;
    std::optional<QString> appleid;
    std::optional<QString> gtoken; // Google refresh token
    QString dairy;                 // the farm's name
    std::optional<QString> logo;

    static std::optional<QuickUser> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const QuickUser&) const = default;
};
