#pragma once

// The request body of the event log's bulk entry: one event for many animals, each with its own value.

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QList>
#include <QString>

// One animal of a bulk event.
struct BulkEvent {
    qint64 hid = 0;
    int deger = 0;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(BulkEvent, (), (hid, deger))

struct BulkEventRequest {
    qint64 sid = 0;
    QString email;
    QString cat;           // the category's two-letter code
    QString edate;         // "yyyy-MM-dd HH:mm:ss"
    QString einfo;         // shared by all animals
    QString not_;          // the note, shared by all animals
    QList<BulkEvent> cows; // in the dialog's order

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(BulkEventRequest, (), (sid, email, cat, edate, einfo, not_, cows))

// The event log of a period.
struct EventListRequest {
    qint64 sid = 0;
    QString email;
    QString start; // yyyy-MM-dd HH:mm:ss
    QString end;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(EventListRequest, (), (sid, email, start, end))
