/*
 * Decides which account a sign-in belongs to, by stored password or by an identity provider's
 * token. checkCredentials() answers with the id of an existing account or, for a proven provider
 * user without one, with that user. signedInAccount() then turns either answer into an id and
 * creates the account in the second case. Failures are counted per e-mail, and a blocked e-mail is
 * refused before its account is looked up.
 */
#include "sign_in.h"

#include "account_store.h"
#include "account_view.h"
#include "attempt_limiter.h"
#include "database.h"
#include "error_keys.h"
#include "passwords.h"
#include "refusal.h"
#include "service_context.h"
#include "time_text.h"

namespace velbrook::service {

namespace {

struct StoredAccount {
    qint64 id = 0;
    QString passHash;
    int login = 0;
    QString providerSub;
};

std::optional<StoredAccount> accountByEmail(Database& db, const QString& email) {
    QSqlQuery query = db.run(
        QStringLiteral("SELECT id, pass_hash, login, provider_sub FROM accounts WHERE email = ?"), {email});
    if (!query.next())
        return std::nullopt;
    return StoredAccount{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toInt(),
                         query.value(3).toString()};
}

} // namespace

SignedIn checkCredentials(const ServiceContext& service, const Credentials& credentials) {
    AttemptLimiter limiter(service.db);
    const QString subject = AttemptLimiter::emailSubject(credentials.email);
    if (limiter.blocked(AttemptLimiter::Kind::Login, subject))
        throw Refusal(errors::kTooMany);
    // Counts the failure and returns the refusal for the caller to throw. Refusals thrown without
    // it, such as kUserExists, do not count towards the block.
    const auto fail = [&](const char* key) {
        limiter.recordFailure(AttemptLimiter::Kind::Login, subject);
        return Refusal(key);
    };

    const std::optional<StoredAccount> account = accountByEmail(service.db, credentials.email);
    const bool providerText = credentials.pass == service.googlePasswordText;
    const bool gtoken = credentials.gtoken && !credentials.gtoken->isEmpty();
    // A token always leads to the provider. The provider text alone does so too, unless the
    // account has login 0: there it is checked like any other password. For an unknown e-mail it
    // ends in kPassword, as no token means no user.
    const bool providerRoad = gtoken || (providerText && !(account && account->login == 0));

    if (providerRoad) {
        std::optional<ProviderUser> user;
        if (gtoken)
            user = providerUserForToken(service.db, *credentials.gtoken);
        // The token is not enough: the provider text must come with it, and the provider's
        // verified e-mail must match the one given.
        if (!providerText || !user || !user->verified || !emailsMatch(user->email, credentials.email))
            throw fail(errors::kPassword);
        if (!account)
            return {std::nullopt, user};
        if (account->login == 0)
            throw Refusal(errors::kUserExists);
        // The e-mail already matches here; the provider's own user id must match the stored one as
        // well.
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

// Expects one of the two answers of checkCredentials() to be set. Any language but "en" becomes
// "tr".
qint64 signedInAccount(const ServiceContext& service, const SignedIn& signedIn, const QString& lang) {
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
    return AccountStore(service.db).create(account);
}

} // namespace velbrook::service
