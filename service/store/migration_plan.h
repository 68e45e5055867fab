#pragma once

#include <QStringList>
#include <vector>

namespace velbrook::service {

// A domain's share of one schema version: statements run in order. The stored schema version is the
// highest version applied, so versions are only ever appended; several domains may contribute to one
// version, and their parts then run together in one transaction, in the order the domains were added.
struct MigrationStep {
    int version;
    const char* name;
    QStringList statements;
    // Tables whose `id INTEGER PRIMARY KEY` becomes AUTOINCREMENT after the statements, so that no id of a
    // deleted row is given again. Each is rebuilt from its stored schema, with its rows and indexes.
    QStringList neverReuseIds = {};
};

// Statements for rows written before a limit held: a text longer than `maxChars` characters is cut to
// them, an amount outside `least`..`most` is moved to the nearer end.
QString cutText(const char* table, const char* column, int maxChars);
QString clampAmount(const char* table, const char* column, qint64 least, qint64 most);

// The schema steps of every domain, merged by version.
class MigrationPlan {
public:
    struct Version {
        int number = 0;
        QString name; // the parts' names, joined
        QStringList statements;
        QStringList neverReuseIds;
    };

    MigrationPlan& add(const std::vector<MigrationStep>& steps);

    // Versions 1..N in order. Throws std::logic_error when a version is missing.
    std::vector<Version> versions() const;

private:
    std::vector<MigrationStep> m_steps;
};

} // namespace velbrook::service
