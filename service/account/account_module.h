#pragma once

#include "migration_plan.h"

#include <vector>

namespace velbrook::service {

class Database;
class EndpointTable;
class RouteTable;

// The account domain: sign-in and sessions, the account and its farm's settings, joining a farm, its members and entry codes, and the
// development identity provider's tables and user-information endpoint.
void registerAccountEndpoints(EndpointTable& endpoints);
void registerAccountRoutes(RouteTable& routes, Database& db);
const std::vector<MigrationStep>& accountMigrations();

// Parts of registerAccountEndpoints, one per file.
void registerSessionEndpoints(EndpointTable& endpoints);
void registerSettingsEndpoints(EndpointTable& endpoints);
void registerJoinEndpoints(EndpointTable& endpoints);
void registerMemberEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
