#pragma once

#include <QString>
#include <cstdio>

namespace velbrook::service {

class Database;

// The --add-account command: reads one line (the password) from `in`, creates an own-password account with
// its own empty farm and default settings, and prints the new id on `out`. Returns the process exit code.
int addAccountCommand(Database& db, const QString& email, const QString& name, std::FILE* in, std::FILE* out,
                      std::FILE* err);

} // namespace velbrook::service
