#pragma once

#include "record_json_fwd.h"
#include "velbrook_user.h"

#include <QString>
#include <optional>

// The answer of a sign-in or an account reload: the account and the session token that the service
// issued with it. The token is kept apart from the account record so that it is never stored or shown
// with the account; it belongs in the credential storage and must not be logged.
struct AccountSession {
    VelbrookUser user;
    QString token; // empty when the service issued none

    static std::optional<AccountSession> fromJson(simdjson::dom::element json);
};
