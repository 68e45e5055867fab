#pragma once

// The request bodies of the account family: sign-in, the account and its settings, the farm's members
// and reminder rules. Request records are written only, so they declare toJson alone. BasicRequest is
// the body of every farm-scoped call that needs nothing else, in every family.

#include "account_records.h"
#include "json_fields.h"
#include "record_json_fwd.h"

#include <QString>
#include <optional>

// The farm and the user.
struct BasicRequest {
    qint64 sid = 0;
    QString email;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(BasicRequest, (), (sid, email))

// A sign-in with e-mail and password ("dlogin").
struct LoginRequest {
    QString email;
    QString pass;
    QString device;
    QString lang;   // the language code, the translation of "app_dil" ("tr" or "en")
    int offset = 0; // minutes east of UTC at the time of the sign-in
    // The identity provider's access token of a Google sign-in; the key is left out without one.
    std::optional<QString> gtoken;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(LoginRequest, (), (email, pass, device, lang, offset, gtoken))
template <>
inline constexpr auto jsonRules<LoginRequest> = std::tuple{omittedWhenNone(&LoginRequest::gtoken)};

// A reload of the signed-in account with the stored credentials ("dgetuser").
struct GetUserRequest {
    QString email;
    QString pass;
    QString device;
    std::optional<QString> gtoken; // as in LoginRequest

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(GetUserRequest, (), (email, pass, device, gtoken))
template <>
inline constexpr auto jsonRules<GetUserRequest> = std::tuple{omittedWhenNone(&GetUserRequest::gtoken)};

// The deletion of the signed-in account ("deluser"), confirmed by its password.
struct DeleteHesapRequest {
    qint64 sid = 0;
    qint64 uid = 0; // the account's own id
    QString email;
    QString pass;                  // the typed password, or the Google-account password text
    std::optional<QString> gtoken; // as in LoginRequest

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(DeleteHesapRequest, (), (sid, uid, email, pass, gtoken))
template <>
inline constexpr auto jsonRules<DeleteHesapRequest> =
    std::tuple{omittedWhenNone(&DeleteHesapRequest::gtoken)};

// New farm and person names of the signed-in account ("updateinfo").
struct EditUserInfoRequest {
    qint64 sid = 0;
    qint64 uid = 0;
    QString email;
    QString isletme; // the farm name
    QString name;    // the person name

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(EditUserInfoRequest, (), (sid, uid, email, isletme, name))

// Saves the farm's settings ("updatesettings").
struct UpdateSettingsRequest {
    qint64 sid = 0;
    qint64 uid = 0;
    QString email;
    UserSettings settings;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(UpdateSettingsRequest, (), (sid, uid, email, settings))

// Asks whether a newer program version exists ("newversion").
struct NewVersionRequest {
    qint64 sid = 0;
    QString email;
    QString version; // the running program's version

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(NewVersionRequest, (), (sid, email, version))

// Joins another farm with its manager's e-mail and an entry code ("syncjointo"). No `sid`: the account
// does not belong to that farm yet.
struct JoinToDairyRequest {
    qint64 uid = 0;
    QString user;  // this account's e-mail
    QString admin; // the other farm manager's e-mail
    QString code;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(JoinToDairyRequest, (), (uid, user, admin, code))

// A farm member or entry code with its rights ("syncsavecode", "syncedit", "syncdelete").
struct SyncUserRequest {
    qint64 sid = 0;
    QString user; // the member's e-mail or the entry code
    // No rights (removing a member, keeping a new entry code) is written as the empty object.
    std::optional<UserYetki> yetki;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(SyncUserRequest, (), (sid, user, yetki))
template <>
inline constexpr auto jsonRules<SyncUserRequest> = std::tuple{emptyWhenNone(&SyncUserRequest::yetki)};

// Saves (id 0: adds) or deletes one of the farm's reminder rules ("editcustomnotif", "delcustomnotif").
struct EditCusNotifRequest {
    qint64 sid = 0;
    QString email;
    CustomNotif notif;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(EditCusNotifRequest, (), (sid, email, notif))

// A password change of the signed-in account ("changepass").
struct ChangePassRequest {
    qint64 sid = 0;
    qint64 uid = 0;
    QString email;
    QString pass; // the current password
    QString newpass;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(ChangePassRequest, (), (sid, uid, email, pass, newpass))
