#pragma once

#include <QHashFunctions>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velbrook::service {

// The prepared statements of one connection, by SQL text, so no call parses its SQL again. A statement is
// leased for one execution; a second lease of the same text while the first is still being read (a query
// run inside the loop over another of the same text) gets a second prepared copy rather than resetting the
// one in use. SQL texts are constants of the code (values are always bound), so the cache grows only to
// the set of statements the service has.
class StatementCache {
public:
    struct Statement {
        QSqlQuery query;
        QStringList columns; // filled after the first execution that returns rows
        bool leased = false;
    };

    explicit StatementCache(QString connectionName) : m_connection(std::move(connectionName)) {}
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A prepared statement for `sql`, marked leased. Throws SqlError when it does not prepare.
    Statement& lease(const QString& sql);
    // Resets the statement (its read lock and rows are released) and makes it available again.
    static void release(Statement& statement);

    // Finalises every statement; required before the connection closes.
    void clear() { m_statements.clear(); }
    std::size_t size() const;

private:
    QString m_connection;
    std::unordered_map<QString, std::vector<std::unique_ptr<Statement>>> m_statements;
};

} // namespace velbrook::service
