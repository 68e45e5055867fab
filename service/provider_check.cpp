/*
 * Looks up the identity provider's user behind an access token and renders that user as a
 * user-information object. A token that is unknown, revoked, expired or not of the access kind
 * gives the same empty result, so the caller cannot tell these apart.
 */
#include "provider_check.h"

#include "database.h"
#include "secure_token.h"
#include "time_text.h"

namespace velbrook::service {

nlohmann::ordered_json ProviderUser::userInfo() const {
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
    // Lengths outside 1 to 512 bytes return before any hashing or query.
    if (accessToken.isEmpty() || accessToken.size() > 512)
        return std::nullopt;
    // The token is matched by its hash. The comparison is strict, so a token expiring at this very
    // moment no longer counts.
    QSqlQuery query = db.run(
        QStringLiteral("SELECT u.id, u.email, u.verified, u.name, u.given_name, u.family_name, t.issued_at "
                       "FROM idp_tokens t JOIN idp_users u ON u.id = t.user_id "
                       "WHERE t.token_hash = ? AND t.kind = 'access' AND t.revoked_at IS NULL "
                       "AND t.expires_at > ?"),
        {secure::tokenHash(accessToken), nowMoment()});
    if (!query.next())
        return std::nullopt;
    ProviderUser user;
    user.id = query.value(0).toString();
    user.email = query.value(1).toString();
    // Only a stored 1 counts as verified; NULL reads as 0.
    user.verified = query.value(2).toInt() == 1;
    user.name = query.value(3).toString();
    user.givenName = query.value(4).toString();
    user.familyName = query.value(5).toString();
    user.tokenIssuedAt = query.value(6).toString();
    return user;
}

} // namespace velbrook::service
