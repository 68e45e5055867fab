/*
 * Keeps one named SQLite connection and sends its SQL through run(), which turns a driver error
 * into an SqlError. open() has to come first, since it registers the connection that run() looks
 * up by name; migrate() then raises the schema step by step from the version kept in the meta
 * table. Transaction issues BEGIN, COMMIT and ROLLBACK through the same run(), so it covers
 * whatever runs on that Database during its lifetime.
 */
#include "database.h"

#include "service_log.h"

#include <QFile>
#include <QSqlError>

namespace velbrook::service {

namespace {

QString describe(const QSqlError& error) {
    return error.text().isEmpty() ? QStringLiteral("unknown database error") : error.text();
}

// A new database file is created readable by its owner only: it holds password hashes.
void createPrivateFile(const QString& file) {
    if (QFile::exists(file))
        return;
    QFile created(file);
    if (!created.open(QIODevice::WriteOnly))
        throw SqlError(QStringLiteral("cannot create %1: %2").arg(file, created.errorString()).toStdString());
    created.close();
    created.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

Database::Database(const QString& connectionName) : m_name(connectionName) {}

Database::~Database() {
    if (QSqlDatabase::contains(m_name)) {
        {
            // The handle lives in an inner block because removeDatabase() expects no QSqlDatabase
            // copy or query of the connection to be left in use.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
}

QSqlDatabase Database::connection() const {
    // The false stops Qt from opening a closed connection as a side effect of the look-up.
    return QSqlDatabase::database(m_name, false);
}

void Database::open(const QString& file) {
    createPrivateFile(file);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(file);
    // A second writer (the add-account command beside a running service) waits instead of failing.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        throw SqlError(
            QStringLiteral("cannot open %1: %2").arg(file, describe(db.lastError())).toStdString());

    QSqlQuery journal = run(QStringLiteral("PRAGMA journal_mode = WAL"));
    if (!journal.next() ||
        journal.value(0).toString().compare(QLatin1StringView("wal"), Qt::CaseInsensitive) != 0)
        throw SqlError("the database does not accept WAL journalling");
    run(QStringLiteral("PRAGMA synchronous = NORMAL"));
    run(QStringLiteral("PRAGMA foreign_keys = ON"));
    QSqlQuery keys = run(QStringLiteral("PRAGMA foreign_keys"));
    if (!keys.next() || keys.value(0).toInt() != 1)
        throw SqlError("the SQLite build does not enforce foreign keys");
}

QSqlQuery Database::run(const QString& sql, const QVariantList& values) {
    QSqlQuery query(connection());
    if (!query.prepare(sql))
        throw SqlError(describe(query.lastError()).toStdString());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw SqlError(describe(query.lastError()).toStdString());
    // The query stands before its first row, so a caller has to call next() before reading a
    // value.
    return query;
}

std::optional<QString> Database::meta(const QString& key) {
    QSqlQuery query = run(QStringLiteral("SELECT value FROM meta WHERE key = ?"), {key});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

void Database::setMeta(const QString& key, const QString& value) {
    run(QStringLiteral("INSERT INTO meta (key, value) VALUES (?, ?) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value"),
        {key, value});
}

int Database::schemaVersion() {
    const std::optional<QString> stored = meta(QStringLiteral("schema_version"));
    return stored ? stored->toInt() : 0;
}

void Database::migrate(const std::vector<MigrationStep>& steps) {
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)"));
    const int current = schemaVersion();
    const int known = int(steps.size());
    if (current > known) {
        throw SqlError(QStringLiteral("the database has schema version %1, newer than this service (%2)")
                           .arg(current)
                           .arg(known)
                           .toStdString());
    }
    // The version counts the finished steps and is also the index of the next one: with 2 stored
    // and 4 steps known, steps[2] and steps[3] run and store 3 and 4. Steps may therefore only be
    // appended, never reordered or removed.
    for (int version = current; version < known; ++version) {
        const MigrationStep& step = steps[std::size_t(version)];
        Transaction tx(*this);
        for (const QString& statement : step.statements)
            run(statement);
        // Stored in the step's own transaction, so a failing step leaves the version of the last
        // complete one and the next start resumes there.
        setMeta(QStringLiteral("schema_version"), QString::number(version + 1));
        tx.commit();
        qCInfo(lcSvcDb) << "schema migrated to version" << version + 1 << "-" << step.name;
    }
}

// IMMEDIATE takes the write lock at the start, so a second writer waits on the busy timeout instead of
// failing half-way when its read snapshot turns stale.
Database::Transaction::Transaction(Database& db) : m_db(db) {
    m_db.run(QStringLiteral("BEGIN IMMEDIATE"));
}

Database::Transaction::~Transaction() {
    if (m_done)
        return;
    // An exception leaving a destructor would end the process, so a failed rollback is only
    // logged.
    try {
        m_db.run(QStringLiteral("ROLLBACK"));
    } catch (const SqlError& error) {
        qCWarning(lcSvcDb) << "rollback failed:" << error.what();
    }
}

void Database::Transaction::commit() {
    m_db.run(QStringLiteral("COMMIT"));
    // Set only after COMMIT succeeded; if it throws, the destructor still rolls back.
    m_done = true;
}

} // namespace velbrook::service
