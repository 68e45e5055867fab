/*
 * Writes the account's identifying fields first, then the current password before the new one.
 */
#include "change_pass_request.h"

#include "json_write.h"

nlohmann::ordered_json ChangePassRequest::toJson() const {
    nlohmann::ordered_json j;
    j["sid"] = sid;
    j["uid"] = uid;
    j["email"] = email;
    j["pass"] = pass;
    j["newpass"] = newpass;
    return j;
}
