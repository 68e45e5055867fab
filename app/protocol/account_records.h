#pragma once

// The account family: the signed-in account with its rights and sign-in kind, its settings, the
// accounts remembered on this computer, the farm's members, the farm's own reminder rules and the
// identity provider's user information. Each record's field table is its BOOST_DESCRIBE_STRUCT line
// plus, where a field's rule is not its type's, a jsonRules line (json_fields.h).

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <array>
#include <optional>
#include <variant>

// How an account signs in; the integer code is what travels in "login".
namespace LoginType {
Q_NAMESPACE
QML_ELEMENT

enum Value { velbrook = 0, google = 1, apple = 2 };
Q_ENUM_NS(Value)

int code(Value value);
// An unknown code reads as velbrook.
Value fromRawValue(qint64 code);

} // namespace LoginType

template <> struct JsonEnum<LoginType::Value> {
    static constexpr auto decode = &LoginType::fromRawValue;
    static constexpr auto encode = &LoginType::code;
};

// What one of the farm's own reminder rules counts from; travels as the value's name.
namespace CusNotifType {
Q_NAMESPACE
QML_ELEMENT

enum Value { afterBirth, afterKG, afterTY, afterDY, beforeDY };
Q_ENUM_NS(Value)

QString name(Value value);
// Exact, case-sensitive match of the name; anything else reads as afterTY.
Value fromString(const QString& text);

} // namespace CusNotifType

template <> struct JsonEnum<CusNotifType::Value> {
    static constexpr auto decode = &CusNotifType::fromString;
    static constexpr auto encode = &CusNotifType::name;
};

// The rights of an account on its farm: 1 grants, 0 withholds.
class UserYetki {
    Q_GADGET
    QML_VALUE_TYPE(userYetki)

public:
    VELBROOK_PROPERTY(int, hr) = 1;  // see the herd: cattle list, events and reminders
    VELBROOK_PROPERTY(int, hw) = 1;  // change the herd's records
    VELBROOK_PROPERTY(int, hmw) = 1; // enter milk on an animal's card
    VELBROOK_PROPERTY(int, ras) = 1; // rations
    VELBROOK_PROPERTY(int, mr) = 1;  // see milk records
    VELBROOK_PROPERTY(int, mw) = 1;  // change milk records
    VELBROOK_PROPERTY(int, fr) = 1;  // see finance
    VELBROOK_PROPERTY(int, fw) = 1;  // change finance
    VELBROOK_PROPERTY(int, set) = 1; // change the farm's settings

    static UserYetki all();

    static std::optional<UserYetki> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const UserYetki&) const = default;
};
BOOST_DESCRIBE_STRUCT(UserYetki, (), (hr, hw, hmw, ras, mr, mw, fr, fw, set))

// An account of the farm service. A default-constructed value is the empty account, which stands
// for nobody signed in.
class VelbrookUser {
    Q_GADGET
    QML_VALUE_TYPE(velbrookUser)

public:
    VELBROOK_PROPERTY(qint64, id) = 0;
    // The farm owner's account id while this account works on another farm, else 0.
    VELBROOK_PROPERTY(qint64, shareId) = 0;
    VELBROOK_PROPERTY(QString, email);
    VELBROOK_PROPERTY(bool, admin) = true;
    VELBROOK_PROPERTY(QString, isim);    // the person's name
    VELBROOK_PROPERTY(QString, isletme); // the farm's name
    // QML sees no logo as the empty text and the sign-in kind as its code.
    Q_PROPERTY(QString logo READ logoText)
    std::optional<QString> logo;
    VELBROOK_PROPERTY(UserYetki, yetki);
    Q_PROPERTY(int login READ loginCode)
    LoginType::Value login = LoginType::velbrook;
    VELBROOK_PROPERTY(QString, device); // kept for the service, not used here

    static VelbrookUser empty();

    bool isSignedIn() const { return !email.isEmpty(); }
    // The `sid` of farm-scoped requests.
    qint64 farmId() const { return shareId >= 1 ? shareId : id; }

    QString logoText() const { return logo.value_or(QString()); }
    int loginCode() const { return LoginType::code(login); }

    static std::optional<VelbrookUser> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const VelbrookUser&) const = default;
};
BOOST_DESCRIBE_STRUCT(VelbrookUser, (),
                      (id, shareId, email, admin, isim, isletme, logo, yetki, login, device))
template <> inline constexpr auto jsonRules<VelbrookUser> = std::tuple{required(&VelbrookUser::id)};

// The answer of a sign-in or an account reload: the account and the session token that the service
// issued with it, in one JSON object. The token is kept apart from the account record so that it is
// never stored or shown with the account; it belongs in the credential storage and must not be logged.
struct AccountSession {
    VelbrookUser user;
    QString token; // empty when the service issued none

    static std::optional<AccountSession> fromJson(simdjson::dom::element json);
};

// The account's settings: units, currency and the reminder switches with their numbers of days.
struct UserSettings {
    QString units = QStringLiteral("olcu_birimleri");
    QString currency = QStringLiteral("USD");
    bool weannotif = true;
    int weanday = 60;
    bool pregnotif = true;
    int pregday = 35;
    bool drynotif = true;
    int dryday = 60;

