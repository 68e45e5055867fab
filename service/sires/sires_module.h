#pragma once

#include "migration_plan.h"
#include "sire_store.h"

#include <vector>

namespace velbrook::service {

class EndpointTable;

const std::vector<MigrationStep>& siresMigrations();

// The catalogue and the herd bulls ("sirelist", "bulllist"), a sire's inseminations and calves
// ("siretohum", "sirecalf"), and the catalogue's writes ("addeditsire", "delsire", "addsireimg").
void registerSireEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
