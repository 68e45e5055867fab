/*
 * Decides whether a sign-in or a repeated password prompt is accepted, and hands accepted calls to
 * a continuation. Each check asks the attempt limiter first, then looks up the account, and for
 * passwords leaves the event loop to verify and returns to ask the limiter again. Provider
 * sign-ins need no hashing and finish at once. Failures are kept per e-mail, so sign-ins and
 * password prompts draw on the same limit. A provider user without an account is only reported as
 * such; the account is created later, inside the transaction of the continuation.
 */
#include "sign_in.h"

#include "account_store.h"
#include "attempt_limiter.h"
#include "caller.h"
#include "database.h"
#include "envelope.h"
#include "error_keys.h"
#include "passwords.h"
#include "refusal.h"
#include "request_context.h"
#include "request_fields.h"
#include "run_settings.h"
#include "time_text.h"

#include <exception>
#include <memory>

namespace velbrook::service {

namespace {

// The password check of a sign-in subject once its verification is back. Tries that were verified while
// others failed are answered as refused once the limit is reached, so parallel guesses learn no more than
// sequential ones.
Reply passwordChecked(RequestContext& context, const QString& subject, bool matches, const char* wrongKey,
                      const std::function<Reply(RequestContext&)>& then) {
    AttemptLimiter limiter(context.db);
    if (limiter.blocked(AttemptLimiter::Kind::Login, subject))
        throw Refusal(errors::kTooMany);
    // The failure is recorded before the refusal leaves this function. A match records nothing and
    // clears nothing here.
    if (!matches) {
        limiter.recordFailure(AttemptLimiter::Kind::Login, subject);
        throw Refusal(wrongKey);
    }
    return then(context);
}

} // namespace

// The worker writes the shared flag and the continuation reads it afterwards. Both lambdas own it,
// because this function has long returned when they run; for the same reason the hash and the
// password are captured by value.
Reply afterVerify(const QString& encoded, const QByteArray& password,
                  std::function<Reply(RequestContext&, bool matches)> then) {
    auto matches = std::make_shared<bool>(false);
    return Reply::after(
        [matches, encoded, password] { *matches = passwords::verify(encoded, password); },
        [matches, then = std::move(then)](RequestContext& context) { return then(context, *matches); });
}

Reply afterHash(const QByteArray& password, std::function<Reply(RequestContext&, const QString& hash)> then) {
    struct Outcome {
        QString hash;
        std::exception_ptr fault;
    };
    auto outcome = std::make_shared<Outcome>();
    return Reply::after(
        [outcome, password] {
            // The exception is carried over in the shared outcome instead of leaving the worker.
            try {
                outcome->hash = passwords::hash(password);
            } catch (...) {
                outcome->fault = std::current_exception(); // rethrown on the event loop, as an internal fault
            }
        },
        [outcome, then = std::move(then)](RequestContext& context) {
            // Tested first, so a failed hashing never reaches `then` with an empty hash.
            if (outcome->fault)
                std::rethrow_exception(outcome->fault);
            return then(context, outcome->hash);
        });
}

Reply checkCredentials(RequestContext& context, const Credentials& credentials, SignedInThen then) {
    Database& db = context.db;
    AttemptLimiter limiter(db);
    const QString subject = AttemptLimiter::emailSubject(credentials.email);
    if (limiter.blocked(AttemptLimiter::Kind::Login, subject))
        throw Refusal(errors::kTooMany);
    // Counts the failure and returns the refusal for the caller to throw. Refusals thrown without
    // it, such as for the wrong kind of account, don't count towards the limit.
    const auto fail = [&](const char* key) {
        limiter.recordFailure(AttemptLimiter::Kind::Login, subject);
        return Refusal(key);
    };

    const std::optional<StoredCredentials> account = AccountStore(db).credentialsByEmail(credentials.email);
    const QString& providerPasswordText = context.settings.googlePasswordText;
    const bool providerText = credentials.pass == providerPasswordText;
    const bool gtoken = credentials.gtoken && !credentials.gtoken->isEmpty();
    // A token always selects the provider road. The provider text alone does so unless the e-mail
    // has an own-password account (login 0), whose real password might be that very text; it then
    // gets the ordinary password check.
    const bool providerRoad = gtoken || (providerText && !(account && account->login == 0));

    if (providerRoad) {
        std::optional<ProviderUser> user;
        if (gtoken)
            user = providerUserForToken(db, *credentials.gtoken);
        // Without a token `user` is still empty here, so the provider text alone is refused.
        if (!providerText || !user || !user->verified || !emailsMatch(user->email, credentials.email))
            throw fail(errors::kPassword);
        if (!account)
            return then(context, {std::nullopt, user});
        // A valid provider token doesn't open an own-password account with the same e-mail.
        if (account->login == 0)
            throw Refusal(errors::kUserExists);
        // The e-mail matches but the provider identity differs, so the token belongs to another
        // provider user.
        if (account->providerSub != user->id)
            throw fail(errors::kPassword);
        return then(context, {account->id, std::nullopt});
    }

    // Counted under the e-mail although no account has it, so unknown addresses run into the limit
    // too.
    if (!account)
        throw fail(errors::kNoUser);
    if (account->login == 1)
        throw Refusal(errors::kProviderUser);
    // Only the id and the subject travel on; `account` no longer exists when the verification
    // returns.
    const qint64 id = account->id;
    return afterVerify(account->passHash, credentials.pass.toUtf8(),
                       [subject, id, then = std::move(then)](RequestContext& context, bool matches) {
                           // Capturing by reference works because `passwordChecked` calls the
                           // lambda before it returns.
                           return passwordChecked(context, subject, matches, errors::kPassword,
                                                  [&](RequestContext& c) {
                                                      return then(c, {id, std::nullopt});
                                                  });
                       });
}

Reply checkCurrentPassword(RequestContext& context, const QString& pass, const char* wrongKey,
                           std::function<Reply(RequestContext&)> then) {
    const QString subject = AttemptLimiter::emailSubject(context.caller->email);
    if (AttemptLimiter(context.db).blocked(AttemptLimiter::Kind::Login, subject))
        throw Refusal(errors::kTooMany);
    const std::optional<StoredCredentials> credentials =
        AccountStore(context.db).credentials(context.caller->id);
    // The account may have been deleted although the session was accepted.
    if (!credentials)
        throw Refusal(errors::kSession);
    return afterVerify(credentials->passHash, pass.toUtf8(),
                       [subject, wrongKey, then = std::move(then)](RequestContext& context, bool matches) {
                           return passwordChecked(context, subject, matches, wrongKey, then);
                       });
}

// Exactly one source is needed: an account id is returned as it is, otherwise `newProviderUser`
// must be set, as it is dereferenced unchecked.
qint64 signedInAccount(Database& db, const SignedIn& signedIn, const QString& lang) {
    if (signedIn.accountId)
        return *signedIn.accountId;
    const ProviderUser& user = *signedIn.newProviderUser;
    // No password hash is set, so the column is stored as NULL.
    NewAccount account;
    account.email = user.email;
    account.login = 1;
    account.providerSub = user.id;
    account.isim = fields::leftCharacters(user.name, 64);
    // Anything but "en" becomes "tr", including the null text passed when the request names no
    // language.
    account.lang = lang == QLatin1StringView("en") ? lang : QStringLiteral("tr");
    account.createdAt = nowText();
    return AccountStore(db).create(account);
}

} // namespace velbrook::service
