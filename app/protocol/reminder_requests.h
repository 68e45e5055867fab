#pragma once

// The request bodies of reminders: the reminder page's range, a new reminder, done and deleted.

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QString>

struct NotifListRequest {
    qint64 sid = 0;
    QString email;
    bool hr = false; // the account may read the herd
    QString start;   // yyyy-MM-dd
    QString end;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(NotifListRequest, (), (sid, email, hr, start, end))

// A reminder of one animal, or of none (`hid` 0).
struct NewNotifRequest {
    qint64 sid = 0;
    qint64 hid = 0;
    QString date; // yyyy-MM-dd
    QString title;
    QString text;
    QString user = QStringLiteral("all");

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(NewNotifRequest, (), (sid, hid, date, title, text, user))

struct ToggleNotifRequest {
    qint64 sid = 0;
    qint64 nid = 0;
    int done = 0; // the new state

    // The request that flips a reminder whose done flag is `done`: only 1 counts as done.
    static ToggleNotifRequest flip(qint64 sid, qint64 nid, int done) { return {sid, nid, done == 1 ? 0 : 1}; }
    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(ToggleNotifRequest, (), (sid, nid, done))

struct DelNotifRequest {
    qint64 sid = 0;
    qint64 nid = 0;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(DelNotifRequest, (), (sid, nid))
