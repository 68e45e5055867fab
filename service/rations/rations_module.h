#pragma once

#include "migration_plan.h"

#include <vector>

namespace velbrook::service {

class Database;
class EndpointTable;
class RouteTable;

// Feed and rations: the global feed catalogue and its GET route; the farms' saved rations, their feed
// stock and the ration of an animal.
void registerRationsRoutes(RouteTable& routes, Database& db);
void registerRationsEndpoints(EndpointTable& endpoints);
const std::vector<MigrationStep>& rationsMigrations();

} // namespace velbrook::service
