#pragma once

// What follows a successful restore from either archive: the cattle list reloads at its next opening, and
// a little later the dashboard's counts are reloaded.
namespace ArchiveEffects {

void animalRestored(int summaryDelayMs);
void archiveChanged(int summaryDelayMs);

} // namespace ArchiveEffects
