#pragma once

#include "caller.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace velbrook::service {

class Database;
class SessionCache;

// Session tokens: issued at sign-in, presented as "Authorization: Bearer <token>", stored only as their
// SHA-256. A token lives until 14 days after its last use and at most 90 days after its issue; an account
// keeps at most 20.
class SessionStore {
public:
    static constexpr qint64 kIdleSeconds = 14 * 24 * 3600;
    static constexpr qint64 kLifetimeSeconds = 90 * 24 * 3600;
    static constexpr int kMaxPerAccount = 20;
    // The last use is written at most this often, so a busy client does not write on every call.
    static constexpr qint64 kTouchSeconds = 60;

    // With a cache, a call whose token was read before and nothing changed since skips the query.
    explicit SessionStore(Database& db, SessionCache* cache = nullptr) : m_db(db), m_cache(cache) {}

    // The token of "Authorization: Bearer <token>"; nothing for another scheme or a malformed token.
    static std::optional<QByteArray> bearerToken(QByteArrayView authorization);

    // A new token for `accountId`, revoking the oldest when the account already holds the maximum.
    // The caller holds the transaction.
    QByteArray issue(qint64 accountId);
    // The caller of a valid token, read with the token in one query, its last use recorded. An expired
    // token is removed.
    std::optional<Caller> callerFor(QByteArrayView token);

    void revoke(const QString& tokenHash);
    // Whether the token is still stored for the account: a write that waited (on a worker, on the lock)
    // checks it again in its own transaction, since another session may have revoked it meanwhile.
    bool stillHeld(qint64 accountId, const QString& tokenHash);
    // Every token of the account except `keep` (when given).
    void revokeAll(qint64 accountId, const QString& keep = {});

private:
    Database& m_db;
    SessionCache* m_cache = nullptr;
};

} // namespace velbrook::service
