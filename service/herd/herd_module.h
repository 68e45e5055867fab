#pragma once

#include "migration_plan.h"

#include <vector>

namespace velbrook::service {

class EndpointTable;

// Herd groups: "addherd" and "delherd"; the members of a group are the cattle domain's.
void registerHerdEndpoints(EndpointTable& endpoints);
const std::vector<MigrationStep>& herdMigrations();

} // namespace velbrook::service
