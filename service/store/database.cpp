/*
 * Runs the service's SQL on one named SQLite connection opened through Qt's driver. open()
 * prepares the connection and migrate() raises the schema; after that, calls lease a cached
 * statement in run() and read it by column name through Rows, which gives the lease back when it
 * ends. readRows() goes round the cache and steps the SQLite handle itself. The text of a
 * statement decides how it is treated: whether it ends an open read snapshot, counts as a possible
 * write or is refused on a read-only connection. ReadScope and Transaction frame groups of
 * statements and share the connection's m_reading flag through run().
 */
#include "database.h"

#include "service_log.h"

#include <QCollator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace velbrook::service {

namespace {

QString describe(const QSqlError& error) {
    return error.text().isEmpty() ? QStringLiteral("unknown database error") : error.text();
}

// A new database file is created readable by its owner only: it holds password hashes.
void createPrivateFile(const QString& file) {
    // An existing file keeps its permissions; only a file made here has them narrowed.
    if (QFile::exists(file))
        return;
    QFile created(file);
    if (!created.open(QIODevice::WriteOnly))
        throw SqlError(QStringLiteral("cannot create %1: %2").arg(file, created.errorString()).toStdString());
    // The file is left empty, which SQLite accepts as a new database.
    created.close();
    created.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

const QString kDataVersion = QStringLiteral("PRAGMA data_version");

struct Collation {
    const char* language;
    const char* name;
    QLocale::Language locale;
    QLocale::Country country;
};
constexpr Collation kCollations[] = {
    {"tr", "velbrook_tr", QLocale::Turkish, QLocale::Turkey},
    {"en", "velbrook_en", QLocale::English, QLocale::UnitedStates},
};

// SQLite calls this for every comparison under one of the collations; the byte counts are halved
// because a UTF-16 unit takes two bytes.
int compareInCollator(void* collator, int leftBytes, const void* left, int rightBytes, const void* right) {
    // Handed over as aligned UTF-16 in the machine's byte order.
    const QStringView a(static_cast<const QChar*>(left), leftBytes / 2);
    const QStringView b(static_cast<const QChar*>(right), rightBytes / 2);
    // A result of 0 would make SQLite treat two different texts as the same value, so ties in the
    // language's order go on to the code units.
    if (const int order = static_cast<const QCollator*>(collator)->compare(a, b); order != 0)
        return order;
    return a.compare(b);
}

// SQLite calls this when the connection closes or the collation is replaced, which ends the
// collator's life.
void dropCollator(void* collator) {
    delete static_cast<QCollator*>(collator);
}

// The test is on the exact prefix: a SELECT in lower case, after a space or behind a WITH is taken
// for a write.
bool readsOnly(const QString& sql) {
    return sql.startsWith(QLatin1StringView("SELECT ")) || sql == kDataVersion;
}

// Transaction control changes nothing by itself; the statements inside count.
bool mayWrite(const QString& sql) {
    // ROLLBACK is not exempt, so a rolled-back transaction raises the write count once more; that
    // costs a cache at most a needless reload.
    return !readsOnly(sql) && !sql.startsWith(QLatin1StringView("BEGIN")) &&
           !sql.startsWith(QLatin1StringView("COMMIT"));
}

} // namespace

QVariant Rows::value(QLatin1StringView column) const {
    QStringList& columns = m_statement->columns;
    // The names are read once per prepared statement and stay with it in the cache, so later
    // executions skip building a QSqlRecord.
    if (columns.isEmpty()) {
        const QSqlRecord record = m_statement->query.record();
        for (int i = 0; i < record.count(); ++i)
            columns.append(record.fieldName(i));
    }
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // The match is case-sensitive and the first one wins, so a join that selects two columns
        // of one name needs aliases.
        if (columns[i] == column)
            return m_statement->query.value(int(i));
    }
    throw SqlError("no column " + std::string(column.data(), std::size_t(column.size())));
}

void Rows::done() {
    // The pointer is cleared as the statement is released, so the destructor does nothing after an
    // explicit done(). next() and value() must not be called after that.
    if (m_statement)
        StatementCache::release(*std::exchange(m_statement, nullptr));
}

