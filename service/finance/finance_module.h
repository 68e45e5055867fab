#pragma once

#include "migration_plan.h"

#include <QDate>
#include <vector>

namespace velbrook::service {

class Database;

// Finance items: for now the schema and the month's figures the dashboard shows.
const std::vector<MigrationStep>& financeMigrations();

struct FinanceSums {
    double gelir = 0; // income with a payment day in the range
    double alacak = 0; // its unpaid part
    double gider = 0;
    double borc = 0;
};

class FinanceStore {
public:
    explicit FinanceStore(Database& db) : m_db(db) {}
    FinanceSums sumsBetween(qint64 farm, QDate first, QDate last);

private:
    Database& m_db;
};

} // namespace velbrook::service
