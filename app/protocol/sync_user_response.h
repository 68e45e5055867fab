#pragma once

#include "record_json_fwd.h"
#include "sync_user.h"

#include <QList>
#include <QString>
#include <optional>

// The farm's members and the farm manager's e-mail.
struct SyncUserResponse {
    QList<SyncUser> users;
    QString admin;

    static std::optional<SyncUserResponse> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const SyncUserResponse&) const = default;
};
