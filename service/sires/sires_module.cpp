/*
 * Ties the sires feature together for the service: the migration steps that create and adjust its
 * table, and one call that registers its read and write endpoints.
 */
#include "sires_module.h"

#include "database.h"
#include "sire_lists.h"
#include "sire_writes.h"

namespace velbrook::service {

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. UNIQUE on farm and eartag_key backs up SireStore::tagTaken(), so a changed
// SireStore::tagKey() would no longer match the keys already stored. The NOT NULL texts are why
// the store turns null into "".
const std::vector<MigrationStep>& siresMigrations() {
    static const std::vector<MigrationStep> steps{
        {3,
         "sire catalogue",
         {
             // eartag_key is the ear tag case-folded by the service.
             QStringLiteral("CREATE TABLE sires (\n"
                            "  id INTEGER PRIMARY KEY,\n"
                            "  farm_id INTEGER NOT NULL REFERENCES farms (id) ON DELETE CASCADE,\n"
                            "  eartag TEXT NOT NULL,\n"
                            "  eartag_key TEXT NOT NULL,\n"
                            "  name TEXT NOT NULL DEFAULT '',\n"
                            "  birth TEXT NOT NULL DEFAULT '',\n"
                            "  breed TEXT NOT NULL DEFAULT '',\n"
                            "  notes TEXT NOT NULL DEFAULT '',\n"
                            "  created_at TEXT NOT NULL,\n"
                            "  UNIQUE (farm_id, eartag_key)\n"
                            ")"),
         }},
        {6, "sire ids never given again", {}, {QStringLiteral("sires")}},
        // Ear tags, which name a sire, are kept.
        {9,
         "sire texts inside the limits",
         {cutText("sires", "name", 64), cutText("sires", "breed", 40), cutText("sires", "notes", 2000)}},
    };
    return steps;
}

void registerSireEndpoints(EndpointTable& endpoints) {
    registerSireListEndpoints(endpoints);
    registerSireWriteEndpoints(endpoints);
}

} // namespace velbrook::service
