/*
 * Writes the settings request as one object, with the settings nested under their own key.
 */
#include "update_settings_request.h"

#include "json_write.h"

nlohmann::ordered_json UpdateSettingsRequest::toJson() const {
    nlohmann::ordered_json j;
    j["sid"] = sid;
    j["uid"] = uid;
    j["email"] = email;
    j["settings"] = settings;
    return j;
}
