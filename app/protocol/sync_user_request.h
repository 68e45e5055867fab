#pragma once

#include "record_json_fwd.h"
#include "user_yetki.h"

#include <QString>
#include <optional>

// A farm member or entry code with its rights ("syncsavecode", "syncedit", "syncdelete").
struct SyncUserRequest {
    qint64 sid = 0;
    QString user; // the member's e-mail or the entry code
    // No rights (removing a member, keeping a new entry code) is written as the empty object.
    std::optional<UserYetki> yetki;

    nlohmann::ordered_json toJson() const;
};
