#pragma once

#include "migration_plan.h"

#include <vector>

namespace velbrook::service {

// Whole-dairy and per-cow milk: the schema steps.
const std::vector<MigrationStep>& milkMigrations();

} // namespace velbrook::service
