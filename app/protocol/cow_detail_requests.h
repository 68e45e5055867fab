#pragma once

// The request bodies of the animal-detail family.

#include "cow_detail_records.h"
#include "json_fields.h"
#include "record_json_fwd.h"

#include <QString>

// An edit of an animal's general record ("editcow"); only the fields the edit sets change.
struct EditCowBinder {
    qint64 sid = 0;
    QString email;
    CowEdit cow;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(EditCowBinder, (), (sid, email, cow))
