#pragma once

#include "finance_store.h"
#include "migration_plan.h"

#include <vector>

namespace velbrook::service {

class EndpointTable;

// Finance items: their schema, the period lists with both books' totals, the category names in use, and
// the writes (add, edit, delete, payment).
const std::vector<MigrationStep>& financeMigrations();
void registerFinanceEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
