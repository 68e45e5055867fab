#pragma once

// The request bodies of the summary family.

#include "account_records.h"
#include "json_fields.h"
#include "record_json_fwd.h"

#include <QString>

// The dashboard's request: the farm, the user and the user's rights (which the service does not trust).
struct SummaryRequest {
    qint64 sid = 0;
    QString email;
    UserYetki yetki;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(SummaryRequest, (), (sid, email, yetki))

