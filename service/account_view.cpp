/*
 * Reads an account with its farm and rights, and builds the JSON record that answers a sign-in.
 * accountRecord relies on loadCaller to settle which farm the account works on, then runs a second
 * query keyed by that farm for the display fields. An account without a row is an empty result in
 * loadCaller but an exception in accountRecord.
 */
#include "account_view.h"

#include "database.h"

#include <stdexcept>

namespace velbrook::service {

namespace {

// Folds A to Z only: 'A' (65) becomes 'a' (97), while a letter such as 'İ' passes unchanged.
QChar asciiLower(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + ('a' - 'A')) : c;
}

// Rights go out as the numbers 0 and 1, not as JSON booleans, and ordered_json keeps them in this
// order.
nlohmann::ordered_json rightsObject(const Rights& r) {
    nlohmann::ordered_json yetki = nlohmann::ordered_json::object();
    yetki["hr"] = int(r.hr);
    yetki["hw"] = int(r.hw);
    yetki["hmw"] = int(r.hmw);
    yetki["ras"] = int(r.ras);
    yetki["mr"] = int(r.mr);
    yetki["mw"] = int(r.mw);
    yetki["fr"] = int(r.fr);
    yetki["fw"] = int(r.fw);
    yetki["set"] = int(r.set);
    return yetki;
}

// SQL NULL becomes JSON null, so an absent text stays distinct from an empty one.
nlohmann::ordered_json nullableText(const QVariant& value) {
    return value.isNull() ? nlohmann::ordered_json(nullptr)
                          : nlohmann::ordered_json(value.toString().toStdString());
}

} // namespace

bool emailsMatch(const QString& a, const QString& b) {
    // Folding maps one character to one character, so texts of different length can't match.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

std::optional<Caller> loadCaller(Database& db, qint64 accountId, const QString& tokenHash) {
    // The LEFT JOIN keeps an account that has no membership; its m columns are then NULL.
    QSqlQuery query =
        db.run(QStringLiteral(
                   "SELECT a.email, a.login, a.share_id, m.farm_id, m.hr, m.hw, m.hmw, m.ras, m.mr, m.mw, "
                   "m.fr, m.fw, m.\"set\" FROM accounts a LEFT JOIN memberships m ON m.account_id = a.id "
                   "WHERE a.id = ?"),
               {accountId});
    if (!query.next())
        return std::nullopt;
    Caller caller;
    caller.id = accountId;
    caller.email = query.value(0).toString();
    caller.login = query.value(1).toInt();
    const qint64 shareId = query.value(2).toLongLong();
    // For account 7, share_id 3 gives farm 3; share_id 0 or NULL (read as 0) gives farm 7, its
    // own.
    caller.farm = shareId >= 1 ? shareId : accountId;
    caller.tokenHash = tokenHash;
    // An owner holds all rights whatever its membership row says. A member's row counts only if it
    // names this same farm: with share_id 3 and a membership of farm 5, the rights keep their
    // defaults.
    if (caller.ownsFarm()) {
        caller.rights = Rights::all();
    } else if (!query.value(3).isNull() && query.value(3).toLongLong() == caller.farm) {
        // Stored normalised; normalising again keeps a hand-edited row from granting a write without its
        // read.
        Rights r;
        // Only a stored 1 grants a right; NULL or another number doesn't.
        r.hr = query.value(4).toInt() == 1;
        r.hw = query.value(5).toInt() == 1;
        r.hmw = query.value(6).toInt() == 1;
        r.ras = query.value(7).toInt() == 1;
        r.mr = query.value(8).toInt() == 1;
        r.mw = query.value(9).toInt() == 1;
        r.fr = query.value(10).toInt() == 1;
        r.fw = query.value(11).toInt() == 1;
        r.set = query.value(12).toInt() == 1;
        caller.rights = r.normalised();
    }
    return caller;
}

nlohmann::ordered_json accountRecord(Database& db, qint64 accountId, const QByteArray& token) {
    const std::optional<Caller> caller = loadCaller(db, accountId);
    if (!caller)
        throw std::runtime_error("the signed-in account vanished");
    // A member shows its farm's name and logo.
    QSqlQuery query = db.run(QStringLiteral("SELECT a.isim, a.login, a.device, f.isletme, f.logo "
                                            "FROM accounts a JOIN accounts f ON f.id = ? WHERE a.id = ?"),
                             {caller->farm, accountId});
    // The inner join yields no row when the farm's account is missing, even though the member's
    // own exists.
    if (!query.next())
        throw std::runtime_error("the farm of the signed-in account is missing");
    nlohmann::ordered_json user = nlohmann::ordered_json::object();
    user["id"] = accountId;
    // An owner is reported as 0, not as its own id.
    user["shareId"] = caller->ownsFarm() ? qint64(0) : caller->farm;
    user["email"] = caller->email.toStdString();
    user["admin"] = caller->ownsFarm();
    user["isim"] = query.value(0).toString().toStdString();
    user["isletme"] = query.value(3).toString().toStdString();
    user["logo"] = nullableText(query.value(4));
    user["yetki"] = rightsObject(caller->rights);
    user["login"] = query.value(1).toInt();
    user["device"] = query.value(2).toString().toStdString();
    user["token"] = token.toStdString();
    return user;
}

} // namespace velbrook::service
