#include "account_module.h"
#include "account_records.h"
#include "account_store.h"
#include "caller_store.h"
#include "database.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "request_context.h"
#include "request_fields.h"
#include "run_settings.h"
#include "session_store.h"
#include "sign_in.h"

#include <stdexcept>

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

constexpr qint64 kMinOffset = -720;
constexpr qint64 kMaxOffset = 840;

Credentials credentialsOf(const Json& body) {
    Credentials credentials;
    // Held to its limit before anything is looked up or recorded under it.
    credentials.email = fields::text(body, "email");
    credentials.pass = fields::text(body, "pass");
    if (const std::optional<QString> gtoken = fields::optionalText(body, "gtoken"))
        credentials.gtoken = gtoken->toUtf8();
    return credentials;
}

QString deviceOf(const Json& body) {
    return fields::text(body, "device");
}

// The end of every sign-in: a new session token in the same transaction, then the account with it.
Reply signedInReply(RequestContext& context, Database::Transaction& tx, qint64 id) {
    const QByteArray token = SessionStore(context.db).issue(id);
    tx.commit();
    context.signedIn = id;
    const std::optional<Caller> caller = loadCaller(context.db, id);
    if (!caller)
        throw std::runtime_error("the signed-in account vanished");
    const std::optional<AccountProfile> profile = AccountStore(context.db).profile(id, caller->farm);
    if (!profile)
        throw std::runtime_error("the farm of the signed-in account is missing");
    return Reply::ok(records::account(*caller, *profile, token));
}

Reply dlogin(RequestContext& context) {
    const Credentials credentials = credentialsOf(context.body);
    const QString device = deviceOf(context.body);
    const QString lang = fields::text(context.body, "lang");
    const qint64 offset = fields::integer(context.body, "offset");
    if (offset < kMinOffset || offset > kMaxOffset)
        throw Refusal(errors::kInvalid);
    const bool knownLang = lang == QLatin1StringView("tr") || lang == QLatin1StringView("en");

    return checkCredentials(context, credentials, [=](RequestContext& context, const SignedIn& signedIn) {
        Database::Transaction tx(context.db);
        const qint64 id = signedInAccount(context.db, signedIn, lang);
        AccountStore(context.db)
            .recordSignIn(id, device, offset, knownLang ? std::optional(lang) : std::nullopt);
        return signedInReply(context, tx, id);
    });
}

// Signs in by the presented session when it belongs to this e-mail, otherwise by the credentials.
Reply dgetuser(RequestContext& context) {
    const Credentials credentials = credentialsOf(context.body);
    const QString device = deviceOf(context.body);

    const auto signIn = [device](RequestContext& context, const SignedIn& signedIn) {
        Database::Transaction tx(context.db);
        const qint64 id = signedInAccount(context.db, signedIn, QString());
        AccountStore(context.db).recordSignIn(id, device, std::nullopt, std::nullopt);
        return signedInReply(context, tx, id);
    };
    if (context.caller && emailsMatch(context.caller->email, credentials.email))
        return signIn(context, SignedIn{context.caller->id, std::nullopt});
    // The app reloads the account with its stored session and no password: without a usable session that
    // is an ended session, not a guess, and is not counted.
    if (credentials.pass.isEmpty() && !(credentials.gtoken && !credentials.gtoken->isEmpty()))
        throw Refusal(errors::kSession);
    return checkCredentials(context, credentials, signIn);
}

Reply dlogout(RequestContext& context) {
    SessionStore(context.db).revoke(context.caller->tokenHash);
    return Reply::ok(true);
}

constexpr RightSet kAnyMember = RightSet::anyMember();

// clang-format off
constexpr Endpoint kRows[] = {
    // name       access                   body          scope        rights      identity          handler
    {"dlogin",   Access::Open,            Body::Object, Scope::None, kAnyMember, Identity::none(), dlogin},
    {"dgetuser", Access::SessionOptional, Body::Object, Scope::None, kAnyMember, Identity::none(), dgetuser},
    {"dlogout",  Access::Session,         Body::Object, Scope::None, kAnyMember, Identity::none(), dlogout},
};
// clang-format on

} // namespace

void registerSessionEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
