#pragma once

#include "record_json_fwd.h"

#include <QString>
#include <optional>

// The identity provider's user information about a Google account.
struct GmailUser {
    QString id;
    QString email;
    bool verified_email = true;
    QString name;
    QString given_name;
    QString family_name;
    QString picture;

    static std::optional<GmailUser> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const GmailUser&) const = default;
};
