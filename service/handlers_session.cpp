/*
 * Signs accounts in and out. dlogin and dgetuser read the credentials and device, settle who is
 * signing in before they open a transaction, then record the device and finish through
 * signedInReply, which issues the token, commits and returns the account record. dlogout revokes
 * the presented session.
 */
#include "handlers_session.h"

#include "account_view.h"
#include "database.h"
#include "endpoints.h"
#include "error_keys.h"
#include "refusal.h"
#include "request_fields.h"
#include "service_context.h"
#include "session_store.h"
#include "sign_in.h"

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

constexpr qsizetype kMaxDevice = 200;
// Minutes from UTC, both ends allowed: -720 is 12 hours behind and 840 is 14 hours ahead, so 180
// for UTC+3 passes and 841 is refused.
constexpr qint64 kMinOffset = -720;
constexpr qint64 kMaxOffset = 840;

Credentials credentialsOf(const Json& body) {
    Credentials credentials;
    credentials.email = fields::text(body, "email");
    credentials.pass = fields::text(body, "pass");
    if (const std::optional<QString> gtoken = fields::optionalText(body, "gtoken"))
        credentials.gtoken = gtoken->toUtf8();
    return credentials;
}

QString deviceOf(const Json& body) {
    const QString device = fields::text(body, "device");
    if (device.size() > kMaxDevice)
        throw Refusal(errors::kInvalid);
    return device;
}

// The end of every sign-in: a new session token in the same transaction, then the account with it.
Reply signedInReply(RequestContext& context, Database::Transaction& tx, qint64 id) {
    // Expects tx to be still open with the account changes in it, so the token and those changes
    // are saved together or not at all. signedIn is set only once the commit has gone through, and
    // the record is read after that.
    const QByteArray token = SessionStore(context.db).issue(id);
    tx.commit();
    context.signedIn = id;
    return Reply::ok(accountRecord(context.db, id, token));
}

Reply dlogin(RequestContext& context) {
    const Credentials credentials = credentialsOf(context.body);
    const QString device = deviceOf(context.body);
    const QString lang = fields::text(context.body, "lang");
    const qint64 offset = fields::integer(context.body, "offset");
    if (offset < kMinOffset || offset > kMaxOffset)
        throw Refusal(errors::kInvalid);
    // An unknown language is not refused; the UPDATE of lang below is just skipped.
    const bool knownLang = lang == QLatin1StringView("tr") || lang == QLatin1StringView("en");

    const SignedIn signedIn = checkCredentials(context.service, credentials);
    Database::Transaction tx(context.db);
    const qint64 id = signedInAccount(context.service, signedIn, lang);
    context.db.run(QStringLiteral("UPDATE accounts SET device = ?, utc_offset_min = ? WHERE id = ?"),
                   {device, offset, id});
    if (knownLang)
        context.db.run(QStringLiteral("UPDATE accounts SET lang = ? WHERE id = ?"), {lang, id});
    return signedInReply(context, tx, id);
}

// Signs in by the presented session when it belongs to this e-mail, otherwise by the credentials.
Reply dgetuser(RequestContext& context) {
    const Credentials credentials = credentialsOf(context.body);
    const QString device = deviceOf(context.body);

    SignedIn signedIn;
    // The session is optional here, so caller is tested before use. A session for another e-mail
    // is passed over and the credentials decide.
    if (context.caller && emailsMatch(context.caller->email, credentials.email))
        signedIn.accountId = context.caller->id;
    else
        signedIn = checkCredentials(context.service, credentials);
    Database::Transaction tx(context.db);
    const qint64 id = signedInAccount(context.service, signedIn, QString());
    context.db.run(QStringLiteral("UPDATE accounts SET device = ? WHERE id = ?"), {device, id});
    return signedInReply(context, tx, id);
}

Reply dlogout(RequestContext& context) {
    // caller needs no null check because dlogout is registered through Endpoint::session.
    SessionStore(context.db).revoke(context.caller->tokenHash);
    return Reply::ok(true);
}

} // namespace

void registerSessionHandlers(Endpoints& endpoints) {
    endpoints.add("dlogin", Endpoint::open(dlogin));
    endpoints.add("dgetuser", {Endpoint::Access::SessionOptional, Endpoint::Body::Object,
                               Endpoint::Scope::None, Endpoint::Need::Nothing, dgetuser});
    endpoints.add("dlogout", Endpoint::session(Endpoint::Scope::None, Endpoint::Need::Nothing, dlogout));
}

} // namespace velbrook::service
