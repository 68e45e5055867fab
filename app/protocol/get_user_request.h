#pragma once

#include "record_json_fwd.h"

#include <QString>
#include <optional>

// A reload of the signed-in account with the stored credentials ("dgetuser").
struct GetUserRequest {
    QString email;
    QString pass;
    QString device;
    // The identity provider's access token of a Google sign-in; the key is left out without one.
    std::optional<QString> gtoken;

    nlohmann::ordered_json toJson() const;
};
