#pragma once

#include "migration_plan.h"

#include <QDate>
#include <QString>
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

    // The income a whole-dairy record's sale books: kind 'r' retail, 'w' wholesale. A positive amount
    // creates or changes the linked cash item; 0 removes it.
    void setMilkIncome(qint64 farm, qint64 milkId, char kind, double amount, const QString& notes, QDate day);
    void removeMilkIncomes(qint64 farm, qint64 milkId);

private:
    Database& m_db;
};

} // namespace velbrook::service
