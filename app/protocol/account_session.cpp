/*
 * Reads the account and the session token from the same JSON object; without a readable account
 * there is no session.
 */
#include "account_session.h"

#include "json_read.h"

std::optional<AccountSession> AccountSession::fromJson(simdjson::dom::element json) {
    std::optional<VelbrookUser> user = VelbrookUser::fromJson(json);
    if (!user)
        return std::nullopt;
    AccountSession session;
    session.user = std::move(*user);
    JsonReader r(json);
    r.defaulted("token", session.token);
    return r.result(std::move(session));
}
