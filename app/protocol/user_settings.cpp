/*
 * Reads and writes the settings as one flat JSON object, each reminder switch beside its number of
 * days.
 */
#include "user_settings.h"

#include "json_read.h"
#include "json_write.h"

std::optional<UserSettings> UserSettings::fromJson(simdjson::dom::element json) {
    UserSettings s;
    JsonReader r(json);
    // No key is required here; reading starts from the header's initial values.
    r.defaulted("units", s.units)
        .defaulted("currency", s.currency)
        .defaulted("weannotif", s.weannotif)
        .defaulted("weanday", s.weanday)
        .defaulted("pregnotif", s.pregnotif)
        .defaulted("pregday", s.pregday)
        .defaulted("drynotif", s.drynotif)
        .defaulted("dryday", s.dryday);
    return r.result(s);
}

// The days are written even when their switch is off, so weannotif false with weanday 60 keeps the
// 60.
nlohmann::ordered_json UserSettings::toJson() const {
    nlohmann::ordered_json j;
    j["units"] = units;
    j["currency"] = currency;
    j["weannotif"] = weannotif;
    j["weanday"] = weanday;
    j["pregnotif"] = pregnotif;
    j["pregday"] = pregday;
    j["drynotif"] = drynotif;
    j["dryday"] = dryday;
    return j;
}
