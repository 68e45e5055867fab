#pragma once

#include <QStringList>
#include <vector>

namespace velbrook::service {

// One schema migration: statements run in order inside one transaction. The schema version is the number of
// steps applied, so new steps are only ever appended to the list.
struct MigrationStep {
    const char* name;
    QStringList statements;
};

const std::vector<MigrationStep>& schemaSteps();

} // namespace velbrook::service
