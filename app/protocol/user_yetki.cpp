/*
 * Reads and writes an account's rights as integers under short keys, and builds the full set of
 * rights.
 */
#include "user_yetki.h"

#include "json_read.h"
#include "json_write.h"

UserYetki UserYetki::all() {
    // Relies on each member starting at 1 in the header; changing one of those initial values to 0
    // would withhold that right here and also change where fromJson starts.
    return UserYetki{};
}

std::optional<UserYetki> UserYetki::fromJson(simdjson::dom::element json) {
    UserYetki y;
    JsonReader r(json);
    r.defaulted("hr", y.hr)
        .defaulted("hw", y.hw)
        .defaulted("hmw", y.hmw)
        .defaulted("ras", y.ras)
        .defaulted("mr", y.mr)
        .defaulted("mw", y.mw)
        .defaulted("fr", y.fr)
        .defaulted("fw", y.fw)
        .defaulted("set", y.set);
    return r.result(y);
}

nlohmann::ordered_json UserYetki::toJson() const {
    nlohmann::ordered_json j;
    j["hr"] = hr;
    j["hw"] = hw;
    j["hmw"] = hmw;
    j["ras"] = ras;
    j["mr"] = mr;
    j["mw"] = mw;
    j["fr"] = fr;
    j["fw"] = fw;
    j["set"] = set;
    return j;
}
