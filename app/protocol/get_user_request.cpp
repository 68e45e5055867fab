/*
 * Writes the reload body by hand; ordered_json keeps the keys in insertion order.
 */
#include "get_user_request.h"

#include "json_write.h"

nlohmann::ordered_json GetUserRequest::toJson() const {
    nlohmann::ordered_json j;
    j["email"] = email;
    j["pass"] = pass;
    j["device"] = device;
    if (gtoken)
        j["gtoken"] = *gtoken;
    return j;
}
