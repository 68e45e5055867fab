/*
 * Sums a farm's finance items over a range of payment days, keeps the income items that belong to
 * milk records, and supplies the table's schema steps. Amounts travel as doubles here, matching
 * the REAL column created in step 3. A milk record's item is found by farm, milk_id and milk_kind,
 * so saving the record again changes that item instead of adding another.
 */
#include "finance_module.h"

#include "database.h"
#include "time_text.h"

namespace velbrook::service {

// One pass over the rows yields all four sums. The unpaid sums are parts of the full ones, not
// additions to them: income of 100 paid and 50 unpaid gives gelir 150 and alacak 50.
FinanceSums FinanceStore::sumsBetween(qint64 farm, QDate first, QDate last) {
    // SUM over no rows is NULL, which COALESCE turns into 0, so an empty range still yields a row
    // of zeros.
    Rows rows = m_db.run(
        QStringLiteral("SELECT "
                       "COALESCE(SUM(CASE WHEN type = 'gelir' THEN tutar ELSE 0 END), 0) AS gelir, "
                       "COALESCE(SUM(CASE WHEN type = 'gelir' AND paid = 0 THEN tutar ELSE 0 END), 0) AS alacak, "
                       "COALESCE(SUM(CASE WHEN type = 'gider' THEN tutar ELSE 0 END), 0) AS gider, "
                       "COALESCE(SUM(CASE WHEN type = 'gider' AND paid = 0 THEN tutar ELSE 0 END), 0) AS borc "
                       "FROM fin_items WHERE farm_id = ? AND pdate >= ? AND pdate <= ?"),
        {farm, dateText(first), dateText(last)});
    if (!rows.next())
        return {};
    return {rows.value("gelir").toDouble(), rows.value("alacak").toDouble(), rows.value("gider").toDouble(),
            rows.value("borc").toDouble()};
}

// Brings the linked item in line with the record: delete when there is no amount, otherwise
// update, and insert only if the update found nothing.
void FinanceStore::setMilkIncome(qint64 farm, qint64 milkId, char kind, double amount, const QString& notes,
                                 QDate day) {
    // Any kind other than 'w' is taken as 'r', the only other value the column's CHECK accepts.
    const QString linkedKind(QLatin1Char(kind == 'w' ? 'w' : 'r'));
    if (amount <= 0.0) {
        m_db.run(QStringLiteral("DELETE FROM fin_items WHERE farm_id = ? AND milk_id = ? AND milk_kind = ?"),
                 {farm, milkId, linkedKind});
        return;
    }
    const QString date = dateText(day);
    // The update overwrites the notes and sets both days to the sale's day. SQLite counts matched
    // rows even if their values stay the same, so saving an unchanged record does not fall through
    // to the insert.
    const int changed = m_db.run(QStringLiteral("UPDATE fin_items SET tutar = ?, notes = ?, gdate = ?, pdate = ? "
                                                "WHERE farm_id = ? AND milk_id = ? AND milk_kind = ?"),
                                 {amount, notes, date, date, farm, milkId, linkedKind})
                            .rowsAffected();
    if (changed > 0)
        return;
    // The category is set only on insert; the update above leaves it as it is.
    const QString cat = kind == 'w' ? QStringLiteral("wholesale_milk_sale") : QStringLiteral("retail_milk_sale");
    m_db.run(QStringLiteral("INSERT INTO fin_items (farm_id, type, tutar, cat, notes, gdate, pdate, method, paid, "
                            "milk_id, milk_kind, created_at) VALUES (?, 'gelir', ?, ?, ?, ?, ?, 'cash', 1, ?, ?, ?)"),
             {farm, amount, cat, notes, date, date, milkId, linkedKind, nowText()});
}

// Clears the retail and the wholesale item of the record together.
void FinanceStore::removeMilkIncomes(qint64 farm, qint64 milkId) {
    m_db.run(QStringLiteral("DELETE FROM fin_items WHERE farm_id = ? AND milk_id = ? AND milk_kind IS NOT NULL"),
             {farm, milkId});
}

// Step 3 creates the table and its index. Step 6 has no statements of its own and only names
// fin_items in the field after them.
const std::vector<MigrationStep>& financeMigrations() {
    static const std::vector<MigrationStep> steps{
        {3,
         "finance items",
         {
             QStringLiteral("CREATE TABLE fin_items (\n"
                            "  id INTEGER PRIMARY KEY,\n"
                            "  farm_id INTEGER NOT NULL REFERENCES farms (id) ON DELETE CASCADE,\n"
                            "  type TEXT NOT NULL CHECK (type IN ('gelir', 'gider')),\n"
                            "  tutar REAL NOT NULL,\n"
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
                            ")"),
             QStringLiteral("CREATE INDEX fin_items_farm ON fin_items (farm_id, pdate)"),
         }},
        {6, "finance item ids never given again", {}, {QStringLiteral("fin_items")}},
    };
    return steps;
}

} // namespace velbrook::service
