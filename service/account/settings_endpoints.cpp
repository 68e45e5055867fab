/*
 * Serves the calls with which a signed-in user reads and changes farm settings, edits the own name
 * and farm number, changes the password, deletes the account and asks for a newer app version.
 * Input is parsed and range-checked before a transaction opens, so a refused request writes none
 * of these changes. Password change and account deletion first prove who is asking and continue in
 * callbacks, because hashing runs off the event loop; state read before such a step may be stale
 * after it. Files are removed only after the database has committed.
 */
#include "account_module.h"
#include "account_records.h"
#include "account_store.h"
#include "data_dir.h"
#include "database.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "file_folders.h"
#include "passwords.h"
#include "provider_check.h"
#include "request_context.h"
#include "request_fields.h"
#include "run_settings.h"
#include "service_log.h"
#include "session_store.h"
#include "sign_in.h"
#include "time_text.h"

#include <QDir>
#include <QFile>
#include <QVersionNumber>

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

// A provider account re-confirms at the provider before it is deleted.
constexpr qint64 kReconfirmSeconds = 10 * 60;

// Matched exactly, case included, against the `units` text of a request.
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

// Both bounds are allowed. The comparison is made on the 64-bit value, before narrowing, so a huge
// number can't wrap round into the range.
int dayCount(const Json& settings, const char* key, int low, int high) {
    const qint64 days = fields::integer(settings, key);
    if (days < low || days > high)
        throw Refusal(errors::kInvalid);
    return int(days);
}

// Builds a complete set or throws, so stored settings are replaced as a whole. A day count must be
// in range even when its notification is off: `weannotif` false with `weanday` 30 is still
// refused, since 30 is below 40.
FarmSettings settingsOf(const Json& settings) {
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
    return s;
}

Reply sidsettings(RequestContext& context) {
    return Reply::ok(records::settings(AccountStore(context.db).settings(context.caller->farm)));
}

Reply updatesettings(RequestContext& context) {
    const FarmSettings settings = settingsOf(fields::object(context.body, "settings"));
    Database::Transaction tx(context.db);
    AccountStore(context.db).saveSettings(context.caller->farm, settings, nowText());
    tx.commit();
    return Reply::ok(true);
}

// A member's farm number is its farm's and not its to change, so `isletme` is ignored for members.
Reply updateinfo(RequestContext& context) {
    const QString isletme = fields::trimmedText(context.body, "isletme");
    const QString name = fields::trimmedText(context.body, "name");
    AccountStore accounts(context.db);
    // One commit covers the name and the farm number.
    Database::Transaction tx(context.db);
    accounts.setName(context.caller->id, name);
    if (context.caller->ownsFarm())
        accounts.setFarmNumber(context.caller->id, isletme);
    tx.commit();
    return Reply::ok(true);
}

// The session was accepted, yet the account row may be gone by now; that is answered as an ended
// session, not as an internal fault.
StoredCredentials ownCredentials(Database& db, qint64 accountId) {
    const std::optional<StoredCredentials> credentials = AccountStore(db).credentials(accountId);
    if (!credentials)
        throw Refusal(errors::kSession);
    return *credentials;
}

// Runs in three stages: the current password is verified, the new one is hashed, and the result is
// stored. Each stage gets the context passed to its callback, and only `newpass` is carried over
// from the first.
Reply changepass(RequestContext& context) {
    const QString pass = fields::text(context.body, "pass");
    const QString newpass = fields::text(context.body, "newpass");
    // Login 1 marks a provider account, which has no password here to change.
    if (context.caller->login == 1)
        throw Refusal(errors::kProviderUser);
    // The new password is judged only once the current one proved right. A wrong current password
    // is thus reported first and counted as a failure, while a policy refusal is not counted.
    return checkCurrentPassword(context, pass, errors::kCurrentPassword, [newpass](RequestContext& context) {
        const QString policy = passwords::policyError(newpass);
        if (!policy.isEmpty())
            throw Refusal(policy.toStdString());
        return afterHash(newpass.toUtf8(), [](RequestContext& context, const QString& hash) {
            Database::Transaction tx(context.db);
            // A change of another session may have revoked this one while the hash was worked out.
            if (!SessionStore(context.db).stillHeld(context.caller->id, context.caller->tokenHash))
                throw Refusal(errors::kSession);
            // The new hash and the revocation share the transaction, so the password can't change
            // without the sessions being dealt with.
            AccountStore(context.db).setPassHash(context.caller->id, hash);
            SessionStore(context.db).revokeAll(context.caller->id, context.caller->tokenHash);
            tx.commit();
            return Reply::ok(true);
        });
    });
}

