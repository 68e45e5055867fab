#include "account_module.h"
#include "account_store.h"
#include "attempt_limiter.h"
#include "database.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "join_store.h"
#include "request_context.h"
#include "request_fields.h"
#include "time_text.h"

namespace velbrook::service {

namespace {

// Farm numbers compare ignoring case and blanks.
QString farmNumberKey(const QString& isletme) {
    QString key;
    for (const QChar c : isletme) {
        if (!c.isSpace())
            key += c;
    }
    return key.toCaseFolded();
}

// `uid` and `user` were matched with the caller by the dispatcher.
Reply syncjointo(RequestContext& context) {
    const Caller& caller = *context.caller;
    const QString admin = fields::text(context.body, "admin").trimmed();
    const QString code = fields::text(context.body, "code");

    AttemptLimiter limiter(context.db);
    const QString subject = QString::number(caller.id);
    if (limiter.blocked(AttemptLimiter::Kind::Join, subject))
        throw Refusal(errors::kTooMany);

    // One key for a wrong e-mail and a wrong code, so neither can be probed alone.
    AccountStore accounts(context.db);
    JoinStore joins(context.db);
    std::optional<EntryCode> entry;
    const std::optional<qint64> farmId = accounts.idByEmail(admin);
    if (farmId && *farmId != caller.id)
        entry = joins.matchingCode(*farmId, code);
    if (!entry) {
        limiter.recordFailure(AttemptLimiter::Kind::Join, subject);
        throw Refusal(errors::kRestrictedUser);
    }

    const QString own = farmNumberKey(accounts.farmNumber(caller.id));
    const QString theirs = farmNumberKey(accounts.farmNumber(*farmId));
    if (!own.isEmpty() && !theirs.isEmpty() && own != theirs)
        throw Refusal(errors::kDairyNotSame);

    const QString now = nowText();
    Database::Transaction tx(context.db);
    if (!joins.useCode(entry->id, caller.id))
        throw Refusal(errors::kRestrictedUser);
    accounts.endMembership(caller.id);
    accounts.addMembership(caller.id, *farmId, entry->rights, now, entry->code);
    tx.commit();
    return Reply::ok(true);
}

// clang-format off
constexpr Endpoint kRows[] = {
    // name         access           body          scope        rights                  identity                 handler
    {"syncjointo", Access::Session, Body::Object, Scope::None, RightSet::anyMember(), Identity::uidAndUser(), syncjointo},
};
// clang-format on

} // namespace

void registerJoinEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
