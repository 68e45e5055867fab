/*
 * Builds the ordered list of schema changes for the account side of the service: accounts, farms,
 * memberships, entry codes, session tokens, settings and a development identity provider. Each
 * step pairs a number and a title with a list of SQL statements in SQLite's dialect; nothing is
 * executed here. Later steps rest on earlier ones: step 3 alters tables of step 1, step 4 indexes
 * and references tables of step 2, and step 9 works on columns of step 1. The steps therefore have
 * to be applied in the order of the list.
 */
#include "account_module.h"

namespace velbrook::service {

namespace {

// The nine rights as 0/1 columns, shared by memberships and entry codes.
QString rightColumns() {
    // Each right defaults to 0, so a row inserted without naming a right does not grant it. The
    // CHECK refuses values such as 2, which code testing for exactly 1 would misread.
    QString columns;
    // One `arg` call fills both places of %1: "hr" gives `"hr" INTEGER NOT NULL DEFAULT 0 CHECK
    // ("hr" IN (0, 1)),`. The quotes are needed because `set` is an SQL keyword. This list shapes
    // two CREATE TABLE statements at once, and a table that already exists gains no column from a
    // change here.
    for (const char* right : {"hr", "hw", "hmw", "ras", "mr", "mw", "fr", "fw", "set"}) {
        columns += QStringLiteral("  \"%1\" INTEGER NOT NULL DEFAULT 0 CHECK (\"%1\" IN (0, 1)),\n")
                       .arg(QLatin1StringView(right));
    }
    // The text ends in a comma and a newline, so another column has to follow it. Both callers see
    // to that, with `joined_at` and `used_by`; closing the table straight after this fragment
    // would be a syntax error.
    return columns;
}

// A farm has the id of an account: account 7 can have only farm 7, and deleting the account
// cascades through the farm to its memberships, entry codes and settings. SQLite does this only on
// connections with foreign keys switched on. `account_id` is the key of memberships, so an account
// belongs to at most one other farm, and the last CHECK refuses the row (7, 7). In accounts, login
// 1 with a password hash fails, as (login = 0) gives 0 and the hash test gives 1. A used entry
// code outlives the account that used it, with `used_by` set to null.
MigrationStep accountsStep() {
    return {
        1,
        "accounts, farms, memberships, tokens, settings",
        {
            // E-mail is unique ignoring case; an own-password account has a hash and no provider id, a
            // provider account the reverse.
            QStringLiteral("CREATE TABLE accounts (\n"
                           "  id INTEGER PRIMARY KEY,\n"
                           "  email TEXT NOT NULL COLLATE NOCASE UNIQUE,\n"
                           "  pass_hash TEXT,\n"
                           "  login INTEGER NOT NULL DEFAULT 0 CHECK (login IN (0, 1)),\n"
                           "  provider_sub TEXT,\n"
                           "  isim TEXT NOT NULL DEFAULT '',\n"
                           "  isletme TEXT NOT NULL DEFAULT '',\n"
                           "  logo TEXT,\n"
                           "  share_id INTEGER NOT NULL DEFAULT 0,\n"
                           "  device TEXT NOT NULL DEFAULT '',\n"
                           "  lang TEXT NOT NULL DEFAULT 'tr' CHECK (lang IN ('tr', 'en')),\n"
                           "  utc_offset_min INTEGER,\n"
                           "  created_at TEXT NOT NULL,\n"
                           "  CHECK ((login = 0) = (pass_hash IS NOT NULL)),\n"
                           "  CHECK ((login = 1) = (provider_sub IS NOT NULL))\n"
                           ")"),
            QStringLiteral("CREATE UNIQUE INDEX accounts_provider_sub ON accounts (provider_sub) "
                           "WHERE provider_sub IS NOT NULL"),
            QStringLiteral("CREATE INDEX accounts_share_id ON accounts (share_id)"),
            // Only the SHA-256 of a session token (lower-case hex) is kept.
            QStringLiteral("CREATE TABLE auth_tokens (\n"
                           "  token_hash TEXT PRIMARY KEY,\n"
                           "  account_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,\n"
                           "  issued_at TEXT NOT NULL,\n"
                           "  last_used_at TEXT NOT NULL\n"
                           ") WITHOUT ROWID"),
            QStringLiteral("CREATE INDEX auth_tokens_account ON auth_tokens (account_id)"),
            QStringLiteral("CREATE TABLE farms (\n"
                           "  id INTEGER PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,\n"
                           "  created_at TEXT NOT NULL\n"
                           ")"),
            QStringLiteral("CREATE TABLE memberships (\n"
                           "  account_id INTEGER PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,\n"
                           "  farm_id INTEGER NOT NULL REFERENCES farms (id) ON DELETE CASCADE,\n") +
                rightColumns() +
                QStringLiteral("  joined_at TEXT NOT NULL,\n"
                               "  code TEXT,\n"
                               "  CHECK (farm_id <> account_id)\n"
                               ")"),
            QStringLiteral("CREATE INDEX memberships_farm ON memberships (farm_id)"),
            QStringLiteral("CREATE TABLE entry_codes (\n"
                           "  id INTEGER PRIMARY KEY,\n"
                           "  farm_id INTEGER NOT NULL REFERENCES farms (id) ON DELETE CASCADE,\n"
                           "  code TEXT NOT NULL UNIQUE,\n"
                           "  issuer_id INTEGER NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,\n"
                           "  issued_at TEXT NOT NULL,\n"
                           "  saved_at TEXT,\n"
                           "  expires_at TEXT NOT NULL,\n") +
                rightColumns() +
                QStringLiteral("  used_by INTEGER REFERENCES accounts (id) ON DELETE SET NULL,\n"
                               "  used_at TEXT\n"
                               ")"),
            QStringLiteral("CREATE INDEX entry_codes_farm ON entry_codes (farm_id)"),
            QStringLiteral("CREATE TABLE attempts (\n"
                           "  id INTEGER PRIMARY KEY,\n"
                           "  kind TEXT NOT NULL CHECK (kind IN ('login', 'join')),\n"
                           "  subject TEXT NOT NULL,\n"
                           "  at TEXT NOT NULL\n"
                           ")"),
            QStringLiteral("CREATE INDEX attempts_lookup ON attempts (kind, subject, at)"),
            QStringLiteral("CREATE TABLE settings (\n"
                           "  farm_id INTEGER PRIMARY KEY REFERENCES farms (id) ON DELETE CASCADE,\n"
                           "  units TEXT NOT NULL,\n"
                           "  currency TEXT NOT NULL,\n"
                           "  weannotif INTEGER NOT NULL CHECK (weannotif IN (0, 1)),\n"
                           "  weanday INTEGER NOT NULL,\n"
                           "  pregnotif INTEGER NOT NULL CHECK (pregnotif IN (0, 1)),\n"
                           "  pregday INTEGER NOT NULL,\n"
                           "  drynotif INTEGER NOT NULL CHECK (drynotif IN (0, 1)),\n"
                           "  dryday INTEGER NOT NULL,\n"
                           "  updated_at TEXT NOT NULL\n"
                           ")"),
        }};
}

// The user id is text because 21 digits do not fit SQLite's 64-bit integers and leading zeros
// would be lost. The CHECK refuses 20 digits as well as 21 characters with a letter among them. No
// foreign key ties these users to accounts, so deleting one side leaves the other; deleting a
// provider user does take its tokens along.
MigrationStep providerStep() {
    return {2,
            "identity provider users and tokens",
            {
                // Users of the development identity provider; `id` is the provider's 21-digit user id.
                QStringLiteral("CREATE TABLE idp_users (\n"
                               "  id TEXT PRIMARY KEY CHECK (length(id) = 21 AND id NOT GLOB '*[^0-9]*'),\n"
                               "  email TEXT NOT NULL COLLATE NOCASE UNIQUE,\n"
                               "  verified INTEGER NOT NULL CHECK (verified IN (0, 1)),\n"
                               "  name TEXT NOT NULL DEFAULT '',\n"
                               "  given_name TEXT NOT NULL DEFAULT '',\n"
                               "  family_name TEXT NOT NULL DEFAULT '',\n"
                               "  created_at TEXT NOT NULL\n"
                               ") WITHOUT ROWID"),
                // Provider tokens, hashed like session tokens. Refresh tokens have no expiry; `code_hash`
                // names the
                // authorisation code a token was issued for, so a replayed code can revoke them.
                QStringLiteral("CREATE TABLE idp_tokens (\n"
                               "  token_hash TEXT PRIMARY KEY,\n"
                               "  kind TEXT NOT NULL CHECK (kind IN ('access', 'refresh')),\n"
                               "  user_id TEXT NOT NULL REFERENCES idp_users (id) ON DELETE CASCADE,\n"
                               "  client_id TEXT NOT NULL,\n"
                               "  code_hash TEXT,\n"
                               "  issued_at TEXT NOT NULL,\n"
                               "  expires_at TEXT,\n"
                               "  revoked_at TEXT\n"
                               ") WITHOUT ROWID"),
                QStringLiteral("CREATE INDEX idp_tokens_user ON idp_tokens (user_id)"),
            }};
}

// The index from step 1 starts with kind and subject, so a search by `at` alone cannot seek in it.
// Times are compared as text, which follows time only while they are all written in one format.
// SQLite adds a NOT NULL column only with a non-null default; rows already present all get `seq`
// 0, so it does not order them among themselves.
MigrationStep limitsStep() {
    return {3,
            "attempt purge index, token issue order",
            {
                // The purge of old attempts goes by time alone.
                QStringLiteral("CREATE INDEX attempts_at ON attempts (at)"),
                // Tokens issued in the same millisecond keep the order they were issued in.
                QStringLiteral("ALTER TABLE auth_tokens ADD COLUMN seq INTEGER NOT NULL DEFAULT 0"),
            }};
}

} // namespace

// A transaction row has no user column, while a code row requires an existing provider user.
// Client, address, challenge and `offline` appear in both tables, so a code can be checked without
// its transaction. `used_at` stays null until use, which lets a spent row remain and be told from
// an unknown one. The last index serves finding tokens by the code they came from and fails unless
// step 2 has created `idp_tokens`.
MigrationStep providerFlowStep() {
    return {4,
            "identity provider sign-in transactions and codes",
            {
                // One authorisation page shown: its parameters, bound by a one-time value (hashed).
                QStringLiteral("CREATE TABLE idp_txn (\n"
                               "  txn_hash TEXT PRIMARY KEY,\n"
                               "  client_id TEXT NOT NULL,\n"
                               "  redirect_uri TEXT NOT NULL,\n"
                               "  state TEXT NOT NULL,\n"
                               "  challenge TEXT NOT NULL,\n"
                               "  offline INTEGER NOT NULL,\n"
                               "  expires_at TEXT NOT NULL,\n"
                               "  used_at TEXT\n"
                               ") WITHOUT ROWID"),
                // Authorisation codes (hashed), single use, bound to the client, address, challenge and user.
                QStringLiteral("CREATE TABLE idp_codes (\n"
                               "  code_hash TEXT PRIMARY KEY,\n"
                               "  client_id TEXT NOT NULL,\n"
                               "  redirect_uri TEXT NOT NULL,\n"
                               "  challenge TEXT NOT NULL,\n"
                               "  user_id TEXT NOT NULL REFERENCES idp_users (id) ON DELETE CASCADE,\n"
                               "  offline INTEGER NOT NULL,\n"
                               "  expires_at TEXT NOT NULL,\n"
                               "  used_at TEXT\n"
                               ") WITHOUT ROWID"),
                QStringLiteral("CREATE INDEX idp_tokens_code ON idp_tokens (code_hash)"),
            }};
}

// The list is built once, on the first call, and C++ makes that initialisation safe across
// threads. A step's number is not its position: step 9 sits at index 4. The three columns passed
// to `cutText` have no unique index, so values that become equal when shortened clash with
// nothing, whereas two shortened e-mail addresses could break the UNIQUE rule.
const std::vector<MigrationStep>& accountMigrations() {
    static const std::vector<MigrationStep> steps{
        accountsStep(),
        providerStep(),
        limitsStep(),
        providerFlowStep(),
        // E-mail addresses, which name an account, are kept.
        {9,
         "account texts inside the limits",
         {cutText("accounts", "isim", 64), cutText("accounts", "isletme", 64), cutText("accounts", "device", 200)}},
    };
    // The reference stays valid until the program's static objects are destroyed, so callers can
    // keep it without copying the SQL texts.
    return steps;
}

} // namespace velbrook::service
