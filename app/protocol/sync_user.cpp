/*
 * Reads and writes one member of a farm as JSON, with the rights as booleans beside the e-mail.
 */
#include "sync_user.h"

#include "json_read.h"
#include "json_write.h"

std::optional<SyncUser> SyncUser::fromJson(simdjson::dom::element json) {
    SyncUser s;
    JsonReader r(json);
    // The e-mail is the one required key; the rights are read as defaulted into a record whose
    // flags all start out true.
    r.required("email", s.email)
        .defaulted("hr", s.hr)
        .defaulted("hw", s.hw)
        .defaulted("hmw", s.hmw)
        .defaulted("mr", s.mr)
        .defaulted("mw", s.mw)
        .defaulted("fr", s.fr)
        .defaulted("fw", s.fw)
        .defaulted("ras", s.ras)
        .defaulted("set", s.set);
    return r.result(s);
}

nlohmann::ordered_json SyncUser::toJson() const {
    nlohmann::ordered_json j;
    j["email"] = email;
    j["hr"] = hr;
    j["hw"] = hw;
    j["hmw"] = hmw;
    j["mr"] = mr;
    j["mw"] = mw;
    j["fr"] = fr;
    j["fw"] = fw;
    j["ras"] = ras;
    j["set"] = set;
    return j;
}
