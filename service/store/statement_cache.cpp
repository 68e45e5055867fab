/*
 * Hands out prepared statements by SQL text, preparing another copy only when all those it holds
 * for that text are leased.
 */
#include "statement_cache.h"

#include "database.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace velbrook::service {

StatementCache::Statement& StatementCache::lease(const QString& sql) {
    std::vector<std::unique_ptr<Statement>>& copies = m_statements[sql];
    for (const std::unique_ptr<Statement>& copy : copies) {
        if (!copy->leased) {
            copy->leased = true;
            return *copy;
        }
    }
    auto fresh = std::make_unique<Statement>();
    fresh->query = QSqlQuery(QSqlDatabase::database(m_connection, false));
    // Rows are read once, front to back: no client-side row cache.
    fresh->query.setForwardOnly(true);
    // A failed prepare throws before the copy is stored, so the cache holds only usable
    // statements.
    if (!fresh->query.prepare(sql)) {
        const QString text = fresh->query.lastError().text();
        throw SqlError((text.isEmpty() ? QStringLiteral("unknown database error") : text).toStdString());
    }
    fresh->leased = true;
    copies.push_back(std::move(fresh));
    // The vector holds pointers, so leased references stay valid when it grows.
    return *copies.back();
}

void StatementCache::release(Statement& statement) {
    // finish() keeps the statement prepared, and the column names stay for the next lease.
    statement.query.finish();
    statement.leased = false;
}

std::size_t StatementCache::size() const {
    std::size_t count = 0;
    for (const auto& [sql, copies] : m_statements)
        count += copies.size();
    return count;
}

} // namespace velbrook::service
