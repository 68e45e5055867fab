/*
 * Reads and writes a remembered account as JSON. Both directions spell the keys by hand, so a key
 * changed in one must change in the other, or stored accounts lose that field.
 */
#include "quick_user.h"

#include "json_read.h"
#include "json_write.h"

std::optional<QuickUser> QuickUser::fromJson(simdjson::dom::element json) {
    QuickUser q;
    JsonReader r(json);
    // The std::optional fields go through nullable, the plain ones through defaulted.
    r.defaulted("id", q.id)
        .defaulted("email", q.email)
        .defaulted("pass", q.pass)
        .nullable("appleid", q.appleid)
        .nullable("gtoken", q.gtoken)
        .defaulted("dairy", q.dairy)
        .nullable("logo", q.logo);
    return r.result(q);
}

nlohmann::ordered_json QuickUser::toJson() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["email"] = email;
    j["pass"] = pass;
    j["appleid"] = appleid;
    j["gtoken"] = gtoken;
    j["dairy"] = dairy;
    j["logo"] = logo;
    return j;
}
