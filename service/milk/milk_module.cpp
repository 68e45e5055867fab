#include "milk_module.h"

#include "database.h"
#include "time_text.h"

namespace velbrook::service {

double MilkStore::milkedBetween(qint64 farm, QDate first, QDate last) {
    Rows rows = m_db.run(QStringLiteral("SELECT COALESCE(SUM(milked), 0) AS litres FROM total_milk "
                                        "WHERE farm_id = ? AND mdate >= ? AND mdate <= ?"),
                         {farm, dateText(first), dateText(last)});
    return rows.next() ? rows.value("litres").toDouble() : 0.0;
}

const std::vector<MigrationStep>& milkMigrations() {
    static const std::vector<MigrationStep> steps{
        {3,
         "whole-dairy and per-cow milk",
         {
             QStringLiteral("CREATE TABLE total_milk (\n"
                            "  id INTEGER PRIMARY KEY,\n"
                            "  farm_id INTEGER NOT NULL REFERENCES farms (id) ON DELETE CASCADE,\n"
                            "  mdate TEXT NOT NULL,\n"
                            "  period TEXT NOT NULL CHECK (period IN ('m', 'n', 'e', 't')),\n"
                            "  cows INTEGER,\n"
                            "  birim TEXT NOT NULL DEFAULT '',\n"
                            "  milked REAL NOT NULL,\n"
                            "  unused REAL NOT NULL DEFAULT 0,\n"
                            "  calves REAL NOT NULL DEFAULT 0,\n"
                            "  rsold REAL NOT NULL DEFAULT 0,\n"
                            "  wsold REAL NOT NULL DEFAULT 0,\n"
                            "  rprice REAL NOT NULL DEFAULT 0,\n"
                            "  wprice REAL NOT NULL DEFAULT 0,\n"
                            "  rgelir REAL NOT NULL DEFAULT 0,\n"
                            "  wgelir REAL NOT NULL DEFAULT 0,\n"
                            "  created_at TEXT NOT NULL,\n"
                            "  UNIQUE (farm_id, mdate, period)\n"
                            ")"),
             // Kept after its animal is purged: the purged row keeps the ear tag and name.
             QStringLiteral("CREATE TABLE cow_milk (\n"
                            "  id INTEGER PRIMARY KEY,\n"
                            "  farm_id INTEGER NOT NULL REFERENCES farms (id) ON DELETE CASCADE,\n"
                            "  animal_id INTEGER NOT NULL,\n"
                            "  mdate TEXT NOT NULL,\n"
                            "  period TEXT NOT NULL CHECK (period IN ('m', 'n', 'e', 't')),\n"
                            "  milk REAL NOT NULL,\n"
                            "  birim TEXT NOT NULL DEFAULT '',\n"
                            "  UNIQUE (animal_id, mdate, period)\n"
                            ")"),
             QStringLiteral("CREATE INDEX cow_milk_farm ON cow_milk (farm_id, mdate)"),
         }},
        {6,
         "milk record ids never given again",
         {},
         {QStringLiteral("total_milk"), QStringLiteral("cow_milk")}},
    };
    return steps;
}

} // namespace velbrook::service
