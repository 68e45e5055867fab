/*
 * Issues session tokens, turns a presented token back into its caller, and revokes tokens. A
 * request's header goes through bearerToken and then callerFor, which hashes the token, takes the
 * session from the cache or the database, checks both age limits and refreshes the recorded use.
 * Ages are compared as text, which works because momentText gives fixed-width UTC.
 */
#include "session_store.h"

#include "caller_store.h"
#include "database.h"
#include "secure_token.h"
#include "service_log.h"
#include "session_cache.h"
#include "time_text.h"

namespace velbrook::service {

namespace {

// 32 random bytes are 256 bits; at 6 bits a character that takes 43 characters without padding.
// This must follow newToken if its length changes.
constexpr qsizetype kTokenChars = 43;

bool isBase64Url(QByteArrayView text) {
    for (const char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> SessionStore::bearerToken(QByteArrayView authorization) {
    const QByteArray header = authorization.toByteArray().trimmed();
    const qsizetype space = header.indexOf(' ');
    if (space < 0 || header.left(space).compare("Bearer", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QByteArray token = header.mid(space + 1).trimmed();
    if (token.size() != kTokenChars || !isBase64Url(token))
        return std::nullopt;
    return token;
}

// Room is made by keeping the 19 newest rows: OFFSET skips kMaxPerAccount - 1, and LIMIT -1 sets
// no upper bound. An account with 20 live tokens loses one and ends at 20 again. seq settles ties
// between equal issue moments.
QByteArray SessionStore::issue(qint64 accountId) {
    const QString now = nowMoment();
    m_db.run(QStringLiteral(
                 "DELETE FROM auth_tokens WHERE account_id = ? AND (last_used_at < ? OR issued_at < ?)"),
             {accountId, momentFromNow(-kIdleSeconds), momentFromNow(-kLifetimeSeconds)});
    // Make room for the new one: the oldest go first.
    m_db.run(QStringLiteral("DELETE FROM auth_tokens WHERE token_hash IN (SELECT token_hash FROM auth_tokens "
                            "WHERE account_id = ? ORDER BY issued_at DESC, seq DESC LIMIT -1 OFFSET ?)"),
             {accountId, kMaxPerAccount - 1});
    const QByteArray token = secure::newToken();
    m_db.run(QStringLiteral("INSERT INTO auth_tokens (token_hash, account_id, issued_at, last_used_at, seq) "
                            "VALUES (?, ?, ?, ?, "
                            "(SELECT coalesce(max(seq), 0) + 1 FROM auth_tokens WHERE account_id = ?))"),
             {secure::tokenHash(token), accountId, now, now, accountId});
    return token;
}

std::optional<Caller> SessionStore::callerFor(QByteArrayView token) {
    if (token.size() != kTokenChars || !isBase64Url(token))
        return std::nullopt;
    static const QString sql =
        QStringLiteral(
            "SELECT t.account_id, t.issued_at, t.last_used_at, %1 FROM auth_tokens t "
            "JOIN accounts a ON a.id = t.account_id LEFT JOIN memberships m ON m.account_id = a.id "
            "WHERE t.token_hash = ?")
            .arg(QLatin1StringView(kCallerColumns));
    const QString hash = secure::tokenHash(token);
    // Read before the row: if another process commits in between, the entry is stored under the
    // older version and the next find misses it.
    const qint64 dataVersion = m_cache ? m_db.dataVersion() : 0;
    const SessionCache::Entry* cached =
        m_cache ? m_cache->find(hash, dataVersion, m_db.writeCount()) : nullptr;
    Caller caller;
    QString issuedAt;
    QString lastUsedAt;
    if (cached) {
        caller = cached->caller;
        issuedAt = cached->issuedAt;
        lastUsedAt = cached->lastUsedAt;
    } else {
        Rows row = m_db.run(sql, {hash});
        if (!row.next())
            return std::nullopt;
        const qint64 accountId = row.value("account_id").toLongLong();
        issuedAt = row.value("issued_at").toString();
        lastUsedAt = row.value("last_used_at").toString();
        caller = callerFromRow(row, accountId);
        // Set before the entry is cached, so a later hit returns a caller that carries its hash
        // too.
        caller.tokenHash = hash;
    }

    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (lastUsedAt < momentText(now.addSecs(-kIdleSeconds)) ||
        issuedAt < momentText(now.addSecs(-kLifetimeSeconds))) {
        revoke(hash);
        return std::nullopt;
    }
    // After a use recorded at second 0, a call at second 30 writes nothing and one at second 61
    // does.
    if (lastUsedAt < momentText(now.addSecs(-kTouchSeconds))) {
        // Best effort: while another process holds the write lock the call is still answered, and the use
        // is recorded by a later call.
        try {
            m_db.run(QStringLiteral("UPDATE auth_tokens SET last_used_at = ? WHERE token_hash = ?"),
                     {momentText(now), hash});
            // Moved forward only after the UPDATE succeeded, so a newly cached entry matches the
            // row.
            lastUsedAt = momentText(now);
        } catch (const SqlError& error) {
            qCWarning(lcSvcDb) << "recording a token's use failed:" << error.what();
        }
    }
    // The write count is taken again here, since the UPDATE above may have raised it; with the
    // earlier count the new entry would miss at once.
    if (m_cache && !cached)
        m_cache->put(hash, {caller, issuedAt, lastUsedAt, dataVersion, m_db.writeCount()});
    return caller;
}

void SessionStore::revoke(const QString& tokenHash) {
    m_db.run(QStringLiteral("DELETE FROM auth_tokens WHERE token_hash = ?"), {tokenHash});
}

bool SessionStore::stillHeld(qint64 accountId, const QString& tokenHash) {
    Rows rows =
        m_db.run(QStringLiteral("SELECT 1 AS held FROM auth_tokens WHERE account_id = ? AND token_hash = ?"),
                 {accountId, tokenHash});
    return rows.next();
}

// A comparison with SQL NULL is never true, so a keep bound as NULL would delete nothing; a null
// keep is replaced by a non-null text first.
void SessionStore::revokeAll(qint64 accountId, const QString& keep) {
    m_db.run(QStringLiteral("DELETE FROM auth_tokens WHERE account_id = ? AND token_hash <> ?"),
             {accountId, keep.isNull() ? QStringLiteral("") : keep});
}

} // namespace velbrook::service
