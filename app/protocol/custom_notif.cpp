/*
 * Reads and writes a reminder rule field by field, with its type travelling as a name.
 */
#include "custom_notif.h"

#include "json_read.h"
#include "json_write.h"

std::optional<CustomNotif> CustomNotif::fromJson(simdjson::dom::element json) {
    CustomNotif n;
    QString type;
    JsonReader r(json);
    r.required("id", n.id).required("type", type);
    // The type is converted only once its text has been read. An unknown name does not fail the
    // rule; it becomes afterTY.
    if (r.ok())
        n.type = CusNotifType::fromString(type);
    r.required("cat", n.cat).required("title", n.title).required("text", n.text).required("days", n.days);
    return r.result(n);
}

nlohmann::ordered_json CustomNotif::toJson() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["type"] = CusNotifType::name(type);
    j["cat"] = cat;
    j["title"] = title;
    j["text"] = text;
    j["days"] = days;
    return j;
}
