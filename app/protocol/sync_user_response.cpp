/*
 * Reads and writes the farm's member list together with its manager's e-mail.
 */
#include "sync_user_response.h"

#include "json_read.h"
#include "json_write.h"

std::optional<SyncUserResponse> SyncUserResponse::fromJson(simdjson::dom::element json) {
    SyncUserResponse s;
    JsonReader r(json);
    // The manager is required, while the list is read as defaulted into one that starts empty.
    r.defaulted("users", s.users).required("admin", s.admin);
    return r.result(s);
}

nlohmann::ordered_json SyncUserResponse::toJson() const {
    nlohmann::ordered_json j;
    j["users"] = users;
    j["admin"] = admin;
    return j;
}
