#pragma once

#include "caller.h"

#include <optional>

namespace velbrook::service {

class Database;
class Rows;

// The account with its farm and its rights there; nothing when the account is gone.
std::optional<Caller> loadCaller(Database& db, qint64 accountId);

// The columns every caller query selects, after its own; see callerFromRow.
extern const char* const kCallerColumns;
// The caller of a row that selected kCallerColumns; `accountId` is the account the row belongs to.
Caller callerFromRow(const Rows& row, qint64 accountId);

} // namespace velbrook::service
