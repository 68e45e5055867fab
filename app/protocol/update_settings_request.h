/*
 * Declares a body that is only written, never read back: it has toJson but no fromJson, and it
 * holds its settings by value.
 */
#pragma once

#include "record_json_fwd.h"
#include "user_settings.h"

#include <QString>

// Saves the farm's settings ("updatesettings").
struct UpdateSettingsRequest {
    qint64 sid = 0;
    qint64 uid = 0;
    QString email;
    UserSettings settings;

    nlohmann::ordered_json toJson() const;
};
