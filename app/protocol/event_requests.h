#pragma once

// The request bodies of an animal's events.

#include "event_records.h"
#include "json_fields.h"
#include "record_json_fwd.h"

#include <QString>
#include <optional>

// A new or changed event; an insemination carries its expected gestation as "deger2". The reminder page
// sends `email` "" and `latest` false.
struct AddEventRequest {
    qint64 sid = 0;
    QString email;
    CowEvent event;
    bool latest = false; // the detail page's latest-event flag

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(AddEventRequest, (), (sid, email, event, latest))

// An event to delete; the event log always sends `latest` false.
struct DelEventRequest {
    qint64 sid = 0;
    std::optional<qint64> hid;
    std::optional<qint64> eid;
    std::optional<QString> cat; // the category code
    bool latest = false;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(DelEventRequest, (), (sid, hid, eid, cat, latest))
