#pragma once

#include "record_json_fwd.h"

#include <QString>

// The farm and the user: the body of every farm-scoped call that needs nothing else.
struct BasicRequest {
    qint64 sid = 0;
    QString email;

    nlohmann::ordered_json toJson() const;
};
