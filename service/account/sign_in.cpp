#include "sign_in.h"

#include "account_store.h"
#include "attempt_limiter.h"
#include "caller.h"
#include "database.h"
#include "error_keys.h"
#include "passwords.h"
#include "refusal.h"
#include "time_text.h"

namespace velbrook::service {

SignedIn checkCredentials(Database& db, const QString& providerPasswordText, const Credentials& credentials) {
    AttemptLimiter limiter(db);
    const QString subject = AttemptLimiter::emailSubject(credentials.email);
    if (limiter.blocked(AttemptLimiter::Kind::Login, subject))
        throw Refusal(errors::kTooMany);
    const auto fail = [&](const char* key) {
        limiter.recordFailure(AttemptLimiter::Kind::Login, subject);
        return Refusal(key);
    };

    const std::optional<StoredCredentials> account = AccountStore(db).credentialsByEmail(credentials.email);
    const bool providerText = credentials.pass == providerPasswordText;
    const bool gtoken = credentials.gtoken && !credentials.gtoken->isEmpty();
    const bool providerRoad = gtoken || (providerText && !(account && account->login == 0));

    if (providerRoad) {
        std::optional<ProviderUser> user;
        if (gtoken)
            user = providerUserForToken(db, *credentials.gtoken);
        if (!providerText || !user || !user->verified || !emailsMatch(user->email, credentials.email))
            throw fail(errors::kPassword);
        if (!account)
            return {std::nullopt, user};
        if (account->login == 0)
            throw Refusal(errors::kUserExists);
        if (account->providerSub != user->id)
            throw fail(errors::kPassword);
        return {account->id, std::nullopt};
    }

    if (!account)
        throw fail(errors::kNoUser);
    if (account->login == 1)
        throw Refusal(errors::kProviderUser);
    if (!passwords::verify(account->passHash, credentials.pass.toUtf8()))
        throw fail(errors::kPassword);
    return {account->id, std::nullopt};
}

qint64 signedInAccount(Database& db, const SignedIn& signedIn, const QString& lang) {
    if (signedIn.accountId)
        return *signedIn.accountId;
    const ProviderUser& user = *signedIn.newProviderUser;
    NewAccount account;
    account.email = user.email;
    account.login = 1;
    account.providerSub = user.id;
    account.isim = user.name.left(64);
    account.lang = lang == QLatin1StringView("en") ? lang : QStringLiteral("tr");
    account.createdAt = nowText();
    return AccountStore(db).create(account);
}

} // namespace velbrook::service
