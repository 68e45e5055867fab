/*
 * Writes the body of a reminder-rule change, the rule nested under "notif".
 */
#include "edit_cus_notif_request.h"

#include "json_write.h"

nlohmann::ordered_json EditCusNotifRequest::toJson() const {
    nlohmann::ordered_json j;
    j["sid"] = sid;
    j["email"] = email;
    j["notif"] = notif;
    return j;
}
