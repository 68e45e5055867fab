/*
 * Decides whether a typed code admits someone to a farm, and marks that code as used. A caller
 * first gets the matching row from matchingCode, then passes its id to useCode, whose result
 * settles whether this join obtained the code.
 */
#include "join_store.h"

#include "database.h"
#include "secure_token.h"
#include "time_text.h"

namespace velbrook::service {

namespace {

constexpr auto kCodeEnding = "?U";

// Codes compare trimmed, ignoring case, with or without their "?U" ending.
QByteArray codeCore(const QString& code) {
    // Upper-casing comes first so that a lower-case ending is cut too: " ab23cdefgh?u " becomes
    // "AB23CDEFGH".
    QString core = code.trimmed().toUpper();
    if (core.endsWith(QLatin1StringView(kCodeEnding)))
        core.chop(2);
    return core.toUtf8();
}

Rights rightsOf(const Rows& row) {
    return Rights::fromKeys([&row](const char* column) { return row.value(column).toInt() == 1; });
}

} // namespace

std::optional<EntryCode> JoinStore::matchingCode(qint64 farmId, const QString& given) {
    const QByteArray wanted = codeCore(given);
    Rows rows = m_db.run(QStringLiteral("SELECT id, code, hr, hw, hmw, ras, mr, mw, fr, fw, \"set\" FROM "
                                        "entry_codes WHERE farm_id = ? AND saved_at IS NOT NULL AND "
                                        "used_at IS NULL AND used_by IS NULL AND expires_at > ?"),
                         {farmId, nowMoment()});
    std::optional<EntryCode> found;
    while (rows.next()) {
        const QString code = rows.value("code").toString();
        const bool same = secure::constantTimeEquals(codeCore(code), wanted);
        // An input that is blank or just "?U" reduces to nothing and matches no row. The loop runs
        // on after a match.
        if (same && !wanted.isEmpty() && !found)
            found = EntryCode{rows.value("id").toLongLong(), code, rightsOf(rows)};
    }
    return found;
}

bool JoinStore::useCode(qint64 codeId, qint64 accountId) {
    // The used_at condition decides between two joins: the second changes no row and gets false.
    return m_db.run(QStringLiteral(
                        "UPDATE entry_codes SET used_by = ?, used_at = ? WHERE id = ? AND used_at IS NULL"),
                    {accountId, nowMoment(), codeId})
               .rowsAffected() == 1;
}

} // namespace velbrook::service
