#pragma once

// What follows a successful restore from either archive: the cattle list reloads at its next opening, and
// a little later the dashboard's counts are reloaded.
#include "account_records.h"

#include <QString>

namespace ArchiveEffects {

// The account the archives' calls are made for, read at each call.
VelbrookUser signedInUser();
// A refused or failed write's message in the current language.
QString refusalText(const QString& refusal);

void animalRestored(int summaryDelayMs);
void archiveChanged(int summaryDelayMs);

} // namespace ArchiveEffects
