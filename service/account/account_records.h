#pragma once

#include "account_store.h"
#include "caller.h"
#include "farm_settings.h"
#include "member_store.h"

#include <QByteArray>
#include <nlohmann/json.hpp>

namespace velbrook::service::records {

// VelbrookUser: the account of a sign-in reply as it stands now; a member sees its farm's number and logo
// and its membership rights; `token` is the session just issued.
nlohmann::ordered_json account(const Caller& caller, const AccountProfile& profile, const QByteArray& token);

// SyncUserResponse: the members (then any pending codes) with their nine rights as booleans, and the owner.
nlohmann::ordered_json members(const std::vector<MemberRow>& rows, const QString& ownerEmail);

// UserSettings: all eight keys always.
nlohmann::ordered_json settings(const FarmSettings& settings);

} // namespace velbrook::service::records
