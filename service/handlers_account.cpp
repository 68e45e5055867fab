/*
 * Serves the signed-in account: reading and saving its farm's settings, renaming, changing the
 * password, deleting the account and telling a client whether a newer release exists. Handlers
 * check the request's fields first and throw Refusal with an error key, then open a transaction
 * for the writes, so bad input is refused before accounts or settings change. Changing a password
 * needs the current one; deleting needs that or, for a provider account, a recent provider token.
 * Files are removed only after the database commit.
 */
#include "handlers_account.h"

#include "account_view.h"
#include "attempt_limiter.h"
#include "database.h"
#include "endpoints.h"
#include "error_keys.h"
#include "farm_settings.h"
#include "file_folders.h"
#include "passwords.h"
#include "provider_check.h"
#include "refusal.h"
#include "request_fields.h"
#include "service_context.h"
#include "service_log.h"
#include "session_store.h"
#include "time_text.h"

#include <QDir>
#include <QFile>
#include <QVersionNumber>

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;
using Need = Endpoint::Need;
using Scope = Endpoint::Scope;

constexpr qsizetype kMaxName = 64;
// A provider account re-confirms at the provider before it is deleted.
constexpr qint64 kReconfirmSeconds = 10 * 60;

// A key dropped from this list would still be read back from saved rows by sidsettings, yet
// updatesettings would refuse it when the client sends it again.
const QStringList& unitKeys() {
    static const QStringList keys{QStringLiteral("birim_metric"), QStringLiteral("birim_imperial")};
    return keys;
}

const QStringList& currencies() {
    static const QStringList codes{QStringLiteral("TRY"), QStringLiteral("USD"), QStringLiteral("EUR"),
                                   QStringLiteral("GBP"), QStringLiteral("JPY"), QStringLiteral("AUD"),
                                   QStringLiteral("CAD")};
    return codes;
}

// Both ends are allowed: with 40 and 240, 39 is refused while 40 and 240 pass. The value stays a
// qint64 until the range check, so a huge number cannot wrap into range when it is narrowed to
// int.
int dayCount(const Json& settings, const char* key, int low, int high) {
    const qint64 days = fields::integer(settings, key);
    if (days < low || days > high)
        throw Refusal(errors::kInvalid);
    return int(days);
}

Reply sidsettings(RequestContext& context) {
    fields::requireIdentity(context.body, false);
    // Whatever FarmSettings starts with is the answer for a farm that has no settings row yet.
    FarmSettings s;
    QSqlQuery query =
        context.db.run(QStringLiteral("SELECT units, currency, weannotif, weanday, pregnotif, "
                                      "pregday, drynotif, dryday FROM settings WHERE farm_id = ?"),
                       {context.caller->farm});
    if (query.next()) {
        // Values are read by position, so the order here must follow the SELECT list. Of the
        // flags, only a stored 1 reads as on.
        s.units = query.value(0).toString();
        s.currency = query.value(1).toString();
        s.weannotif = query.value(2).toInt() == 1;
        s.weanday = query.value(3).toInt();
        s.pregnotif = query.value(4).toInt() == 1;
        s.pregday = query.value(5).toInt();
        s.drynotif = query.value(6).toInt() == 1;
        s.dryday = query.value(7).toInt();
    }
    Json data = Json::object();
    data["units"] = s.units.toStdString();
    data["currency"] = s.currency.toStdString();
    data["weannotif"] = s.weannotif;
    data["weanday"] = s.weanday;
    data["pregnotif"] = s.pregnotif;
    data["pregday"] = s.pregday;
    data["drynotif"] = s.drynotif;
    data["dryday"] = s.dryday;
    return Reply::ok(std::move(data));
}

Reply updatesettings(RequestContext& context) {
    fields::requireIdentity(context.body, true);
    const Json& settings = fields::object(context.body, "settings");
    FarmSettings s;
    s.units = fields::text(settings, "units");
    s.currency = fields::text(settings, "currency");
    if (!unitKeys().contains(s.units) || !currencies().contains(s.currency))
        throw Refusal(errors::kInvalid);
    s.weannotif = fields::boolean(settings, "weannotif");
    s.weanday = dayCount(settings, "weanday", 40, 240);
    s.pregnotif = fields::boolean(settings, "pregnotif");
    s.pregday = dayCount(settings, "pregday", 24, 160);
    s.drynotif = fields::boolean(settings, "drynotif");
    s.dryday = dayCount(settings, "dryday", 15, 110);

    Database::Transaction tx(context.db);
    // One row per farm: the first save inserts it, later ones hit the farm_id conflict and
    // overwrite it in place. The ten bound values must stay in the order of the column list.
    context.db.run(
        QStringLiteral(
            "INSERT INTO settings (farm_id, units, currency, weannotif, weanday, pregnotif, pregday, "
            "drynotif, dryday, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT (farm_id) DO UPDATE SET units = excluded.units, currency = excluded.currency, "
            "weannotif = excluded.weannotif, weanday = excluded.weanday, pregnotif = excluded.pregnotif, "
            "pregday = excluded.pregday, drynotif = excluded.drynotif, dryday = excluded.dryday, "
            "updated_at = excluded.updated_at"),
        {context.caller->farm, s.units, s.currency, int(s.weannotif), s.weanday, int(s.pregnotif), s.pregday,
         int(s.drynotif), s.dryday, nowText()});
    tx.commit();
    return Reply::ok(true);
}

