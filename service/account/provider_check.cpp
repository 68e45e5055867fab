/*
 * Finds the user behind a provider access token and shapes a user as the user-information reply.
 * The token is looked up by its hash, and one query tests kind, revocation and expiry together, so
 * the caller can't tell these refusals apart.
 */
#include "provider_check.h"

#include "database.h"
#include "secure_token.h"
#include "time_text.h"

namespace velbrook::service {

nlohmann::ordered_json ProviderUser::userInfo() const {
    // The ordered object keeps the fields in the order they are inserted here.
    nlohmann::ordered_json info = nlohmann::ordered_json::object();
    info["id"] = id.toStdString();
    info["email"] = email.toStdString();
    info["verified_email"] = verified;
    info["name"] = name.toStdString();
    info["given_name"] = givenName.toStdString();
    info["family_name"] = familyName.toStdString();
    info["picture"] = "";
    return info;
}

std::optional<ProviderUser> providerUserForToken(Database& db, QByteArrayView accessToken) {
    // Bounds the input before it is hashed: 512 bytes pass, 513 do not.
    if (accessToken.isEmpty() || accessToken.size() > 512)
        return std::nullopt;
    // A token whose expiry equals the current moment no longer counts.
    Rows row = db.run(
        QStringLiteral("SELECT u.id, u.email, u.verified, u.name, u.given_name, u.family_name, t.issued_at "
                       "FROM idp_tokens t JOIN idp_users u ON u.id = t.user_id "
                       "WHERE t.token_hash = ? AND t.kind = 'access' AND t.revoked_at IS NULL "
                       "AND t.expires_at > ?"),
        {secure::tokenHash(accessToken), nowMoment()});
    if (!row.next())
        return std::nullopt;
    ProviderUser user;
    user.id = row.value("id").toString();
    user.email = row.value("email").toString();
    user.verified = row.value("verified").toInt() == 1;
    user.name = row.value("name").toString();
    user.givenName = row.value("given_name").toString();
    user.familyName = row.value("family_name").toString();
    user.tokenIssuedAt = row.value("issued_at").toString();
    return user;
}

} // namespace velbrook::service
