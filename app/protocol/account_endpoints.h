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

// The farm's members, their entry codes and the farm's own reminder rules.
inline constexpr Endpoint<BasicRequest, record<SyncUserResponse>, Farm> synclist{"synclist"};
inline constexpr Endpoint<BasicRequest, text, Farm> syncentrycode{"syncentrycode"};
inline constexpr Endpoint<SyncUserRequest, yesNo, Farm> syncsavecode{"syncsavecode"};
inline constexpr Endpoint<SyncUserRequest, yesNo, Farm> syncedit{"syncedit"};
inline constexpr Endpoint<SyncUserRequest, yesNo, Farm> syncdelete{"syncdelete"};
inline constexpr Endpoint<BasicRequest, list<CustomNotif>, Farm> customnotiflist{"customnotiflist"};
// The rule's id.
inline constexpr Endpoint<EditCusNotifRequest, integer, Farm> editcustomnotif{"editcustomnotif"};
inline constexpr Endpoint<EditCusNotifRequest, yesNo, Farm> delcustomnotif{"delcustomnotif"};

} // namespace Endpoints

// The `sid` a farm call of `E` carries for `user`; `dashboardFarm` is the farm the dashboard loaded.
template <class E> qint64 farmIdFor(const E&, const VelbrookUser& user, qint64 dashboardFarm = 0) {
    static_assert(E::scope == FarmScope::Farm, "only a farm call carries a farm id");
    if constexpr (E::farmId == FarmIdFrom::AccountId)
        return user.id;
    else if constexpr (E::farmId == FarmIdFrom::DashboardFarm)
        return dashboardFarm;
    else
        return user.farmId();
}
