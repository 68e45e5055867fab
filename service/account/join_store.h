#pragma once

#include "rights.h"

#include <QString>
#include <optional>

namespace velbrook::service {

class Database;

struct EntryCode {
    qint64 id = 0;
    QString code;
    Rights rights;
};

// Entry codes of a farm, as joining reads and uses them.
class JoinStore {
public:
    explicit JoinStore(Database& db) : m_db(db) {}

    // The saved, unexpired, unused code of `farmId` that matches `given` (trimmed, ignoring case, the "?U"
    // ending optional), compared in constant time against every candidate so the answer's timing does not
    // tell how close a guess came.
    std::optional<EntryCode> matchingCode(qint64 farmId, const QString& given);
    // Marks the code used by `accountId`; false when another join used it first.
    bool useCode(qint64 codeId, qint64 accountId);

private:
    Database& m_db;
};

} // namespace velbrook::service
