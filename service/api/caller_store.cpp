#include "caller_store.h"

#include "database.h"

namespace velbrook::service {

// The nine rights travel as one bit set (hr = 1, hw = 2, ... set = 256): this runs on every call, and
// fewer columns make a cheaper row.
const char* const kCallerColumns =
    "a.email, a.login, a.share_id, m.farm_id, m.hr + 2 * m.hw + 4 * m.hmw + 8 * m.ras + 16 * m.mr + "
    "32 * m.mw + 64 * m.fr + 128 * m.fw + 256 * m.\"set\" AS rights";

Caller callerFromRow(const Rows& row, qint64 accountId) {
    Caller caller;
    caller.id = accountId;
    caller.email = row.value("email").toString();
    caller.login = row.value("login").toInt();
    const qint64 shareId = row.value("share_id").toLongLong();
    caller.farm = shareId >= 1 ? shareId : accountId;
    const QVariant memberOf = row.value("farm_id");
    if (caller.ownsFarm()) {
        caller.rights = Rights::all();
    } else if (!memberOf.isNull() && memberOf.toLongLong() == caller.farm) {
        // Stored normalised; normalising again keeps a hand-edited row from granting a write without its
        // read.
        const int bits = row.value("rights").toInt();
        Rights r;
        bool* const flags[] = {&r.hr, &r.hw, &r.hmw, &r.ras, &r.mr, &r.mw, &r.fr, &r.fw, &r.set};
        for (int i = 0; i < 9; ++i)
            *flags[i] = bits & (1 << i);
        caller.rights = r.normalised();
    }
    return caller;
}

std::optional<Caller> loadCaller(Database& db, qint64 accountId) {
    static const QString sql = QStringLiteral("SELECT %1 FROM accounts a LEFT JOIN memberships m ON "
                                              "m.account_id = a.id WHERE a.id = ?")
                                   .arg(QLatin1StringView(kCallerColumns));
    Rows row = db.run(sql, {accountId});
    if (!row.next())
        return std::nullopt;
    return callerFromRow(row, accountId);
}

} // namespace velbrook::service
