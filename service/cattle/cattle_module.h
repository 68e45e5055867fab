#pragma once

#include "migration_plan.h"

#include <vector>

namespace velbrook::service {

class EndpointTable;

// Animals, their events, derived state and reminders: the cattle list ("cowlist1", "listcow"), the group
// members ("herdcows", "updcowherd") and the schema the dashboard reads.
void registerCattleEndpoints(EndpointTable& endpoints);
const std::vector<MigrationStep>& cattleMigrations();

} // namespace velbrook::service
