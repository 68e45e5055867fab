/*
 * Counts failed tries in the attempts table and tells whether a subject has reached its limit.
 * Callers ask blocked before checking credentials and call recordFailure after a failed check; the
 * row written there is what the next blocked call counts. Moments are compared inside SQL.
 */
#include "attempt_limiter.h"

#include "database.h"
#include "time_text.h"

namespace velbrook::service {

namespace {

QString kindText(AttemptLimiter::Kind kind) {
    return kind == AttemptLimiter::Kind::Login ? QStringLiteral("login") : QStringLiteral("join");
}

int limitOf(AttemptLimiter::Kind kind) {
    return kind == AttemptLimiter::Kind::Login ? AttemptLimiter::kLoginLimit : AttemptLimiter::kJoinLimit;
}

} // namespace

// With a login limit of 10, nine failures in the window still let a try through and the tenth
// blocks the next one.
bool AttemptLimiter::blocked(Kind kind, const QString& subject) {
    Rows row =
        m_db.run(QStringLiteral(
                     "SELECT count(*) AS failures FROM attempts WHERE kind = ? AND subject = ? AND at >= ?"),
                 {kindText(kind), subject, momentFromNow(-kWindowSeconds)});
    return row.next() && row.value("failures").toInt() >= limitOf(kind);
}

// The purge covers all kinds and subjects, oldest first, and uses the same cut as blocked, so it
// removes no row that still counts. With 250 old rows, three failures clear them: 100, 100 and 50.
void AttemptLimiter::recordFailure(Kind kind, const QString& subject) {
    // A bounded step of the purge per failure: the old rows go a batch at a time, never in one long scan.
    m_db.run(QStringLiteral("DELETE FROM attempts WHERE id IN "
                            "(SELECT id FROM attempts WHERE at < ? ORDER BY at LIMIT ?)"),
             {momentFromNow(-kWindowSeconds), kPurgeBatch});
    m_db.run(QStringLiteral("INSERT INTO attempts (kind, subject, at) VALUES (?, ?, ?)"),
             {kindText(kind), subject, nowMoment()});
}

QString AttemptLimiter::emailSubject(const QString& email) {
    QString folded = email;
    for (QChar& c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

} // namespace velbrook::service