// A member's farm number is its farm's and not its to change, so `isletme` is ignored for members.
Reply updateinfo(RequestContext& context) {
    fields::requireIdentity(context.body, true);
    // Read for members as well, so a value the field reader rejects fails the request even though
    // a member's isletme is not written.
    const QString isletme = fields::trimmedText(context.body, "isletme", kMaxName);
    const QString name = fields::trimmedText(context.body, "name", kMaxName);
    // Both updates share one transaction, so an owner's new name is not saved without the farm
    // number sent with it.
    Database::Transaction tx(context.db);
    context.db.run(QStringLiteral("UPDATE accounts SET isim = ? WHERE id = ?"), {name, context.caller->id});
    if (context.caller->ownsFarm())
        context.db.run(QStringLiteral("UPDATE accounts SET isletme = ? WHERE id = ?"),
                       {isletme, context.caller->id});
    tx.commit();
    return Reply::ok(true);
}

struct OwnCredentials {
    QString passHash;
    QString providerSub;
};

OwnCredentials ownCredentials(Database& db, qint64 accountId) {
    QSqlQuery query =
        db.run(QStringLiteral("SELECT pass_hash, provider_sub FROM accounts WHERE id = ?"), {accountId});
    if (!query.next())
        throw Refusal(errors::kSession);
    return {query.value(0).toString(), query.value(1).toString()};
}

// The current password of an own-password account, under the same limit as sign-ins: these calls would
// otherwise let a stolen session guess the password without limit.
void checkCurrentPassword(RequestContext& context, const QString& pass, const char* wrongKey) {
    AttemptLimiter limiter(context.db);
    const QString subject = AttemptLimiter::emailSubject(context.caller->email);
    // Asked before the hash is checked, so during a block even the right password is refused.
    if (limiter.blocked(AttemptLimiter::Kind::Login, subject))
        throw Refusal(errors::kTooMany);
    if (!passwords::verify(ownCredentials(context.db, context.caller->id).passHash, pass.toUtf8())) {
        // The callers open their transactions only after this check, so the throw that follows
        // does not roll the count back.
        limiter.recordFailure(AttemptLimiter::Kind::Login, subject);
        throw Refusal(wrongKey);
    }
}

Reply changepass(RequestContext& context) {
    fields::requireIdentity(context.body, true);
    const QString pass = fields::text(context.body, "pass");
    const QString newpass = fields::text(context.body, "newpass");
    // A provider account is turned away before the password check, so the call adds nothing to the
    // failure count.
    if (context.caller->login == 1)
        throw Refusal(errors::kProviderUser);
    checkCurrentPassword(context, pass, errors::kCurrentPassword);
    const QString policy = passwords::policyError(newpass);
    if (!policy.isEmpty())
        throw Refusal(policy.toStdString());

    const QString hash = passwords::hash(newpass.toUtf8());
    Database::Transaction tx(context.db);
    context.db.run(QStringLiteral("UPDATE accounts SET pass_hash = ? WHERE id = ?"),
                   {hash, context.caller->id});
    // Sessions are revoked in the transaction that stores the new hash, so neither is saved
    // without the other.
    SessionStore(context.db).revokeAll(context.caller->id, context.caller->tokenHash);
    tx.commit();
    return Reply::ok(true);
}

// Stands in for the password check on provider accounts: pass must equal the configured
// googlePasswordText, and gtoken must resolve to the account's own provider id and e-mail. The
// token must also be recent: the limit is 600 seconds, so one issued 9 minutes ago passes and one
// issued 11 minutes ago fails. Each failed comparison gives the same error key, so the reply does
// not tell which one it was.
void checkProviderReconfirmation(RequestContext& context, const QString& pass) {
    const std::optional<QString> gtoken = fields::optionalText(context.body, "gtoken");
    std::optional<ProviderUser> user;
    if (gtoken && !gtoken->isEmpty())
        user = providerUserForToken(context.db, gtoken->toUtf8());
    // Order matters: user is tested before it is dereferenced, and the account row is read only
    // once the first two tests pass.
    const bool confirmed = pass == context.service.googlePasswordText && user &&
                           user->id == ownCredentials(context.db, context.caller->id).providerSub &&
                           emailsMatch(user->email, context.caller->email) &&
                           user->tokenIssuedAt >= momentFromNow(-kReconfirmSeconds);
    if (!confirmed)
        throw Refusal(errors::kPassword);
}

