#pragma once

#include "record_json_fwd.h"

#include <QString>

// A password change of the signed-in account ("changepass").
struct ChangePassRequest {
    qint64 sid = 0;
    qint64 uid = 0;
    QString email;
    QString pass; // the current password
    QString newpass;

    nlohmann::ordered_json toJson() const;
};
