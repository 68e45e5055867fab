/*
 * Writes the body that renames farm and person; both names are sent, even when empty.
 */
#include "edit_user_info_request.h"

#include "json_write.h"

nlohmann::ordered_json EditUserInfoRequest::toJson() const {
    nlohmann::ordered_json j;
    j["sid"] = sid;
    j["uid"] = uid;
    j["email"] = email;
    j["isletme"] = isletme;
    j["name"] = name;
    return j;
}
