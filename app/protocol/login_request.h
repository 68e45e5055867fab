#pragma once

#include "record_json_fwd.h"

#include <QString>
#include <optional>

// A sign-in with e-mail and password ("dlogin").
struct LoginRequest {
    QString email;
    QString pass;
    QString device;
    QString lang;   // the language code, the translation of "app_dil" ("tr" or "en")
    int offset = 0; // minutes east of UTC at the time of the sign-in
    // The identity provider's access token of a Google sign-in; the key is left out without one.
    std::optional<QString> gtoken;

    nlohmann::ordered_json toJson() const;
};
