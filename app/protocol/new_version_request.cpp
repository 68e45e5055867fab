/*
 * Writes the version query as a JSON object, keys in insertion order.
 */
#include "new_version_request.h"

#include "json_write.h"

nlohmann::ordered_json NewVersionRequest::toJson() const {
    nlohmann::ordered_json j;
    j["sid"] = sid;
    j["email"] = email;
    j["version"] = version;
    return j;
}
