/*
 * Converts the account family's records and enums between their C++ form and what travels in JSON.
 * Enum readers fall back to a fixed value on unknown input instead of failing, whereas a session
 * is refused when its account cannot be read.
 */
#include "account_records.h"

#include "enum_text.h"
#include "json_record.h"
#include "protocol_log.h"

namespace LoginType {

int code(Value value) {
    return static_cast<int>(value);
}

Value fromRawValue(qint64 code) {
    // Comparing with the known values, rather than casting, keeps a code such as 7 from becoming
    // an undeclared Value.
    for (Value value : {velbrook, google, apple}) {
        if (LoginType::code(value) == code)
            return value;
    }
    return velbrook;
}

} // namespace LoginType

namespace CusNotifType {

QString name(Value value) {
    return enumKey(value);
}

Value fromString(const QString& text) {
    qCDebug(lcProtocol) << "CusNotifType.fromString" << text;
    return enumFromKey<Value>(text).value_or(afterTY);
}

} // namespace CusNotifType

UserYetki UserYetki::all() {
    return UserYetki{};
}

VelbrookUser VelbrookUser::empty() {
    return VelbrookUser{};
}

// The token sits beside the account's own keys in the same object.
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

// AccountSession is not listed: its fromJson is written by hand above, and it has no toJson.
VELBROOK_JSON_RECORD(UserYetki)
VELBROOK_JSON_RECORD(VelbrookUser)
VELBROOK_JSON_RECORD(UserSettings)
VELBROOK_JSON_RECORD(QuickUser)
VELBROOK_JSON_RECORD(SyncUser)
VELBROOK_JSON_RECORD(SyncUserResponse)
VELBROOK_JSON_RECORD(CustomNotif)
VELBROOK_JSON_RECORD(GmailUser)
