/*
 * Reads and writes the account record by hand; JsonReader remembers the first failure, so the
 * chained reads need one check at the end.
 */
#include "gmail_user.h"

#include "json_read.h"
#include "json_write.h"

std::optional<GmailUser> GmailUser::fromJson(simdjson::dom::element json) {
    GmailUser g;
    JsonReader r(json);
    // An absent or null verified_email stays true, but a text there fails the whole record.
    r.required("id", g.id)
        .required("email", g.email)
        .defaulted("verified_email", g.verified_email)
        .defaulted("name", g.name)
        .defaulted("given_name", g.given_name)
        .defaulted("family_name", g.family_name)
        .defaulted("picture", g.picture);
    return r.result(g);
}

nlohmann::ordered_json GmailUser::toJson() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["email"] = email;
    j["verified_email"] = verified_email;
    j["name"] = name;
    j["given_name"] = given_name;
    j["family_name"] = family_name;
    j["picture"] = picture;
    return j;
}
