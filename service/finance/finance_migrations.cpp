/*
 * Supplies the schema steps of the finance table, built once on the first call. Step 3 creates
 * fin_items with real amounts, step 6 rebuilds it with whole hundredths, and step 9 brings old
 * rows inside the present limits. Each step relies on the table as the one before left it: the
 * limits of step 9, for example, are given in hundredths.
 */
#include "finance_module.h"

namespace velbrook::service {

namespace {

// Fills in the table name (%1), the amount type (%2) and the id column (%3). Steps 3 and 6 share
// this text, so a column changed here changes both, and the copy in step 6 lists its columns by
// name and must match.
QString itemsTable(const char* name, const char* amountType, const char* idType = "INTEGER PRIMARY KEY") {
    return QStringLiteral("CREATE TABLE %1 (\n"
                          "  id %3,\n"
                          "  farm_id INTEGER NOT NULL REFERENCES farms (id) ON DELETE CASCADE,\n"
                          "  type TEXT NOT NULL CHECK (type IN ('gelir', 'gider')),\n"
                          "  tutar %2 NOT NULL,\n"
                          "  cat TEXT NOT NULL,\n"
                          "  notes TEXT NOT NULL DEFAULT '',\n"
                          "  gdate TEXT NOT NULL,\n"
                          "  pdate TEXT NOT NULL,\n"
                          "  due_date TEXT,\n"
                          "  method TEXT NOT NULL DEFAULT 'cash' CHECK (method IN ('cash', 'card', 'vade', "
                          "'taksit')),\n"
                          "  paid INTEGER NOT NULL DEFAULT 1 CHECK (paid IN (0, 1)),\n"
                          "  plan_id INTEGER,\n"
                          "  milk_id INTEGER,\n"
                          "  milk_kind TEXT CHECK (milk_kind IN ('r', 'w')),\n"
                          "  created_at TEXT NOT NULL\n"
                          ")")
        .arg(QLatin1String(name), QLatin1String(amountType), QLatin1String(idType));
}

} // namespace

const std::vector<MigrationStep>& financeMigrations() {
    // Step 6 copies into a new table, drops the old one and renames, because SQLite cannot add
    // AUTOINCREMENT to an existing table. Ids are carried over, so references to them still hold.
    // ROUND comes before CAST because CAST only cuts off: 0.29 * 100 is slightly under 29 as a
    // double and would become 28. The index goes with the dropped table and is therefore created
    // again after the rename.
    static const std::vector<MigrationStep> steps{
        {3,
         "finance items",
         {
             itemsTable("fin_items", "REAL"),
             QStringLiteral("CREATE INDEX fin_items_farm ON fin_items (farm_id, pdate)"),
         }},
        // Sums of reals drift by fractions of a cent; whole hundredths add up exactly.
        {6,
         "finance amounts in hundredths, item ids never given again",
         {
             // AUTOINCREMENT: no id of a deleted item is given again.
             itemsTable("fin_items_cents", "INTEGER", "INTEGER PRIMARY KEY AUTOINCREMENT"),
             QStringLiteral(
                 "INSERT INTO fin_items_cents (id, farm_id, type, tutar, cat, notes, gdate, pdate, due_date, "
                 "method, paid, plan_id, milk_id, milk_kind, created_at) "
                 "SELECT id, farm_id, type, CAST(ROUND(tutar * 100) AS INTEGER), cat, notes, gdate, pdate, "
                 "due_date, method, paid, plan_id, milk_id, milk_kind, created_at FROM fin_items"),
             QStringLiteral("DROP TABLE fin_items"),
             QStringLiteral("ALTER TABLE fin_items_cents RENAME TO fin_items"),
             QStringLiteral("CREATE INDEX fin_items_farm ON fin_items (farm_id, pdate)"),
         }},
        // Rows written before the limits held, brought inside what the writers accept now (0.01 to a
        // billion, the shared text limits, no payment day before the item's own).
        {9,
         "finance rows inside the limits",
         {
             clampAmount("fin_items", "tutar", 1, 100'000'000'000),
             cutText("fin_items", "cat", 60),
             cutText("fin_items", "notes", 2000),
             QStringLiteral("UPDATE fin_items SET pdate = gdate WHERE pdate < gdate"),
         }},
    };
    return steps;
}

} // namespace velbrook::service
