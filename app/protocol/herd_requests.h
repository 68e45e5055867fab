#pragma once

// The request bodies of the herd family.

#include "herd_records.h"
#include "json_fields.h"
#include "record_json_fwd.h"

// Adds a herd group (id below 1) or renames and recolours one.
struct AddHerdRequest {
    qint64 sid = 0;
    HerdItem herd;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(AddHerdRequest, (), (sid, herd))

// One herd group by id; 0 stands for "no group" where a list of members is asked for.
struct AnyHerdRequest {
    qint64 sid = 0;
    qint64 herd = 0;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(AnyHerdRequest, (), (sid, herd))

// Moves an animal into a herd group.
struct EditCowHerd {
    qint64 sid = 0;
    qint64 hid = 0;
    qint64 herd = 0;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(EditCowHerd, (), (sid, hid, herd))
