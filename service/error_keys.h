#pragma once

// Error keys the service sends in the envelope; every one is a key of the client's translation tables.
namespace velbrook::service::errors {

inline constexpr char kInvalid[] = "svcerr_invalid";
inline constexpr char kEndpoint[] = "svcerr_endpoint";
inline constexpr char kSession[] = "svcerr_session";
inline constexpr char kFarm[] = "svcerr_farm";
inline constexpr char kRight[] = "svcerr_right";
inline constexpr char kNotFound[] = "svcerr_notfound";

// Password rules share their keys with the client's profile screen.
inline constexpr char kPasswordLength[] = "pasword_error_7char";
inline constexpr char kPasswordSpace[] = "pasword_error_boslukvar";
inline constexpr char kPasswordDigit[] = "pasword_error_rakamyok";

} // namespace velbrook::service::errors