// Infinity and NaN give 0, as does a NULL. The clamp comes before the cast because converting a
// double outside the range of qint64 is undefined: 1e19 comes back as 2^62.
qint64 wholeTotal(const QVariant& total) {
    constexpr double kHeld = 4611686018427387904.0; // 2^62
    const double value = total.toDouble();
    if (!std::isfinite(value))
        return 0;
    return qint64(std::round(std::clamp(value, -kHeld, kHeld)));
}

// Nothing is opened here. The cache gets the same name and looks the connection up when it
// prepares a statement, so open() must come before the first run().
Database::Database(const QString& connectionName) : m_name(connectionName), m_cache(connectionName) {}

Database::~Database() {
    // The prepared statements must go first, while their connection is still open.
    m_cache.clear();
    if (QSqlDatabase::contains(m_name)) {
        {
            // This handle lives in a block of its own because Qt requires that no QSqlDatabase
            // copy is left when removeDatabase() is called.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
}

bool Database::prepareLibrary() {
    return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
}

void Database::open(const QString& file) {
    createPrivateFile(file);
    m_file = file;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(file);
    // A second writer (the add-account command beside a running service) waits instead of failing.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    // The connect options are read when the connection opens, so they are set before this.
    if (!db.open())
        throw SqlError(
            QStringLiteral("cannot open %1: %2").arg(file, describe(db.lastError())).toStdString());

    Rows journal = run(QStringLiteral("PRAGMA journal_mode = WAL"));
    if (!journal.next() ||
        journal.value("journal_mode").toString().compare(QLatin1StringView("wal"), Qt::CaseInsensitive) != 0)
        throw SqlError("the database does not accept WAL journalling");
    journal.done();
    // With WAL, NORMAL can lose the latest commits in a power cut but does not corrupt the
    // database.
    execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
    execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    Rows keys = run(QStringLiteral("PRAGMA foreign_keys"));
    if (!keys.next() || keys.value("foreign_keys").toInt() != 1)
        throw SqlError("the SQLite build does not enforce foreign keys");
    keys.done();

    const QVariant handle = db.driver()->handle();
    // The variant holds a sqlite3* as its value, so its data is a pointer to that pointer.
    sqlite3* connection = handle.isValid() ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
    if (!connection)
        throw SqlError("no SQLite connection to register the collations on");
    for (const Collation& collation : kCollations) {
        // Each connection has a collator of its own: a connection is used by one thread at a time.
        auto* collator = new QCollator(QLocale(collation.locale, collation.country));
        if (sqlite3_create_collation_v2(connection, collation.name, SQLITE_UTF16_ALIGNED, collator,
                                        compareInCollator, dropCollator) != SQLITE_OK) {
            // sqlite3_create_collation_v2() does not call the destructor callback when it fails,
            // so the collator is still owned here.
            delete collator;
            throw SqlError(std::string("cannot register the collation ") + collation.name + ": " +
                           sqlite3_errmsg(connection));
        }
    }
}

QLatin1StringView Database::collationOf(QStringView language) {
    for (const Collation& collation : kCollations) {
        if (language == QLatin1StringView(collation.language))
            return QLatin1StringView(collation.name);
    }
    // Entry 1 of kCollations is the fallback for unknown languages, so the order of that table
    // matters.
    return QLatin1StringView(kCollations[1].name);
}

// The read-only check comes first, so a refused statement neither ends a snapshot nor changes a
// counter. The returned rows stand before the first one: call next() before value().
Rows Database::run(const QString& sql, const QVariantList& values) {
    // A plain BEGIN and its COMMIT only frame a read snapshot; BEGIN IMMEDIATE asks for the write lock.
    if (m_readOnly && (mayWrite(sql) || sql.startsWith(QLatin1StringView("BEGIN IMMEDIATE"))))
        throw WriteOnReader("a write on a read-only connection");
    if (m_reading && !readsOnly(sql))
        endRead();
    // Counted before execution, so a write that fails counts too.
    if (mayWrite(sql))
        ++m_writes;
    ++m_statements;
    StatementCache::Statement& statement = m_cache.lease(sql);
    // Rows takes the lease before anything can fail, so an exception below still returns the
    // statement to the cache.
    Rows rows(statement);
    for (qsizetype i = 0; i < values.size(); ++i)
        statement.query.bindValue(int(i), values[i]);
    if (!statement.query.exec()) {
        const QSqlError error = statement.query.lastError();
        // SQLITE_BUSY and SQLITE_LOCKED, with or without their extended codes.
        const int code = error.nativeErrorCode().toInt() & 0xff;
        // The low byte is the primary code: 517, a stale snapshot, is 5 + 2 * 256 and so counts as
        // busy.
        if (code == 5 || code == 6)
            throw BusyError(describe(error).toStdString());
        throw SqlError(describe(error).toStdString());
    }
    return rows;
}

// A NULL reads as 0.
qint64 Database::RawRow::integer(int column) const {
    return sqlite3_column_int64(static_cast<sqlite3_stmt*>(m_statement), column);
}

// A NULL gives an empty view, the same as an empty text. The length is asked for after the text,
// since fetching the text may convert the value and change its size.
std::string_view Database::RawRow::text(int column) const {
    auto* statement = static_cast<sqlite3_stmt*>(m_statement);
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return bytes ? std::string_view(bytes, std::size_t(sqlite3_column_bytes(statement, column)))
                 : std::string_view();
}

std::string_view Database::RawRow::utf8(int column, std::string& spare) const {
    const std::string_view stored = text(column);
    if (QByteArrayView(stored.data(), qsizetype(stored.size())).isValidUtf8())
        return stored;
    auto* statement = static_cast<sqlite3_stmt*>(m_statement);
    // This converts the column's value in place and can invalidate the view in `stored`, which is
    // not used from here on. The result points into `spare`, so it lasts until the caller changes
    // or drops that string.
    const auto* units = static_cast<const char16_t*>(sqlite3_column_text16(statement, column));
    spare =
        QStringView(units, qsizetype(sqlite3_column_bytes16(statement, column) / 2)).toString().toStdString();
    return spare;
}

// Works on the raw handle: it leaves the cache and an open ReadScope alone, and each call prepares
// and finalises its own statement.
void Database::readRows(const QString& sql, const QVariantList& values,
                        const std::function<void(const RawRow&)>& visit) {
    if (!readsOnly(sql))
        throw WriteOnReader("readRows() only reads");
    ++m_statements;
    const QVariant handle = QSqlDatabase::database(m_name, false).driver()->handle();
    sqlite3* connection = handle.isValid() ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
    if (!connection)
        throw SqlError("no open connection");
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    // The message is copied before the statement is finalised, as it belongs to the connection and
    // later calls may overwrite it. Finalising a null statement does nothing, so this also serves
    // a failed prepare.
    const auto fail = [&](int code) {
        const std::string message = sqlite3_errmsg(connection);
        sqlite3_finalize(statement);
        if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
            throw BusyError(message);
        throw SqlError(message);
    };
    int code = sqlite3_prepare_v2(connection, text.constData(), int(text.size()), &statement, nullptr);
    if (code != SQLITE_OK)
        fail(code);
    // The first check saw only the text; here SQLite itself says whether the prepared statement
    // writes.
    if (!sqlite3_stmt_readonly(statement)) {
        sqlite3_finalize(statement);
        throw WriteOnReader("readRows() only reads");
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& value = values[i];
        if (value.typeId() == QMetaType::QString) {
            const QByteArray bound = value.toString().toUtf8();
            // SQLite numbers parameters from 1, unlike bindValue() in run(). SQLITE_TRANSIENT
            // makes it copy the bytes, which are gone at the end of this block.
            code = sqlite3_bind_text(statement, int(i + 1), bound.constData(), int(bound.size()),
                                     SQLITE_TRANSIENT);
        } else {
            // Whatever is not a QString is bound as an integer, so an empty QVariant becomes 0 and
            // not NULL.
            code = sqlite3_bind_int64(statement, int(i + 1), value.toLongLong());
        }
        if (code != SQLITE_OK)
            fail(code);
    }
    const RawRow row(statement);
    // `visit` may throw; the statement is finalised before the exception goes on.
    try {
        while ((code = sqlite3_step(statement)) == SQLITE_ROW)
            visit(row);
    } catch (...) {
        sqlite3_finalize(statement);
        throw;
    }
    // The loop stops at any code but SQLITE_ROW, so an error half-way arrives here after some rows
    // have already been visited.
    if (code != SQLITE_DONE)
        fail(code);
    sqlite3_finalize(statement);
}

// Goes round the checks and counters of run(): it works on a read-only connection, leaves
// writeCount() as it is, and reports a lock as a plain SqlError, not a BusyError.
void Database::execute(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    if (!query.exec(sql))
        throw SqlError(describe(query.lastError()).toStdString());
}

// Replaces the 5000 ms set in open().
void Database::setBusyTimeout(std::chrono::milliseconds timeout) {
    execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(timeout.count()));
}

void Database::setReadOnly() {
    // SQLite refuses writes on the connection as well, should a statement ever slip past the check above.
    execute(QStringLiteral("PRAGMA query_only = 1"));
    m_readOnly = true;
}

// The number means something only beside an earlier one from the same connection; -1 stands for no
// answer.
qint64 Database::dataVersion() {
    Rows row = run(kDataVersion);
    return row.next() ? row.value("data_version").toLongLong() : -1;
}

// A missing key gives nullopt, which differs from a key stored with an empty value.
std::optional<QString> Database::meta(const QString& key) {
    Rows rows = run(QStringLiteral("SELECT value FROM meta WHERE key = ?"), {key});
    if (!rows.next())
        return std::nullopt;
    return rows.value("value").toString();
}

void Database::setMeta(const QString& key, const QString& value) {
    run(QStringLiteral("INSERT INTO meta (key, value) VALUES (?, ?) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value"),
        {key, value});
}

int Database::schemaVersion() {
    const std::optional<QString> stored = meta(QStringLiteral("schema_version"));
    // A new database has no such key and counts as version 0, so every version is applied to it.
    return stored ? stored->toInt() : 0;
}

void Database::migrate(const MigrationPlan& plan) {
    // Comes before schemaVersion(), which reads this table.
    execute(QStringLiteral("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)"));
    const std::vector<MigrationPlan::Version> versions = plan.versions();
    const int current = schemaVersion();
    const int known = int(versions.size());
    if (current > known) {
        throw SqlError(QStringLiteral("the database has schema version %1, newer than this service (%2)")
                           .arg(current)
                           .arg(known)
                           .toStdString());
    }
    // Version n sits at index n - 1, so the stored version is also the index of the next one: with
    // 3 stored and 5 known, indexes 3 and 4 run versions 4 and 5.
    for (int index = current; index < known; ++index) {
        const MigrationPlan::Version& version = versions[std::size_t(index)];
        const bool rebuilds = !version.neverReuseIds.isEmpty();
        // A rebuilt table is dropped and renamed; with foreign keys on, the drop would cascade into the
        // rows that refer to it. The pragma is a no-op inside a transaction, so it comes first.
        if (rebuilds)
            execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        try {
            Transaction tx(*this);
            for (const QString& statement : version.statements)
                execute(statement);
            for (const QString& table : version.neverReuseIds)
                rebuildWithAutoincrement(table);
            if (rebuilds) {
                // The check covers the whole database and gives a row for each violation, so a
                // broken reference that was there before also stops the version.
                Rows broken = run(QStringLiteral("PRAGMA foreign_key_check"));
                if (broken.next())
                    throw SqlError("a rebuilt table breaks a foreign key");
            }
            // Stored in the same transaction as the changes: after a failure the versions before
            // this one stay, and the next migrate() starts again at this one.
            setMeta(QStringLiteral("schema_version"), QString::number(version.number));
            tx.commit();
        } catch (...) {
            if (rebuilds)
                execute(QStringLiteral("PRAGMA foreign_keys = ON"));
            throw;
        }
        if (rebuilds)
            execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        qCInfo(lcSvcDb).noquote() << "schema migrated to version" << version.number << "-" << version.name;
    }
}

// Edits the table's stored CREATE statement as text, makes the new table under a temporary name,
// copies the rows, then puts it in the old one's place.
void Database::rebuildWithAutoincrement(const QString& table) {
    Rows schema =
        run(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table});
    if (!schema.next())
        throw SqlError("no table " + table.toStdString() + " to rebuild");
    QString sql = schema.value("sql").toString();
    // Released early because SQLite refuses to drop a table while a SELECT on the connection is
    // unfinished.
    schema.done();
    const QString key = QStringLiteral("id INTEGER PRIMARY KEY,");
    const QString head = QStringLiteral("CREATE TABLE %1 (").arg(table);
    // Already rebuilt (a step run again on a database that had it): nothing to do.
    if (sql.contains(QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT")))
        return;
    // Has to follow the check above: ALTER TABLE stores the new name in quotes, so a table rebuilt
    // earlier would not match `head`.
    if (!sql.startsWith(head) || sql.count(key) != 1)
        throw SqlError("table " + table.toStdString() + " has no plain integer id to rebuild");
    const QString next = table + QStringLiteral("_next");
    sql.replace(0, head.size(), QStringLiteral("CREATE TABLE %1 (").arg(next));
    sql.replace(key, QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT,"));
    QStringList indexes;
    // Dropping the table drops its indexes, so their SQL is collected first. Those without SQL are
    // SQLite's own for UNIQUE and PRIMARY KEY, which the new CREATE TABLE makes again.
    Rows indexRows = run(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                        "AND sql IS NOT NULL"),
                         {table});
    while (indexRows.next())
        indexes.append(indexRows.value("sql").toString());
    indexRows.done();
    execute(sql);
    // Columns are matched by position, which holds because both tables come from one definition.
    // The copied ids also set the AUTOINCREMENT counter to the highest of them.
    execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(next, table));
    execute(QStringLiteral("DROP TABLE %1").arg(table));
    execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(next, table));
    // The index statements name the original table, so they can run only after the rename.
    for (const QString& index : indexes)
        execute(index);
}

