/*
 * Writes the join body by hand, its keys in the order assigned.
 */
#include "join_to_dairy_request.h"

#include "json_write.h"

nlohmann::ordered_json JoinToDairyRequest::toJson() const {
    nlohmann::ordered_json j;
    j["uid"] = uid;
    j["user"] = user;
    j["admin"] = admin;
    j["code"] = code;
    return j;
}
