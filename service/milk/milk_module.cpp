#include "milk_module.h"

namespace velbrook::service {

namespace {

// REAL amounts become whole hundredths: a new column filled from the old, which then gives way to it.
QStringList toHundredths(const QString& table, const QStringList& columns) {
    QStringList statements;
    for (const QString& column : columns) {
        const QString next = column + QStringLiteral("_h");
        statements
            << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER NOT NULL DEFAULT 0").arg(table, next)
            << QStringLiteral("UPDATE %1 SET %2 = CAST(ROUND(%3 * 100) AS INTEGER)").arg(table, next, column)
            << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column)
            << QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(table, next, column);
    }
    return statements;
}

} // namespace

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
        {7, "milk amounts in hundredths",
         toHundredths(QStringLiteral("total_milk"),
                      {QStringLiteral("milked"), QStringLiteral("unused"), QStringLiteral("calves"),
                       QStringLiteral("rsold"), QStringLiteral("wsold"), QStringLiteral("rprice"),
                       QStringLiteral("wprice"), QStringLiteral("rgelir"), QStringLiteral("wgelir")}) +
             // The list's index of version 8 names the column (a database rolled back by hand has it).
             QStringList{QStringLiteral("DROP INDEX IF EXISTS cow_milk_list")} +
             toHundredths(QStringLiteral("cow_milk"), {QStringLiteral("milk")})},
        // The per-cow list of a range reads its records from the index alone.
        {8,
         "per-cow milk listed from its index",
         {QStringLiteral("DROP INDEX IF EXISTS cow_milk_farm"),
          QStringLiteral(
              "CREATE INDEX cow_milk_list ON cow_milk (farm_id, mdate, period, animal_id, milk)")}},
        // Rows written before the limits held, brought inside what the writers accept now (in hundredths:
        // a milking up to 100 litres, a day's milk up to a million, prices and incomes up to a billion; a
        // unit of at most 8 characters, which the sale's note repeats).
        {9,
         "milk rows inside the limits",
         {
             clampAmount("cow_milk", "milk", 1, 10'000),
             cutText("cow_milk", "birim", 8),
             clampAmount("total_milk", "milked", 1, 100'000'000),
             clampAmount("total_milk", "unused", 0, 100'000'000),
             clampAmount("total_milk", "calves", 0, 100'000'000),
             clampAmount("total_milk", "rsold", 0, 100'000'000),
             clampAmount("total_milk", "wsold", 0, 100'000'000),
             clampAmount("total_milk", "rprice", 0, 100'000'000'000),
             clampAmount("total_milk", "wprice", 0, 100'000'000'000),
             clampAmount("total_milk", "rgelir", 0, 100'000'000'000),
             clampAmount("total_milk", "wgelir", 0, 100'000'000'000),
             cutText("total_milk", "birim", 8),
         }},
    };
    return steps;
}

} // namespace velbrook::service
