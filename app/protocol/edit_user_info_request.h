#pragma once

#include "record_json_fwd.h"

#include <QString>

// New farm and person names of the signed-in account ("updateinfo").
struct EditUserInfoRequest {
    qint64 sid = 0;
    qint64 uid = 0;
    QString email;
    QString isletme; // the farm name
    QString name;    // the person name

    nlohmann::ordered_json toJson() const;
};
