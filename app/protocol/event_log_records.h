#pragma once

// The farm event log's bulk entry: the animals offered for one event, with the state flags by which the
// dialog groups them.

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QString>
#include <optional>

// An animal offered for bulk entry. The dialog owns the list and changes only `selected` and `evtDeger`,
// which are never read from the service. Never written.
struct EventCow {
    qint64 id = 0;
    qint64 hid = 0; // what the bulk request sends
    QString kupe;
    int gender = 0; // 1 male
    QString name;
    int snf = 0;
    int gebe = 0;
    int sagmal = 0;
    int kuru = 0;
    int fresh = 0;
    int open = 0; // 0 for an open animal: the service sends this flag the other way round
    int besi = 0;
    bool selected = false;
    int evtDeger = 0; // this animal's own value for the chosen event

    // `tohum` comes too and is only checked to be an integer.
    static std::optional<EventCow> fromJson(simdjson::dom::element json);

    bool operator==(const EventCow&) const = default;
};
BOOST_DESCRIBE_STRUCT(EventCow, (), (id, hid, kupe, gender, name, snf, gebe, sagmal, kuru, fresh, open, besi))