    static std::optional<UserSettings> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const UserSettings&) const = default;
};
BOOST_DESCRIBE_STRUCT(UserSettings, (),
                      (units, currency, weannotif, weanday, pregnotif, pregday, drynotif, dryday))

// Where the app keeps the farm's settings in its user store: one key per field, and what a field reads
// while nothing is stored. The readers and the writer of the store walk this table only.
namespace UserSettingsStore {
struct Key {
    const char* key;
    std::variant<QString UserSettings::*, bool UserSettings::*, int UserSettings::*> field;
};
inline const std::array<Key, 8> kKeys{{
    {"user_units", &UserSettings::units},
    {"user_currency", &UserSettings::currency},
    {"user_weaning_notif", &UserSettings::weannotif},
    {"user_weaning_days", &UserSettings::weanday},
    {"user_preg_notif", &UserSettings::pregnotif},
    {"user_preg_days", &UserSettings::pregday},
    {"user_drycow_notif", &UserSettings::drynotif},
    {"user_drycow_days", &UserSettings::dryday},
}};
inline UserSettings unstored() {
    UserSettings settings;
    settings.units = QStringLiteral("birim_metric");
    settings.currency = QStringLiteral("TRY");
    return settings;
}
} // namespace UserSettingsStore

// An account remembered on this computer for quick sign-in. Holds secrets (pass, gtoken):
// kept in the credential storage only, never logged.
struct QuickUser {
    qint64 id = 0;
    QString email;
    QString pass;
    std::optional<QString> appleid;
    std::optional<QString> gtoken; // Google refresh token
    QString dairy;                 // the farm's name
    std::optional<QString> logo;

    static std::optional<QuickUser> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const QuickUser&) const = default;
};
BOOST_DESCRIBE_STRUCT(QuickUser, (), (id, email, pass, appleid, gtoken, dairy, logo))

// Another account given access to this farm, with its rights as yes/no flags.
class SyncUser {
    Q_GADGET
    QML_VALUE_TYPE(syncUser)

public:
    VELBROOK_PROPERTY(QString, email); // or, for an entry code nobody used yet, the code
    VELBROOK_PROPERTY(bool, hr) = true;
    VELBROOK_PROPERTY(bool, hw) = true;
    VELBROOK_PROPERTY(bool, hmw) = true;
    VELBROOK_PROPERTY(bool, mr) = true;
    VELBROOK_PROPERTY(bool, mw) = true;
    VELBROOK_PROPERTY(bool, fr) = true;
    VELBROOK_PROPERTY(bool, fw) = true;
    VELBROOK_PROPERTY(bool, ras) = true;
    VELBROOK_PROPERTY(bool, set) = true;

    static std::optional<SyncUser> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const SyncUser&) const = default;
};
BOOST_DESCRIBE_STRUCT(SyncUser, (), (email, hr, hw, hmw, mr, mw, fr, fw, ras, set))
template <> inline constexpr auto jsonRules<SyncUser> = std::tuple{required(&SyncUser::email)};

// The farm's members and the farm manager's e-mail.
struct SyncUserResponse {
    QList<SyncUser> users;
    QString admin;

    static std::optional<SyncUserResponse> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const SyncUserResponse&) const = default;
};
BOOST_DESCRIBE_STRUCT(SyncUserResponse, (), (users, admin))
template <>
inline constexpr auto jsonRules<SyncUserResponse> = std::tuple{required(&SyncUserResponse::admin)};

// One of the farm's own reminder rules: a reminder `days` after (or before) an anchor event.
class CustomNotif {
    Q_GADGET
    QML_VALUE_TYPE(customNotif)

public:
    VELBROOK_PROPERTY(qint64, id) = 0; // 0 for a rule not yet saved
    VELBROOK_PROPERTY(CusNotifType::Value, type) = CusNotifType::afterTY;
    VELBROOK_PROPERTY(QString, cat); // event-category code that goes with the type
    VELBROOK_PROPERTY(QString, title);
    VELBROOK_PROPERTY(QString, text);
    VELBROOK_PROPERTY(int, days) = 0;

    static std::optional<CustomNotif> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const CustomNotif&) const = default;
};
BOOST_DESCRIBE_STRUCT(CustomNotif, (), (id, type, cat, title, text, days))
template <> inline constexpr auto jsonRules<CustomNotif> = allRequired;

// The identity provider's user information about a Google account.
struct GmailUser {
    QString id;
    QString email;
    bool verified_email = true;
    QString name;
    QString given_name;
    QString family_name;
    QString picture;

    static std::optional<GmailUser> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const GmailUser&) const = default;
};
BOOST_DESCRIBE_STRUCT(GmailUser, (), (id, email, verified_email, name, given_name, family_name, picture))
template <>
inline constexpr auto jsonRules<GmailUser> =
    std::tuple{required(&GmailUser::id), required(&GmailUser::email)};
