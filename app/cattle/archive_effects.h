#pragma once

// What follows a successful restore from either archive: the cattle list reloads at its next opening, and
// a little later the dashboard's counts are reloaded.
#include "account_records.h"

#include <QString>

namespace ArchiveEffects {

// The account the archives' calls are made for, read at each call.
VelbrookUser signedInUser();
// The message of a write's failure key (failureKey()) in the current language.
QString refusalText(const QString& key);

void animalRestored(int summaryDelayMs);
void archiveChanged(int summaryDelayMs);

} // namespace ArchiveEffects
