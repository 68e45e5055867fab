#pragma once

#include "caller.h"

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace velbrook::service {

class Database;

// E-mails compare ignoring ASCII case, as the accounts table's NOCASE collation does.
bool emailsMatch(const QString& a, const QString& b);

// The account with its farm and its rights there; nothing when the account is gone.
std::optional<Caller> loadCaller(Database& db, qint64 accountId, const QString& tokenHash = {});

// The account record of a sign-in reply as it stands now: a member sees its farm's name, logo and its
// membership rights; `token` is the session just issued.
nlohmann::ordered_json accountRecord(Database& db, qint64 accountId, const QByteArray& token);

} // namespace velbrook::service
