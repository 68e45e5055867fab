/*
 * Holds the SQL for a farm's memberships and entry codes. A code's row moves from issued to saved
 * to used, and the conditions in each statement keep a change from touching a row in the wrong
 * state; the methods that return bool report this through the number of rows changed. Rights are
 * stored as nine 0 or 1 columns, shared in name by both tables, so one pair of helpers reads and
 * writes them. No transaction is opened here: callers that need several steps to hold together
 * open their own.
 */
#include "member_store.h"

#include "database.h"

namespace velbrook::service {

namespace {

// The column names serve as the keys, so they must stay equal to those Rights uses. A value other
// than 1 counts as not granted.
Rights rightsOf(const Rows& row) {
    return Rights::fromKeys([&row](const char* column) { return row.value(column).toInt() == 1; });
}

// The nine rights as bound values, normalised, in the column order of kSetRights.
QVariantList rightValues(const Rights& rights) {
    const Rights r = rights.normalised();
    // Values are bound by position, so a changed order here would raise no error but store one
    // right under another's column.
    return {int(r.hr), int(r.hw), int(r.hmw), int(r.ras), int(r.mr),
            int(r.mw), int(r.fr), int(r.fw),  int(r.set)};
}

QVariantList joined(QVariantList first, const QVariantList& rest) {
    first.append(rest);
    return first;
}

// Macros, not constants, because adjacent string literals are joined at compile time inside
// QStringLiteral. This one takes nine bound values.
#define VELBROOK_SET_RIGHTS "hr = ?, hw = ?, hmw = ?, ras = ?, mr = ?, mw = ?, fr = ?, fw = ?, \"set\" = ?"
// Its single placeholder is the current moment, bound after the values for the conditions before
// it. A code whose expiry equals that moment is no longer pending.
#define VELBROOK_PENDING "saved_at IS NOT NULL AND used_at IS NULL AND used_by IS NULL AND expires_at > ?"

} // namespace

// A farm's id is the id of its owner's account. The result is empty if there is no such account.
QString MemberStore::ownerEmail(qint64 farmId) {
    Rows row = m_db.run(QStringLiteral("SELECT email FROM accounts WHERE id = ?"), {farmId});
    return row.next() ? row.value("email").toString() : QString();
}

std::vector<MemberRow> MemberStore::members(qint64 farmId) {
    Rows rows =
        m_db.run(QStringLiteral("SELECT a.email, m.hr, m.hw, m.hmw, m.ras, m.mr, m.mw, m.fr, m.fw, m.\"set\" "
                                "FROM memberships m JOIN accounts a ON a.id = m.account_id "
                                "WHERE m.farm_id = ? ORDER BY m.joined_at, m.account_id"),
                 {farmId});
    std::vector<MemberRow> list;
    while (rows.next())
        list.push_back({rows.value("email").toString(), rightsOf(rows)});
    return list;
}

// The code takes the place in the row that a member's e-mail has in members(), so both lists can
// be joined into one.
std::vector<MemberRow> MemberStore::pendingCodes(qint64 farmId, const QString& now) {
    Rows rows =
        m_db.run(QStringLiteral("SELECT code, hr, hw, hmw, ras, mr, mw, fr, fw, \"set\" FROM entry_codes "
                                "WHERE farm_id = ? AND " VELBROOK_PENDING " ORDER BY saved_at, id"),
                 {farmId, now});
    std::vector<MemberRow> list;
    while (rows.next())
        list.push_back({rows.value("code").toString(), rightsOf(rows)});
    return list;
}

// A saved code goes as soon as it expires. For an unsaved one the age since issue counts: issued
// at 10:00 with an hour's life, it lapses at 11:00 but its row stays until 10:00 the next day.
// Used codes are kept.
void MemberStore::dropLapsedCodes(qint64 farmId, const QString& now, const QString& dayAgo) {
    // Unsaved codes stay for a day after they lapse, so that they still count against the day's limit.
    m_db.run(QStringLiteral(
                 "DELETE FROM entry_codes WHERE farm_id = ? AND used_at IS NULL AND "
                 "((saved_at IS NOT NULL AND expires_at <= ?) OR (saved_at IS NULL AND issued_at <= ?))"),
             {farmId, now, dayAgo});
}

// The strict comparison complements the one in dropLapsedCodes: given the same moment, an unsaved
// row stops counting exactly when it may be deleted.
int MemberStore::codesIssuedSince(qint64 farmId, const QString& since) {
    Rows row =
        m_db.run(QStringLiteral("SELECT COUNT(*) AS n FROM entry_codes WHERE farm_id = ? AND issued_at > ?"),
                 {farmId, since});
    return row.next() ? row.value("n").toInt() : 0;
}

// Looks across all farms, and at used and lapsed rows as long as they are stored.
bool MemberStore::codeTaken(const QString& code) {
    Rows row = m_db.run(QStringLiteral("SELECT id FROM entry_codes WHERE code = ?"), {code});
    return row.next();
}

void MemberStore::issueCode(qint64 farmId, const QString& code, qint64 issuerId, const QString& issuedAt,
                            const QString& expiresAt) {
    // saved_at is not set here, and saveCode relies on it being NULL in a new row.
    m_db.run(QStringLiteral("INSERT INTO entry_codes (farm_id, code, issuer_id, issued_at, expires_at) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {farmId, code, issuerId, issuedAt, expiresAt});
}

bool MemberStore::saveCode(qint64 farmId, qint64 issuerId, const QString& code, const Rights& rights,
                           const QString& now, const QString& expiresAt) {
    // Saving works once, for the account that issued the code, and before the first expiry. `now`
    // is bound twice: first as the time of saving, last to test the old expiry, which the same
    // statement replaces. Otherwise no row changes and the result is false.
    return m_db.run(QStringLiteral(
                        "UPDATE entry_codes SET saved_at = ?, expires_at = ?, " VELBROOK_SET_RIGHTS
                        " WHERE farm_id = ? AND code = ? AND issuer_id = ? AND saved_at IS NULL AND "
                        "used_at IS NULL AND expires_at > ?"),
                    joined({now, expiresAt}, rightValues(rights)) + QVariantList{farmId, code, issuerId, now})
               .rowsAffected() == 1;
}

std::optional<qint64> MemberStore::memberId(qint64 farmId, const QString& email) {
    Rows row = m_db.run(
        QStringLiteral("SELECT m.account_id FROM memberships m JOIN accounts a ON a.id = m.account_id "
                       "WHERE m.farm_id = ? AND a.email = ?"),
        {farmId, email});
    if (!row.next())
        return std::nullopt;
    return row.value("account_id").toLongLong();
}

// Reports nothing when no membership matches, so the caller looks the id up with memberId first.
void MemberStore::setMemberRights(qint64 farmId, qint64 accountId, const Rights& rights) {
    m_db.run(
        QStringLiteral("UPDATE memberships SET " VELBROOK_SET_RIGHTS " WHERE farm_id = ? AND account_id = ?"),
        rightValues(rights) + QVariantList{farmId, accountId});
}

// False for a code that is unsaved, used, expired or of another farm; such a row stays as it was.
bool MemberStore::setCodeRights(qint64 farmId, const QString& code, const Rights& rights,
                                const QString& now) {
    return m_db.run(QStringLiteral("UPDATE entry_codes SET " VELBROOK_SET_RIGHTS
                                   " WHERE farm_id = ? AND code = ? AND " VELBROOK_PENDING),
                    rightValues(rights) + QVariantList{farmId, code, now})
               .rowsAffected() == 1;
}

void MemberStore::removeMember(qint64 farmId, qint64 accountId) {
    m_db.run(QStringLiteral("DELETE FROM memberships WHERE farm_id = ? AND account_id = ?"),
             {farmId, accountId});
    // The account's share_id is cleared only while it points to this farm, so a link to another
    // farm survives.
    m_db.run(QStringLiteral("UPDATE accounts SET share_id = 0 WHERE id = ? AND share_id = ?"),
             {accountId, farmId});
}

// Takes pending codes only, so the row of a used code cannot be removed this way.
bool MemberStore::removeCode(qint64 farmId, const QString& code, const QString& now) {
    return m_db.run(QStringLiteral(
                        "DELETE FROM entry_codes WHERE farm_id = ? AND code = ? AND " VELBROOK_PENDING),
                    {farmId, code, now})
               .rowsAffected() == 1;
}

#undef VELBROOK_SET_RIGHTS
#undef VELBROOK_PENDING

} // namespace velbrook::service
