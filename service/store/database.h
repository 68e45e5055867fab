#pragma once

#include "migration_plan.h"
#include "statement_cache.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace velbrook::service {

// A failed SQL statement; the message carries the driver's text, never a bound value.
class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lock another connection holds was not released within the busy timeout: nothing went wrong with
// the call itself, and it may be tried again.
class BusyError : public SqlError {
public:
    using SqlError::SqlError;
};

// A statement that may change data was run on a read-only connection; nothing was executed. The caller runs
// the whole call again on the writer.
class WriteOnReader : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One execution of a cached statement: its rows, read by column name. Returns the statement to the cache
// (reset, not finalised) when it goes out of scope, so keep it no longer than the rows are needed.
class Rows {
public:
    Rows(Rows&& other) noexcept : m_statement(std::exchange(other.m_statement, nullptr)) {}
    Rows& operator=(Rows&&) = delete;
    Rows(const Rows&) = delete;
    ~Rows() { done(); }

    bool next() { return m_statement->query.next(); }
    // The current row's value of `column` (as named in the SELECT list). Throws SqlError for a name the
    // statement has no column of.
    QVariant value(QLatin1StringView column) const;
    QVariant value(const char* column) const { return value(QLatin1StringView(column)); }

    int rowsAffected() const { return m_statement->query.numRowsAffected(); }
    qint64 lastInsertId() const { return m_statement->query.lastInsertId().toLongLong(); }
    // Releases the statement before the end of the scope (a read lock must not outlive its use).
    void done();

private:
    friend class Database;
    explicit Rows(StatementCache::Statement& statement) : m_statement(&statement) {}

    StatementCache::Statement* m_statement;
};

// The value of a TOTAL() over whole hundredths, as an integer. Sums are taken with TOTAL, which never fails
// where SUM stops with an overflow (rows past today's limits, stored by an older service or beside it):
// it is exact while the sum stays below 2^53, far past any farm's figures, and held within 2^62 beyond,
// so a difference of two sums still fits.
qint64 wholeTotal(const QVariant& total);

// The service's SQLite connection. Every statement goes through run() with positional bound parameters and
// the connection's statement cache.
class Database {
public:
    explicit Database(const QString& connectionName = QStringLiteral("velbrook"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Called once, before the process opens its first connection: SQLite's memory statistics are turned
    // off, as they take one process-wide lock for every allocation of every connection, which serialises
    // the threads that read beside the writer. False when the library had already started.
    static bool prepareLibrary();

    // Opens (creating when missing) the file with WAL journalling and foreign keys on, and the names'
    // collations of the languages. Throws SqlError.
    void open(const QString& file);
    // The collation that orders texts in a language's alphabet ("tr", "en"; English for any other): the
    // language's collator, texts it holds equal by their code units, as the app orders names. Named in
    // SQL as `a.name COLLATE <it>`.
    static QLatin1StringView collationOf(QStringView language);
    // Applies the versions beyond the stored schema version, each in its own transaction, and refuses a
    // database of a newer version. Throws SqlError.
    void migrate(const MigrationPlan& plan);
    int schemaVersion();
    // How long a statement waits for another connection's lock before it fails with SqlError.
    void setBusyTimeout(std::chrono::milliseconds timeout);
    // From now on only reads run: any other statement throws WriteOnReader before it executes.
    void setReadOnly();
    bool readOnly() const { return m_readOnly; }
    // The file open() opened.
    const QString& file() const { return m_file; }

    // Binds `values` to the `?` placeholders of `sql` in order and executes the cached statement. Throws
    // SqlError.
    Rows run(const QString& sql, const QVariantList& values = {});

    // One row of readRows(): its columns by position, read as SQLite stores them. A text is valid until the
    // next row.
    class RawRow {
    public:
        qint64 integer(int column) const;
        std::string_view text(int column) const;
        // The text as valid UTF-8: as stored, or, for bytes stored past the service that are not, as the Qt
        // driver reads them (through UTF-16), kept in `spare`.
        std::string_view utf8(int column, std::string& spare) const;

    private:
        friend class Database;
        explicit RawRow(void* statement) : m_statement(statement) {}
        void* m_statement;
    };
    // Runs a SELECT of integer and text columns and hands each row to `visit` without converting it to Qt
    // types, for lists of hundreds of thousands of rows. `values` are integers or texts. Not cached. Throws
    // SqlError (BusyError for a lock), and WriteOnReader for a statement that is not a read.
    void readRows(const QString& sql, const QVariantList& values,
                  const std::function<void(const RawRow&)>& visit);

    // Changes when another connection (another process) commits; see SQLite's data_version.
    qint64 dataVersion();
    // Counts the statements of this connection that may have changed data; with dataVersion() it tells a
    // cache of rows whether the database may have changed since.
    quint64 writeCount() const { return m_writes; }

    // How many statements run() has executed on this connection.
    quint64 statementCount() const { return m_statements; }

    // How many statements the cache holds (copies included).
    std::size_t preparedStatements() const { return m_cache.size(); }

    std::optional<QString> meta(const QString& key);
    void setMeta(const QString& key, const QString& value);

    // Rolls back unless commit() was called, so a refusal or an exception leaves nothing stored.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        Database& m_db;
        bool m_done = false;
    };

    // One read snapshot for the reads of a call, so they share one lock instead of taking one each. It
    // ends early, before the first statement that is not a SELECT (a write, a transaction): writes never
    // run inside it.
    class ReadScope {
    public:
        explicit ReadScope(Database& db);
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        Database& m_db;
    };

private:
    void endRead();

    // A one-off statement (schema steps, pragmas), prepared and dropped.
    void execute(const QString& sql);
    // Rebuilds `table` with an AUTOINCREMENT id; runs inside a migration with foreign keys off.
    void rebuildWithAutoincrement(const QString& table);

    QString m_name;
    QString m_file;
    bool m_readOnly = false;
    StatementCache m_cache;
    bool m_reading = false; // a ReadScope's transaction is open
    quint64 m_writes = 0;
    quint64 m_statements = 0;
};

} // namespace velbrook::service
