#pragma once

#include "migration_plan.h"

#include <vector>

namespace velbrook::service {

class Database;
class RouteTable;

// Feed and rations: for now the global feed catalogue and its GET route.
void registerRationsRoutes(RouteTable& routes, Database& db);
const std::vector<MigrationStep>& rationsMigrations();

} // namespace velbrook::service
