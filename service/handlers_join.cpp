/*
 * Lets a signed-in account join another farm by giving the owner's e-mail and one of that farm's
 * entry codes. syncjointo checks the caller, the attempt limit, the owner and the code, then
 * compares farm numbers, and only then opens a transaction that uses up the code and replaces the
 * caller's membership with one carrying the code's rights. The owner's account id doubles as the
 * farm id.
 */
#include "handlers_join.h"

#include "account_store.h"
#include "account_view.h"
#include "attempt_limiter.h"
#include "database.h"
#include "endpoints.h"
#include "error_keys.h"
#include "refusal.h"
#include "request_fields.h"
#include "secure_token.h"
#include "time_text.h"

namespace velbrook::service {

namespace {

constexpr auto kCodeEnding = "?U";

// Codes compare trimmed, ignoring case, with or without their "?U" ending.
QByteArray codeCore(const QString& code) {
    // " ab12?u " becomes "AB12?U" and then "AB12"; "?U" alone becomes empty, which matchingCode
    // never accepts. The chop of 2 must follow the length of kCodeEnding.
    QString core = code.trimmed().toUpper();
    if (core.endsWith(QLatin1StringView(kCodeEnding)))
        core.chop(2);
    return core.toUtf8();
}

// Farm numbers compare ignoring case and blanks.
QString farmNumberKey(const QString& isletme) {
    QString key;
    for (const QChar c : isletme) {
        if (!c.isSpace())
            key += c;
    }
    return key.toCaseFolded();
}

struct EntryCode {
    qint64 id = 0;
    QString code;
    Rights rights;
};

// The saved, unexpired, unused code of `farmId` that matches, compared in constant time against every
// candidate so the answer's timing does not tell how close a guess came.
std::optional<EntryCode> matchingCode(Database& db, qint64 farmId, const QString& given) {
    const QByteArray wanted = codeCore(given);
    QSqlQuery query = db.run(QStringLiteral("SELECT id, code, hr, hw, hmw, ras, mr, mw, fr, fw, \"set\" FROM "
                                            "entry_codes WHERE farm_id = ? AND saved_at IS NOT NULL AND "
                                            "used_at IS NULL AND used_by IS NULL AND expires_at > ?"),
                             {farmId, nowMoment()});
    std::optional<EntryCode> found;
    while (query.next()) {
        const QString code = query.value(1).toString();
        const bool same = secure::constantTimeEquals(codeCore(code), wanted);
        // The loop runs on after a match and keeps the first one, so each candidate is compared
        // whatever the outcome. An empty wanted matches nothing, not even a stored code that
        // reduces to empty.
        if (same && !wanted.isEmpty() && !found) {
            EntryCode entry;
            entry.id = query.value(0).toLongLong();
            entry.code = code;
            Rights& r = entry.rights;
            r.hr = query.value(2).toInt() == 1;
            r.hw = query.value(3).toInt() == 1;
            r.hmw = query.value(4).toInt() == 1;
            r.ras = query.value(5).toInt() == 1;
            r.mr = query.value(6).toInt() == 1;
            r.mw = query.value(7).toInt() == 1;
            r.fr = query.value(8).toInt() == 1;
            r.fw = query.value(9).toInt() == 1;
            r.set = query.value(10).toInt() == 1;
            found = entry;
        }
    }
    return found;
}

QString isletmeOf(Database& db, qint64 accountId) {
    QSqlQuery query = db.run(QStringLiteral("SELECT isletme FROM accounts WHERE id = ?"), {accountId});
    return query.next() ? query.value(0).toString() : QString();
}

Reply syncjointo(RequestContext& context) {
    const Caller& caller = *context.caller;
    const qint64 uid = fields::integer(context.body, "uid");
    const QString user = fields::text(context.body, "user");
    const QString admin = fields::text(context.body, "admin").trimmed();
    const QString code = fields::text(context.body, "code");
    if (uid != caller.id || !emailsMatch(user, caller.email))
        throw Refusal(errors::kSession);

    AttemptLimiter limiter(context.db);
    const QString subject = QString::number(caller.id);
    if (limiter.blocked(AttemptLimiter::Kind::Join, subject))
        throw Refusal(errors::kTooMany);

    // One key for a wrong e-mail and a wrong code, so neither can be probed alone.
    std::optional<EntryCode> entry;
    qint64 farmId = 0;
    QSqlQuery owner = context.db.run(QStringLiteral("SELECT id FROM accounts WHERE email = ?"), {admin});
    if (owner.next()) {
        farmId = owner.value(0).toLongLong();
        owner.finish();
        // Naming one's own farm leaves entry empty and so fails like a wrong code.
        if (farmId != caller.id)
            entry = matchingCode(context.db, farmId, code);
    }
    if (!entry) {
        // Written before the transaction below exists, so the throw does not roll the count back.
        limiter.recordFailure(AttemptLimiter::Kind::Join, subject);
        throw Refusal(errors::kRestrictedUser);
    }

    const QString own = farmNumberKey(isletmeOf(context.db, caller.id));
    const QString theirs = farmNumberKey(isletmeOf(context.db, farmId));
    // The join is refused only when both numbers are present and differ: "TR 12" and "tr12" both
    // reduce to "tr12" and agree, and a blank number on either side passes.
    if (!own.isEmpty() && !theirs.isEmpty() && own != theirs)
        throw Refusal(errors::kDairyNotSame);

    const QString now = nowText();
    Database::Transaction tx(context.db);
    // Repeats the unused test inside the UPDATE: if another request took the code after
    // matchingCode read it, no row changes and the join is refused before the commit.
    QSqlQuery used = context.db.run(
        QStringLiteral("UPDATE entry_codes SET used_by = ?, used_at = ? WHERE id = ? AND used_at IS NULL"),
        {caller.id, nowMoment(), entry->id});
    if (used.numRowsAffected() != 1)
        throw Refusal(errors::kRestrictedUser);
    // Old memberships go first, so the new one stands alone. Sharing the transaction keeps the
    // account from losing the old one without gaining the new.
    context.db.run(QStringLiteral("DELETE FROM memberships WHERE account_id = ?"), {caller.id});
    AccountStore(context.db).addMembership(caller.id, farmId, entry->rights, now, entry->code);
    tx.commit();
    return Reply::ok(true);
}

} // namespace

void registerJoinHandlers(Endpoints& endpoints) {
    endpoints.add("syncjointo",
                  Endpoint::session(Endpoint::Scope::None, Endpoint::Need::Nothing, syncjointo));
}

} // namespace velbrook::service
