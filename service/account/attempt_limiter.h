#pragma once

#include <QString>

namespace velbrook::service {

class Database;

// Failed sign-ins (per e-mail) and failed joins (per account) within the last 15 minutes. A subject with
// the limit reached is refused before its credentials are even looked at, until its oldest failure leaves
// the window; refused tries are not counted, so the lock does not grow while someone keeps trying.
class AttemptLimiter {
public:
    enum class Kind { Login, Join };

    static constexpr int kLoginLimit = 10;
    static constexpr int kJoinLimit = 5;
    static constexpr qint64 kWindowSeconds = 15 * 60;
    // Old failures removed per recorded one; more than one, so the backlog shrinks.
    static constexpr int kPurgeBatch = 100;

    explicit AttemptLimiter(Database& db) : m_db(db) {}

    bool blocked(Kind kind, const QString& subject);
    // Runs outside any handler transaction: a failure stays recorded although the call is refused.
    void recordFailure(Kind kind, const QString& subject);

    // The subject under which sign-ins of an e-mail are counted (ASCII case folded, as e-mails compare).
    static QString emailSubject(const QString& email);

private:
    Database& m_db;
};

} // namespace velbrook::service
