/*
 * Gathers the schema steps of the domains and merges them into a gapless list of versions, and
 * builds the SQL that brings stored values within a limit.
 */
#include "migration_plan.h"

#include <algorithm>
#include <stdexcept>

namespace velbrook::service {

// The order of the calls is the order in which parts of one version run.
MigrationPlan& MigrationPlan::add(const std::vector<MigrationStep>& steps) {
    m_steps.insert(m_steps.end(), steps.begin(), steps.end());
    return *this;
}

std::vector<MigrationPlan::Version> MigrationPlan::versions() const {
    int highest = 0;
    for (const MigrationStep& step : m_steps)
        highest = std::max(highest, step.version);
    std::vector<Version> versions(static_cast<std::size_t>(highest));
    for (const MigrationStep& step : m_steps) {
        // Checked before the index is computed, as version 0 would wrap round to a huge one.
        if (step.version < 1)
            throw std::logic_error("schema versions start at 1");
        Version& version = versions[std::size_t(step.version - 1)];
        version.number = step.version;
        if (!version.name.isEmpty())
            version.name += QStringLiteral(", ");
        version.name += QString::fromUtf8(step.name);
        version.statements += step.statements;
        version.neverReuseIds += step.neverReuseIds;
    }
    for (std::size_t i = 0; i < versions.size(); ++i) {
        // A slot no step filled keeps number 0: steps 1 and 3 alone fail here for version 2.
        if (versions[i].number == 0)
            throw std::logic_error("schema version " + std::to_string(i + 1) + " has no step");
    }
    return versions;
}

// A NULL has no length, so its row is not touched.
QString cutText(const char* table, const char* column, int maxChars) {
    // length() and substr() count characters of a text, not bytes.
    return QStringLiteral("UPDATE %1 SET %2 = substr(%2, 1, %3) WHERE length(%2) > %3")
        .arg(QLatin1StringView(table), QLatin1StringView(column))
        .arg(maxChars);
}

// With limits 0 and 100, 150 becomes 100 and -5 becomes 0; the WHERE leaves rows within the limits
// unwritten.
QString clampAmount(const char* table, const char* column, qint64 least, qint64 most) {
    return QStringLiteral("UPDATE %1 SET %2 = MIN(MAX(%2, %3), %4) WHERE %2 < %3 OR %2 > %4")
        .arg(QLatin1StringView(table), QLatin1StringView(column))
        .arg(least)
        .arg(most);
}

} // namespace velbrook::service
