#include "event_log_records.h"

#include "json_read.h"

std::optional<EventCow> EventCow::fromJson(simdjson::dom::element json) {
    std::optional<EventCow> cow = readRecord<EventCow>(json);
    if (!cow)
        return std::nullopt;
    qint64 tohum = 0;
    JsonReader r(json);
    r.defaulted("tohum", tohum);
    return r.result(std::move(*cow));
}
