#pragma once

#include "custom_notif.h"
#include "record_json_fwd.h"

#include <QString>

// Saves (id 0: adds) or deletes one of the farm's reminder rules ("editcustomnotif", "delcustomnotif").
struct EditCusNotifRequest {
    qint64 sid = 0;
    QString email;
    CustomNotif notif;

    nlohmann::ordered_json toJson() const;
};
