#pragma once

#include "migration_plan.h"

#include <vector>

namespace velbrook::service {

class Database;

// The farm's sire catalogue: for now the schema and the count the dashboard shows.
const std::vector<MigrationStep>& siresMigrations();

class SireStore {
public:
    explicit SireStore(Database& db) : m_db(db) {}
    qint64 count(qint64 farm);

private:
    Database& m_db;
};

} // namespace velbrook::service
