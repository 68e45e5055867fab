#pragma once

// The account family's endpoints: sign-in, the account and its farm settings.
//     api.call(Endpoints::sidsettings, BasicRequest{user.farmId(), user.email}, onError)

#include "account_records.h"
#include "account_requests.h"
#include "endpoint.h"

namespace Endpoints {

// dlogin and dgetuser answer the account with a new session token.
inline constexpr Endpoint<LoginRequest, record<AccountSession>, Account> dlogin{"dlogin"};
inline constexpr Endpoint<GetUserRequest, record<AccountSession>, Account> dgetuser{"dgetuser"};
// Revokes the session token that the call carries; the client keeps holding it until cleared.
inline constexpr Endpoint<EmptyRequest, yesNo, None> dlogout{"dlogout"};
inline constexpr Endpoint<BasicRequest, record<UserSettings>, Farm> sidsettings{"sidsettings"};
inline constexpr Endpoint<UpdateSettingsRequest, yesNo, Farm> updatesettings{"updatesettings"};
inline constexpr Endpoint<EditUserInfoRequest, yesNo, Farm> updateinfo{"updateinfo"};
inline constexpr Endpoint<DeleteHesapRequest, yesNo, Farm> deluser{"deluser"};
inline constexpr Endpoint<JoinToDairyRequest, yesNo, Account> syncjointo{"syncjointo"};
// The address of a newer version, or "" when the running one is current.
inline constexpr Endpoint<NewVersionRequest, text, Farm> newversion{"newversion"};
inline constexpr Endpoint<ChangePassRequest, yesNo, Farm> changepass{"changepass"};

} // namespace Endpoints