// Photo folders of the farm and the logo, once the rows that named them are gone.
void removeFarmFiles(const DataDir& dir, qint64 farmId, const QVariant& logo, Database& db) {
    for (const QString& folder : {dir.cowImages(), dir.sireImages()}) {
        QDir farmFolder(folder + QLatin1Char('/') + QString::number(farmId));
        if (farmFolder.exists() && !farmFolder.removeRecursively())
            qCWarning(lcSvcMain) << "could not remove every photo of a deleted farm";
    }
    // The name is about to be joined to a path, so one that isServableName rejects is not used to
    // delete a file.
    if (logo.isNull() || !isServableName(logo.toString()))
        return;
    // Another account may name the same logo file, which goes only when no row still does. The
    // deleted account's row must already be gone, or the query would find it and keep the file.
    QSqlQuery shared = db.run(QStringLiteral("SELECT 1 FROM accounts WHERE logo = ?"), {logo});
    if (!shared.next())
        QFile::remove(dir.logos() + QLatin1Char('/') + logo.toString());
}

Reply deluser(RequestContext& context) {
    fields::requireIdentity(context.body, true);
    const QString pass = fields::text(context.body, "pass");
    if (context.caller->login == 1)
        checkProviderReconfirmation(context, pass);
    else
        checkCurrentPassword(context, pass, errors::kPassword);

    const qint64 id = context.caller->id;
    // Read before the DELETE, after which the row naming the file is gone.
    QSqlQuery logoQuery = context.db.run(QStringLiteral("SELECT logo FROM accounts WHERE id = ?"), {id});
    const QVariant logo = logoQuery.next() ? logoQuery.value(0) : QVariant();
    logoQuery.finish();

    Database::Transaction tx(context.db);
    // Members of the caller's farm work on their own farms again.
    context.db.run(QStringLiteral("UPDATE accounts SET share_id = 0 WHERE share_id = ?"), {id});
    // The account row takes its farm with it: farm rows and everything scoped by the farm cascade, as do
    // its own membership elsewhere, its entry codes and its tokens.
    context.db.run(QStringLiteral("DELETE FROM accounts WHERE id = ?"), {id});
    tx.commit();
    // Files go after the commit, so a deletion that fails in the database leaves the photos in
    // place. The account id doubles as the farm id that names the photo folders.
    removeFarmFiles(context.service.dataDir, id, logo, context.db);
    return Reply::ok(true);
}

Reply newversion(RequestContext& context) {
    fields::requireIdentity(context.body, false);
    const QString version = fields::text(context.body, "version").trimmed();
    if (context.service.latestVersion.isEmpty())
        return Reply::ok("");
    qsizetype end = 0;
    const QVersionNumber running = QVersionNumber::fromString(version, &end);
    // Parsing stops at the first character that does not fit, so end must reach the text's length:
    // "1.2.3" passes, while "1.2.3-beta" stops at 5 of 10 and is refused.
    if (running.isNull() || end != version.size())
        throw Refusal(errors::kInvalid);
    const QVersionNumber latest = QVersionNumber::fromString(context.service.latestVersion);
    // Segments compare as numbers, so 1.9.0 is older than 1.10.0 and gets the download address; an
    // equal or newer version gets empty text.
    if (QVersionNumber::compare(running, latest) < 0)
        return Reply::ok(context.service.downloadUrl.toString(QUrl::FullyEncoded).toStdString());
    return Reply::ok("");
}

} // namespace

// Each handler is registered with a session, which is why they use context.caller without a null
// check.
void registerAccountHandlers(Endpoints& endpoints) {
    endpoints.add("sidsettings", Endpoint::session(Scope::Farm, Need::Nothing, sidsettings));
    endpoints.add("updatesettings", Endpoint::session(Scope::Farm, Need::Set, updatesettings));
    endpoints.add("updateinfo", Endpoint::session(Scope::Farm, Need::Nothing, updateinfo));
    endpoints.add("changepass", Endpoint::session(Scope::Farm, Need::Nothing, changepass));
    endpoints.add("deluser", Endpoint::session(Scope::Farm, Need::Nothing, deluser));
    endpoints.add("newversion", Endpoint::session(Scope::Farm, Need::Nothing, newversion));
}

} // namespace velbrook::service