// Must not be opened inside a Transaction: SQLite does not nest BEGIN, and run() would throw.
Database::ReadScope::ReadScope(Database& db) : m_db(db) {
    if (m_db.m_reading)
        return;
    // A plain BEGIN takes no lock yet; the snapshot is fixed by the first SELECT.
    m_db.run(QStringLiteral("BEGIN"));
    m_db.m_reading = true;
}

Database::ReadScope::~ReadScope() {
    // An exception leaving a destructor would end the process, so a failure is only logged.
    try {
        m_db.endRead();
    } catch (const SqlError& error) {
        qCWarning(lcSvcDb) << "ending a read failed:" << error.what();
    }
}

void Database::endRead() {
    if (!m_reading)
        return;
    // Cleared before COMMIT runs: run() ends an open read before any statement that is not a read,
    // so it would otherwise call back here without end.
    m_reading = false;
    run(QStringLiteral("COMMIT"));
}

// IMMEDIATE takes the write lock at the start, so a second writer waits on the busy timeout instead of
// failing half-way when its read snapshot turns stale.
Database::Transaction::Transaction(Database& db) : m_db(db) {
    // run() first closes an open ReadScope. If the lock is not obtained this throws, and with no
    // object built no ROLLBACK follows.
    m_db.run(QStringLiteral("BEGIN IMMEDIATE"));
}

Database::Transaction::~Transaction() {
    if (m_done)
        return;
    try {
        m_db.run(QStringLiteral("ROLLBACK"));
    } catch (const SqlError& error) {
        qCWarning(lcSvcDb) << "rollback failed:" << error.what();
    }
}

void Database::Transaction::commit() {
    m_db.run(QStringLiteral("COMMIT"));
    // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
    m_done = true;
}

} // namespace velbrook::service
