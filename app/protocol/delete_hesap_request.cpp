/*
 * Writes the account-deletion body, with `gtoken` added only when there is one.
 */
#include "delete_hesap_request.h"

#include "json_write.h"

nlohmann::ordered_json DeleteHesapRequest::toJson() const {
    nlohmann::ordered_json j;
    j["sid"] = sid;
    j["uid"] = uid;
    j["email"] = email;
    j["pass"] = pass;
    if (gtoken)
        j["gtoken"] = *gtoken;
    return j;
}
