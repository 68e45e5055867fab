#pragma once

#include "envelope.h"

#include <QString>

namespace velbrook::service {

class Database;

// GET /app1/feedlist/<lang>: the global feed catalogue in "tr" or "en", ordered by group code, then id;
// another language is svcerr_invalid.
Reply feedCatalogue(Database& db, const QString& lang);

} // namespace velbrook::service
