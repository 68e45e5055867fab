#pragma once

#include "record_json_fwd.h"

#include <QString>

// Asks whether a newer program version exists ("newversion").
struct NewVersionRequest {
    qint64 sid = 0;
    QString email;
    QString version; // the running program's version

    nlohmann::ordered_json toJson() const;
};
