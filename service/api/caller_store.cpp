#include "caller_store.h"

#include "database.h"

namespace velbrook::service {

const char* const kCallerColumns =
    "a.email, a.login, a.share_id, m.farm_id, m.hr, m.hw, m.hmw, m.ras, m.mr, m.mw, m.fr, m.fw, m.\"set\"";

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
        const auto flag = [&row](const char* column) { return row.value(column).toInt() == 1; };
        Rights r;
        r.hr = flag("hr");
        r.hw = flag("hw");
        r.hmw = flag("hmw");
        r.ras = flag("ras");
        r.mr = flag("mr");
        r.mw = flag("mw");
        r.fr = flag("fr");
        r.fw = flag("fw");
        r.set = flag("set");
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
