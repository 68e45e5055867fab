/*
 * Writes sid, then email; ordered_json keeps that insertion order.
 */
#include "basic_request.h"

#include "json_write.h"

nlohmann::ordered_json BasicRequest::toJson() const {
    nlohmann::ordered_json j;
    j["sid"] = sid;
    j["email"] = email;
    return j;
}
