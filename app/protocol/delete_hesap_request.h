#pragma once

#include "record_json_fwd.h"

#include <QString>
#include <optional>

// The deletion of the signed-in account ("deluser"), confirmed by its password.
struct DeleteHesapRequest {
    qint64 sid = 0;
    qint64 uid = 0; // the account's own id
    QString email;
    QString pass; // the typed password, or the Google-account password text
    // The identity provider's access token of a Google sign-in; the key is left out without one.
    std::optional<QString> gtoken;

    nlohmann::ordered_json toJson() const;
};
