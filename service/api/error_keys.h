#pragma once

// Error keys the service sends in the envelope; every one is a key of the client's translation tables.
namespace velbrook::service::errors {

inline constexpr char kInvalid[] = "svcerr_invalid";
inline constexpr char kEndpoint[] = "svcerr_endpoint";
inline constexpr char kSession[] = "svcerr_session";
inline constexpr char kFarm[] = "svcerr_farm";
inline constexpr char kRight[] = "svcerr_right";
inline constexpr char kNotFound[] = "svcerr_notfound";
inline constexpr char kImage[] = "svcerr_image";
inline constexpr char kPhotoLimit[] = "svcerr_photolimit";
inline constexpr char kTooMany[] = "svcerr_toomany";
// A second record where only one may exist (a sire ear tag in the catalogue).
inline constexpr char kDuplicate[] = "svcerr_duplicate";
// Another process holds the database's write lock: nothing was stored, the call may be tried again.
inline constexpr char kBusy[] = "svcerr_busy";
// A date that cannot be read or lies outside what the record allows.
inline constexpr char kDate[] = "svcerr_date";
// A record that exists but is not in a state that allows the write (a window has passed, it is archived).
inline constexpr char kState[] = "svcerr_state";
// The ear tag is used by a live or restorable animal of the farm.
inline constexpr char kSameTag[] = "error_sameeartag";

// Missing rights that have their own message.
inline constexpr char kHerdWrite[] = "cattle_noedit_yetki";
inline constexpr char kCowMilkWrite[] = "cattle_nomilk_right";
inline constexpr char kMilkWrite[] = "milk_noedit_right";
inline constexpr char kFinanceWrite[] = "finance_noedit_right";

// Sign-in and account keys, routed by the client to the field they name.
inline constexpr char kNoUser[] = "error_nouser";
inline constexpr char kPassword[] = "error_password";
inline constexpr char kUserExists[] = "error_userexist";
inline constexpr char kProviderUser[] = "loginerr_googleuser";
inline constexpr char kCurrentPassword[] = "ProfileView_mevcutsifreerr";

// Joining a farm.
inline constexpr char kRestrictedUser[] = "syncerr_restricted_user";
inline constexpr char kDairyNotSame[] = "syncerr_dairy_notsame";

// Password rules share their keys with the client's profile screen.
inline constexpr char kPasswordLength[] = "pasword_error_7char";
inline constexpr char kPasswordSpace[] = "pasword_error_boslukvar";
inline constexpr char kPasswordDigit[] = "pasword_error_rakamyok";

} // namespace velbrook::service::errors
