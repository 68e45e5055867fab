/*
 * Issues, checks and withdraws the tokens that keep an account signed in. The plain token is
 * handed out once, by issue(); the table holds only its hash, so validate() hashes what the caller
 * presents and looks that up. A session ends by idle time or by total age, and the row of an ended
 * one goes when it is next presented or when its account is issued a new token.
 */
#include "session_store.h"

#include "database.h"
#include "secure_token.h"
#include "time_text.h"

namespace velbrook::service {

namespace {

// Must equal the length of what secure::newToken() gives, or no issued token would pass
// validate().
constexpr qsizetype kTokenChars = 43;

// An empty text passes, so the callers check the length first. Padding with '=' fails.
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

// Drops the account's expired rows, then all but its newest kMaxPerAccount - 1, so the insert
// brings it to the limit at most: with a limit of 5, OFFSET 4 spares four. SQLite takes OFFSET
// only after a LIMIT, and -1 means unlimited. Moments are compared as text, so their text order
// must be their time order.
QByteArray SessionStore::issue(qint64 accountId) {
    const QString now = nowMoment();
    m_db.run(QStringLiteral(
                 "DELETE FROM auth_tokens WHERE account_id = ? AND (last_used_at < ? OR issued_at < ?)"),
             {accountId, momentFromNow(-kIdleSeconds), momentFromNow(-kLifetimeSeconds)});
    // Make room for the new one: the oldest go first.
    m_db.run(QStringLiteral("DELETE FROM auth_tokens WHERE token_hash IN (SELECT token_hash FROM auth_tokens "
                            "WHERE account_id = ? ORDER BY issued_at DESC, token_hash LIMIT -1 OFFSET ?)"),
             {accountId, kMaxPerAccount - 1});
    const QByteArray token = secure::newToken();
    m_db.run(QStringLiteral("INSERT INTO auth_tokens (token_hash, account_id, issued_at, last_used_at) "
                            "VALUES (?, ?, ?, ?)"),
             {secure::tokenHash(token), accountId, now, now});
    return token;
}

std::optional<SessionStore::Session> SessionStore::validate(QByteArrayView token) {
    if (token.size() != kTokenChars || !isBase64Url(token))
        return std::nullopt;
    const QString hash = secure::tokenHash(token);
    QSqlQuery query = m_db.run(
        QStringLiteral("SELECT account_id, issued_at, last_used_at FROM auth_tokens WHERE token_hash = ?"),
        {hash});
    if (!query.next())
        return std::nullopt;
    const qint64 accountId = query.value(0).toLongLong();
    const QString issuedAt = query.value(1).toString();
    const QString lastUsedAt = query.value(2).toString();
    // Ends the read before the same row is deleted or updated below.
    query.finish();

    if (lastUsedAt < momentFromNow(-kIdleSeconds) || issuedAt < momentFromNow(-kLifetimeSeconds)) {
        revoke(hash);
        return std::nullopt;
    }
    // Writes only when the stored moment is older than kTouchSeconds, which spares a write on most
    // closely spaced requests; last_used_at may lag by that much.
    if (lastUsedAt < momentFromNow(-kTouchSeconds))
        m_db.run(QStringLiteral("UPDATE auth_tokens SET last_used_at = ? WHERE token_hash = ?"),
                 {nowMoment(), hash});
    return Session{accountId, hash};
}

void SessionStore::revoke(const QString& tokenHash) {
    m_db.run(QStringLiteral("DELETE FROM auth_tokens WHERE token_hash = ?"), {tokenHash});
}

// A null `keep` would bind as SQL NULL, and a comparison with NULL is never true, so nothing would
// be deleted.
void SessionStore::revokeAll(qint64 accountId, const QString& keep) {
    m_db.run(QStringLiteral("DELETE FROM auth_tokens WHERE account_id = ? AND token_hash <> ?"),
             {accountId, keep.isNull() ? QStringLiteral("") : keep});
}

} // namespace velbrook::service
