#pragma once

#include "record_json_fwd.h"

#include <QString>

// Joins another farm with its manager's e-mail and an entry code ("syncjointo"). No `sid`: the account
// does not belong to that farm yet.
struct JoinToDairyRequest {
    qint64 uid = 0;
    QString user;  // this account's e-mail
    QString admin; // the other farm manager's e-mail
    QString code;

    nlohmann::ordered_json toJson() const;
};
