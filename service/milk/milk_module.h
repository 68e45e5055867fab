#pragma once

#include "migration_plan.h"

#include <QDate>
#include <vector>

namespace velbrook::service {

class Database;

// Whole-dairy and per-cow milk: for now the schema and the month's sum the dashboard shows.
const std::vector<MigrationStep>& milkMigrations();

class MilkStore {
public:
    explicit MilkStore(Database& db) : m_db(db) {}
    // Milked litres of the whole-dairy records with a day in [first, last].
    double milkedBetween(qint64 farm, QDate first, QDate last);

private:
    Database& m_db;
};

} // namespace velbrook::service
