#pragma once

#include <QByteArrayView>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace velbrook::service {

class Database;

// A user of the development identity provider, as its user-information endpoint describes it.
struct ProviderUser {
    QString id; // 21 decimal digits
    QString email;
    bool verified = false;
    QString name;
    QString givenName;
    QString familyName;
    QString tokenIssuedAt; // moment the presented access token was issued

    // The user-information reply: id, email, verified_email, name, given_name, family_name, picture.
    nlohmann::ordered_json userInfo() const;
};

// The user behind a provider access token; nothing for an unknown, expired or revoked one. The farm
// service checks a sign-in's `gtoken` with this, and the user-information endpoint answers with it.
std::optional<ProviderUser> providerUserForToken(Database& db, QByteArrayView accessToken);

} // namespace velbrook::service
