#pragma once

// The request body of the cattle list.

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QString>

// One page of the cattle list.
struct CowListRequest {
    qint64 sid = 0;
    QString email;
    QString lang;  // "tr" or "en"
    QString list;  // the list selection's value name
    qint64 herd = -1; // -1: every herd
    int page = 1;  // from 1
    QString order; // the sort order's service key

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(CowListRequest, (), (sid, email, lang, list, herd, page, order))
