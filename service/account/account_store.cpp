/*
 * Reads and writes account rows together with the farm, settings and membership rows that hang on
 * them. A farm has the same number as the account that owns it, and the queries lean on this: a
 * farm's number and logo are read from its owner's account row. Several writers run more than one
 * statement and open no transaction themselves, so the caller's transaction is what keeps the rows
 * in step. The small helpers at the top decide how absent, null and empty texts travel to and from
 * SQL.
 */
#include "account_store.h"

#include "database.h"

namespace velbrook::service {

namespace {

// An absent value binds as a typed NULL. A present but empty text stays "", so the two remain
// distinct in the column.
QVariant nullable(const std::optional<QString>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<QString>());
}

// The reverse of nullable: NULL comes back as no value, "" as an empty text.
std::optional<QString> nullableText(const QVariant& value) {
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

// A null QString would bind as SQL NULL; texts that are "" must stay "".
QVariant text(const QString& value) {
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// The row must already stand on a result, and the query must have selected these four columns. A
// NULL pass_hash or provider_sub reads as an empty string, so an account without a password shows
// an empty passHash.
StoredCredentials credentialsOf(const Rows& row) {
    return {row.value("id").toLongLong(), row.value("pass_hash").toString(), row.value("login").toInt(),
            row.value("provider_sub").toString()};
}

} // namespace

bool AccountStore::emailExists(const QString& email) {
    // The column's NOCASE collation makes the comparison ignore case.
    return m_db.run(QStringLiteral("SELECT 1 FROM accounts WHERE email = ?"), {email}).next();
}

// Writes three rows under one number: a new account 7 gets farm 7 and the settings of farm 7. The
// account goes first because its id is needed for the other two. A failure in between would leave
// an account without a farm unless the caller's transaction undoes it.
qint64 AccountStore::create(const NewAccount& account, const FarmSettings& settings,
                            std::optional<qint64> id) {
    // Without a pinned id the column is bound as NULL and the database picks the number, which
    // lastInsertId then reports.
    const qint64 newId =
        m_db.run(QStringLiteral(
                     "INSERT INTO accounts (id, email, pass_hash, login, provider_sub, isim, isletme, logo, "
                     "lang, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id ? QVariant(*id) : QVariant(QMetaType::fromType<qint64>()), text(account.email),
                  nullable(account.passHash), account.login, nullable(account.providerSub),
                  text(account.isim), text(account.isletme), nullable(account.logo), text(account.lang),
                  account.createdAt})
            .lastInsertId();
    m_db.run(QStringLiteral("INSERT INTO farms (id, created_at) VALUES (?, ?)"), {newId, account.createdAt});
    saveSettings(newId, settings, account.createdAt);
    return newId;
}

// Records the membership in two places that must agree: the row in memberships with the rights,
// and share_id on the account, which names the farm the account now works in. The values are bound
// by position, so a new right has to be added to the column list, the placeholders and the
// bindings in the same order.
void AccountStore::addMembership(qint64 accountId, qint64 farmId, const Rights& rights,
                                 const QString& joinedAt, const std::optional<QString>& code) {
    const Rights r = rights.normalised();
    m_db.run(QStringLiteral("INSERT INTO memberships (account_id, farm_id, hr, hw, hmw, ras, mr, mw, fr, fw, "
                            "\"set\", joined_at, code) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {accountId, farmId, int(r.hr), int(r.hw), int(r.hmw), int(r.ras), int(r.mr), int(r.mw),
              int(r.fr), int(r.fw), int(r.set), joinedAt, nullable(code)});
    m_db.run(QStringLiteral("UPDATE accounts SET share_id = ? WHERE id = ?"), {farmId, accountId});
}

void AccountStore::endMembership(qint64 accountId) {
    m_db.run(QStringLiteral("DELETE FROM memberships WHERE account_id = ?"), {accountId});
}

std::optional<StoredCredentials> AccountStore::credentialsByEmail(const QString& email) {
    // Matches without regard to case, through the same column collation as emailExists. The
    // selected columns must stay those that credentialsOf reads, here and in the lookup by id
    // below.
    Rows row = m_db.run(
        QStringLiteral("SELECT id, pass_hash, login, provider_sub FROM accounts WHERE email = ?"), {email});
    if (!row.next())
        return std::nullopt;
    return credentialsOf(row);
}

std::optional<StoredCredentials> AccountStore::credentials(qint64 accountId) {
    Rows row = m_db.run(
        QStringLiteral("SELECT id, pass_hash, login, provider_sub FROM accounts WHERE id = ?"), {accountId});
    if (!row.next())
        return std::nullopt;
    return credentialsOf(row);
}

std::optional<qint64> AccountStore::idByEmail(const QString& email) {
    Rows row = m_db.run(QStringLiteral("SELECT id FROM accounts WHERE email = ?"), {email});
    if (!row.next())
        return std::nullopt;
    return row.value("id").toLongLong();
}

// Joins the accounts table to itself: a is the person, f the account that owns the farm. For
// account 12 in farm 7 the name, login kind and device come from row 12, the farm number and logo
// from row 7. For an owner both are the same row. If either row is missing the join is empty and
// there is no profile.
std::optional<AccountProfile> AccountStore::profile(qint64 accountId, qint64 farmId) {
    Rows row = m_db.run(QStringLiteral("SELECT a.isim, a.login, a.device, f.isletme, f.logo "
                                       "FROM accounts a JOIN accounts f ON f.id = ? WHERE a.id = ?"),
                        {farmId, accountId});
    if (!row.next())
        return std::nullopt;
    return AccountProfile{row.value("isim").toString(), row.value("login").toInt(),
                          row.value("device").toString(), row.value("isletme").toString(),
                          nullableText(row.value("logo"))};
}

// An unknown account gives an empty string, the same as an account whose number is blank.
QString AccountStore::farmNumber(qint64 accountId) {
    Rows row = m_db.run(QStringLiteral("SELECT isletme FROM accounts WHERE id = ?"), {accountId});
    return row.next() ? row.value("isletme").toString() : QString();
}

void AccountStore::recordSignIn(qint64 accountId, const QString& device, std::optional<qint64> offsetMinutes,
                                const std::optional<QString>& lang) {
    // The offset is written only when the sign-in brought one; otherwise the stored offset stays,
    // and just the device is replaced. The language below follows the same rule.
    if (offsetMinutes)
        m_db.run(QStringLiteral("UPDATE accounts SET device = ?, utc_offset_min = ? WHERE id = ?"),
                 {device, *offsetMinutes, accountId});
    else
        m_db.run(QStringLiteral("UPDATE accounts SET device = ? WHERE id = ?"), {device, accountId});
    if (lang)
        m_db.run(QStringLiteral("UPDATE accounts SET lang = ? WHERE id = ?"), {*lang, accountId});
}

void AccountStore::setName(qint64 accountId, const QString& isim) {
    m_db.run(QStringLiteral("UPDATE accounts SET isim = ? WHERE id = ?"), {isim, accountId});
}

void AccountStore::setFarmNumber(qint64 accountId, const QString& isletme) {
    m_db.run(QStringLiteral("UPDATE accounts SET isletme = ? WHERE id = ?"), {isletme, accountId});
}

void AccountStore::setPassHash(qint64 accountId, const QString& hash) {
    m_db.run(QStringLiteral("UPDATE accounts SET pass_hash = ? WHERE id = ?"), {hash, accountId});
}

// The struct starts with the defaults, so a farm without a row gets them unchanged, while a stored
// row replaces all eight values. Flags count as on only when the column holds exactly 1.
FarmSettings AccountStore::settings(qint64 farmId) {
    FarmSettings s;
    Rows row = m_db.run(QStringLiteral("SELECT units, currency, weannotif, weanday, pregnotif, pregday, "
                                       "drynotif, dryday FROM settings WHERE farm_id = ?"),
                        {farmId});
    if (row.next()) {
        s.units = row.value("units").toString();
        s.currency = row.value("currency").toString();
        s.weannotif = row.value("weannotif").toInt() == 1;
        s.weanday = row.value("weanday").toInt();
        s.pregnotif = row.value("pregnotif").toInt() == 1;
        s.pregday = row.value("pregday").toInt();
        s.drynotif = row.value("drynotif").toInt() == 1;
        s.dryday = row.value("dryday").toInt();
    }
    return s;
}

// Serves the first save and later ones alike: the insert turns into an update when the farm
// already has a row, and excluded names the values that were about to be inserted. A new setting
// has to appear in the column list, the update list and the bindings, or later saves would leave
// its old value.
void AccountStore::saveSettings(qint64 farmId, const FarmSettings& s, const QString& at) {
    m_db.run(
        QStringLiteral(
            "INSERT INTO settings (farm_id, units, currency, weannotif, weanday, pregnotif, pregday, "
            "drynotif, dryday, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT (farm_id) DO UPDATE SET units = excluded.units, currency = excluded.currency, "
            "weannotif = excluded.weannotif, weanday = excluded.weanday, pregnotif = excluded.pregnotif, "
            "pregday = excluded.pregday, drynotif = excluded.drynotif, dryday = excluded.dryday, "
            "updated_at = excluded.updated_at"),
        {farmId, s.units, s.currency, int(s.weannotif), s.weanday, int(s.pregnotif), s.pregday,
         int(s.drynotif), s.dryday, at});
}

// No value means either that the account has no logo or that there is no such account.
std::optional<QString> AccountStore::logo(qint64 accountId) {
    Rows row = m_db.run(QStringLiteral("SELECT logo FROM accounts WHERE id = ?"), {accountId});
    return row.next() ? nullableText(row.value("logo")) : std::nullopt;
}

// Looks across all accounts, so a logo counts as in use whichever account names it.
bool AccountStore::logoInUse(const QString& logo) {
    return m_db.run(QStringLiteral("SELECT 1 FROM accounts WHERE logo = ?"), {logo}).next();
}

// Uses the account's id as a farm id in the first statement: when account 7 goes, members with
// share_id 7 are set to 0, which stands for their own farm. Both statements belong in one
// transaction, so that members are not sent home from a farm that then stays.
void AccountStore::remove(qint64 accountId) {
    m_db.run(QStringLiteral("UPDATE accounts SET share_id = 0 WHERE share_id = ?"), {accountId});
    // The account row takes its farm with it: farm rows and everything scoped by the farm cascade, as do
    // its own membership elsewhere, its entry codes and its tokens.
    m_db.run(QStringLiteral("DELETE FROM accounts WHERE id = ?"), {accountId});
}

} // namespace velbrook::service
