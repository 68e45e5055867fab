#pragma once

#include "schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>
#include <stdexcept>

namespace velbrook::service {

// A failed SQL statement; the message carries the driver's text, never a bound value.
class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The service's SQLite connection. Every statement goes through run() with positional bound parameters.
class Database {
public:
    explicit Database(const QString& connectionName = QStringLiteral("velbrook"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) the file with WAL journalling and foreign keys on. Throws SqlError.
    void open(const QString& file);
    // Applies the steps beyond the stored schema version, each in its own transaction. Throws SqlError.
    void migrate(const std::vector<MigrationStep>& steps);
    int schemaVersion();

    // Prepares `sql`, binds `values` to its `?` placeholders in order and executes it. Throws SqlError.
    QSqlQuery run(const QString& sql, const QVariantList& values = {});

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

private:
    QSqlDatabase connection() const;

    QString m_name;
};

} // namespace velbrook::service