// The provider account's counterpart to the password check. Everything must hold at once: the
// fixed provider text as password, a live token, the same provider id, the same e-mail and a
// recent token. A token issued 9 minutes ago passes the 10-minute window, one issued 11 minutes
// ago does not. Every failed condition gives the same key, so the reply doesn't say which one it
// was.
void checkProviderReconfirmation(RequestContext& context, const QString& pass) {
    const std::optional<QString> gtoken = fields::optionalText(context.body, "gtoken");
    std::optional<ProviderUser> user;
    if (gtoken && !gtoken->isEmpty())
        user = providerUserForToken(context.db, gtoken->toUtf8());
    // `user` is tested before it is dereferenced; the order of these conditions matters.
    const bool confirmed = pass == context.settings.googlePasswordText && user &&
                           user->id == ownCredentials(context.db, context.caller->id).providerSub &&
                           emailsMatch(user->email, context.caller->email) &&
                           user->tokenIssuedAt >= momentFromNow(-kReconfirmSeconds);
    if (!confirmed)
        throw Refusal(errors::kPassword);
}

// Photo folders of the farm and the logo, once the rows that named them are gone.
void removeFarmFiles(const DataDir& dir, qint64 farmId, const std::optional<QString>& logo,
                     AccountStore& accounts) {
    // A folder that can't be emptied is only logged, because the account is already deleted and
    // the call must still succeed.
    for (const QString& folder : {dir.cowImages(), dir.sireImages()}) {
        QDir farmFolder(folder + QLatin1Char('/') + QString::number(farmId));
        if (farmFolder.exists() && !farmFolder.removeRecursively())
            qCWarning(lcSvcMain) << "could not remove every photo of a deleted farm";
    }
    // The name has to pass the servable check before it becomes part of a path. The use check runs
    // after the deletion, so the removed account no longer counts and a hit means the logo is
    // still needed elsewhere.
    if (!logo || !isServableName(*logo) || accounts.logoInUse(*logo))
        return;
    QFile::remove(dir.logos() + QLatin1Char('/') + *logo);
}

// The logo name is read first, since it goes with the row. Files follow the commit: removed
// earlier, they would be lost to a farm that still exists if the commit failed. The account id
// doubles as the farm id because an account's own farm is created under the same number; for a
// member, `caller->farm` would name somebody else's farm.
Reply deleteAccount(RequestContext& context) {
    const qint64 id = context.caller->id;
    AccountStore accounts(context.db);
    const std::optional<QString> logo = accounts.logo(id);
    Database::Transaction tx(context.db);
    // Members of the caller's farm work on their own farms again.
    accounts.remove(id);
    tx.commit();
    removeFarmFiles(DataDir(context.settings.dataDir), id, logo, accounts);
    return Reply::ok(true);
}

Reply deluser(RequestContext& context) {
    const QString pass = fields::text(context.body, "pass");
    if (context.caller->login == 1) {
        checkProviderReconfirmation(context, pass);
        return deleteAccount(context);
    }
    // Deletion runs only as the continuation of a matching password.
    return checkCurrentPassword(context, pass, errors::kPassword, deleteAccount);
}

Reply newversion(RequestContext& context) {
    const QString version = fields::text(context.body, "version").trimmed();
    // With no latest version configured, any version text gets the empty answer, even a malformed
    // one.
    if (context.settings.latestVersion.isEmpty())
        return Reply::ok("");
    // Parsing stops at the first character that doesn't fit and leaves its position in `end`.
    // "2.1.0-beta" gives 2.1.0 with `end` 5 out of 10 characters and is refused; empty text is
    // caught by the null test.
    qsizetype end = 0;
    const QVersionNumber running = QVersionNumber::fromString(version, &end);
    if (running.isNull() || end != version.size())
        throw Refusal(errors::kInvalid);
    const QVersionNumber latest = QVersionNumber::fromString(context.settings.latestVersion);
    // Segments compare as numbers, so 1.9 is older than 1.10 and gets the download address.
    if (QVersionNumber::compare(running, latest) < 0)
        return Reply::ok(context.settings.downloadUrl.toString(QUrl::FullyEncoded).toStdString());
    return Reply::ok("");
}

constexpr RightSet kAnyMember = RightSet::anyMember();
// Only saving the farm settings asks for this right.
constexpr RightSet kSettings = RightSet::of(Right::set);
constexpr Identity kEmail = Identity::emailKey();
// Used by the calls that change something; the two quick reads are matched by e-mail alone.
constexpr Identity kEmailUid = Identity::emailAndUid();

// clang-format off
constexpr Endpoint kRows[] = {
    // name             access           body          scope        rights      identity   handler
    {"sidsettings",    Access::Session, Body::Object, Scope::Farm, kAnyMember, kEmail,    sidsettings, kQuickReads},
    {"updatesettings", Access::Session, Body::Object, Scope::Farm, kSettings,  kEmailUid, updatesettings},
    {"updateinfo",     Access::Session, Body::Object, Scope::Farm, kAnyMember, kEmailUid, updateinfo},
    {"changepass",     Access::Session, Body::Object, Scope::Farm, kAnyMember, kEmailUid, changepass},
    {"deluser",        Access::Session, Body::Object, Scope::Farm, kAnyMember, kEmailUid, deluser},
    {"newversion",     Access::Session, Body::Object, Scope::Farm, kAnyMember, kEmail,    newversion, kQuickReads},
};
// clang-format on

} // namespace

void registerSettingsEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
