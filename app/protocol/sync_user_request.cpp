/*
 * Writes the rights request for one member or entry code, with the "yetki" key present whether or
 * not rights are given.
 */
#include "sync_user_request.h"

#include "json_write.h"

nlohmann::ordered_json SyncUserRequest::toJson() const {
    nlohmann::ordered_json j;
    j["sid"] = sid;
    j["user"] = user;
    if (yetki)
        j["yetki"] = *yetki;
    else
        j["yetki"] = nlohmann::ordered_json::object();
    return j;
}
