/*
 * Writes the sign-in body key by key; the order of the assignments is the key order.
 */
#include "login_request.h"

#include "json_write.h"

nlohmann::ordered_json LoginRequest::toJson() const {
    nlohmann::ordered_json j;
    j["email"] = email;
    j["pass"] = pass;
    j["device"] = device;
    j["lang"] = lang;
    j["offset"] = offset;
    if (gtoken)
        j["gtoken"] = *gtoken;
    return j;
}
