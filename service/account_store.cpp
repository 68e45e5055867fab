/*
 * Writes new accounts and memberships and looks up whether an e-mail is taken. An account, its
 * farm and its settings are three rows under one number, and a membership adds a row and repoints
 * the account to the other farm. No transaction is opened here, so the caller has to hold one if
 * these writes are to succeed or fail together.
 */
#include "account_store.h"

#include "database.h"

namespace velbrook::service {

namespace {

// An absent value becomes a typed null, which binds as SQL NULL.
QVariant nullable(const std::optional<QString>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<QString>());
}

// A null QString would bind as SQL NULL; texts that are "" must stay "".
QVariant text(const QString& value) {
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

} // namespace

bool AccountStore::emailExists(const QString& email) {
    // The column's NOCASE collation makes the comparison ignore case.
    QSqlQuery query = m_db.run(QStringLiteral("SELECT 1 FROM accounts WHERE email = ?"), {email});
    return query.next();
}

// A given id is used as it is; without one, NULL is bound and the database picks the number.
// Optional columns go through `nullable`, and texts that must not be NULL go through `text`.
qint64 AccountStore::create(const NewAccount& account, const FarmSettings& settings,
                            std::optional<qint64> id) {
    QSqlQuery insert = m_db.run(
        QStringLiteral(
            "INSERT INTO accounts (id, email, pass_hash, login, provider_sub, isim, isletme, logo, "
            "lang, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {id ? QVariant(*id) : QVariant(QMetaType::fromType<qint64>()), text(account.email),
         nullable(account.passHash), account.login, nullable(account.providerSub), text(account.isim),
         text(account.isletme), nullable(account.logo), text(account.lang), account.createdAt});
    // Taken from the account insert before the other rows are written, since both are keyed by it:
    // account 42 gets farm 42.
    const qint64 newId = insert.lastInsertId().toLongLong();

    m_db.run(QStringLiteral("INSERT INTO farms (id, created_at) VALUES (?, ?)"), {newId, account.createdAt});
    m_db.run(QStringLiteral("INSERT INTO settings (farm_id, units, currency, weannotif, weanday, pregnotif, "
                            "pregday, drynotif, dryday, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {newId, settings.units, settings.currency, int(settings.weannotif), settings.weanday,
              int(settings.pregnotif), settings.pregday, int(settings.drynotif), settings.dryday,
              account.createdAt});
    return newId;
}

void AccountStore::addMembership(qint64 accountId, qint64 farmId, const Rights& rights,
                                 const QString& joinedAt, const std::optional<QString>& code) {
    // The normalised rights are stored, which may differ from those passed in.
    const Rights r = rights.normalised();
    // The column `set` is quoted because it is an SQL keyword.
    m_db.run(QStringLiteral("INSERT INTO memberships (account_id, farm_id, hr, hw, hmw, ras, mr, mw, fr, fw, "
                            "\"set\", joined_at, code) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {accountId, farmId, int(r.hr), int(r.hw), int(r.hmw), int(r.ras), int(r.mr), int(r.mw),
              int(r.fr), int(r.fw), int(r.set), joinedAt, nullable(code)});
    // Has to accompany the membership row, so that the account points to the farm it joined. Its
    // own farm row stays untouched.
    m_db.run(QStringLiteral("UPDATE accounts SET share_id = ? WHERE id = ?"), {farmId, accountId});
}

} // namespace velbrook::service
