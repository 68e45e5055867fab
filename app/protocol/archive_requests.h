#pragma once

// The request bodies of removal and the archives: disposing of, deleting, restoring and bringing back.

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QString>

// A deleted animal to restore.
struct UndoCowDelRequest {
    qint64 sid = 0;
    qint64 hid = 0;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(UndoCowDelRequest, (), (sid, hid))

// Deleting an animal, deleting a disposed one, or bringing a disposed one back (always `milk` 0).
struct DeleteCowRequest {
    qint64 sid = 0;
    qint64 hid = 0;
    int milk = 0; // 1: its milk records go as well

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(DeleteCowRequest, (), (sid, hid, milk))

struct AddToDismissRequest {
    qint64 sid = 0;
    qint64 hid = 0;
    QString sebep; // the disposal reason key
    QString notes;
    QString date; // yyyy-MM-dd

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(AddToDismissRequest, (), (sid, hid, sebep, notes, date))

// The animals disposed of in one year.
struct DissmissListRequest {
    qint64 sid = 0;
    QString email;
    QString year; // in decimal

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(DissmissListRequest, (), (sid, email, year))

// The events of a disposed animal.
struct DisEventRequest {
    qint64 sid = 0;
    QString email;
    qint64 hid = 0;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(DisEventRequest, (), (sid, email, hid))
