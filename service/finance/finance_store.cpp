/*
 * Holds the SQL for finance items: sums and lists for reading, the writes behind the finance
 * calls, and the income items tied to milk records. Every statement is bound to a farm id, so an
 * id from another farm matches nothing. No method opens a transaction; a caller that checks first
 * and then writes, or writes several rows, has to hold one around the calls. Milk incomes share
 * the table with items entered by hand and are told apart by milk_id and milk_kind.
 */
#include "finance_store.h"

#include "database.h"
#include "time_text.h"

namespace velbrook::service {

namespace {

// A null that still has the type qint64, so plan_id is bound as NULL and not as 0.
QVariant noPlan() {
    return QVariant(QMetaType::fromType<qint64>());
}

} // namespace

// TOTAL gives 0.0 where SUM would give NULL, and it cannot fail with an integer overflow. Its
// result is a floating-point number even over whole hundredths, hence wholeTotal on each value.
FinanceSums FinanceStore::sumsBetween(qint64 farm, QDate first, QDate last) {
    Rows rows = m_db.run(
        QStringLiteral(
            "SELECT "
            "TOTAL(CASE WHEN type = 'gelir' THEN tutar ELSE 0 END) AS gelir, "
            "TOTAL(CASE WHEN type = 'gelir' AND paid = 0 THEN tutar ELSE 0 END) AS alacak, "
            "TOTAL(CASE WHEN type = 'gider' THEN tutar ELSE 0 END) AS gider, "
            "TOTAL(CASE WHEN type = 'gider' AND paid = 0 THEN tutar ELSE 0 END) AS borc "
            "FROM fin_items WHERE farm_id = ? AND pdate >= ? AND pdate <= ?"),
        {farm, dateText(first), dateText(last)});
    if (!rows.next())
        return {};
    return {wholeTotal(rows.value("gelir")), wholeTotal(rows.value("alacak")), wholeTotal(rows.value("gider")),
            wholeTotal(rows.value("borc"))};
}

// The range is compared as text, so it relies on dateText writing days in a form that sorts by
// date.
std::vector<FinRow> FinanceStore::itemsBetween(qint64 farm, const QString& type, QDate first, QDate last) {
    Rows rows = m_db.run(
        QStringLiteral("SELECT id, type, tutar, cat, notes, gdate, pdate, method, paid FROM fin_items "
                       "WHERE farm_id = ? AND type = ? AND pdate >= ? AND pdate <= ? "
                       "ORDER BY pdate, id"),
        {farm, type, dateText(first), dateText(last)});
    std::vector<FinRow> items;
    // The braces fill FinRow by position: the order of these values must follow its fields,
    // whatever the order in the SELECT.
    while (rows.next())
        items.push_back(
            {rows.value("id").toLongLong(), rows.value("type").toString(), rows.value("tutar").toLongLong(),
             rows.value("cat").toString(), rows.value("notes").toString(), rows.value("gdate").toString(),
             rows.value("pdate").toString(), rows.value("method").toString(), rows.value("paid").toInt()});
    return items;
}

// Spellings that differ only in outer spaces are counted together; those that differ in case stay
// separate rows. TRIM(cat) is repeated in GROUP BY because the alias has the same name as the raw
// column.
std::vector<CategoryUse> FinanceStore::categoryUses(qint64 farm) {
    Rows rows = m_db.run(QStringLiteral("SELECT type, TRIM(cat) AS cat, COUNT(*) AS uses FROM fin_items "
                                        "WHERE farm_id = ? AND TRIM(cat) NOT IN ('retail_milk_sale', "
                                        "'wholesale_milk_sale') GROUP BY type, TRIM(cat)"),
                         {farm});
    std::vector<CategoryUse> uses;
    while (rows.next())
        uses.push_back(
            {rows.value("type").toString(), rows.value("cat").toString(), rows.value("uses").toLongLong()});
    return uses;
}

// MAX skips rows without a plan, so a farm's first plan is 1 and a highest plan of 4 gives 5.
// Nothing is reserved: call it in the transaction that adds the rows, or two callers could draw
// the same number.
qint64 FinanceStore::nextPlan(qint64 farm) {
    Rows rows = m_db.run(
        QStringLiteral("SELECT COALESCE(MAX(plan_id), 0) + 1 AS plan FROM fin_items WHERE farm_id = ?"),
        {farm});
    return rows.next() ? rows.value("plan").toLongLong() : 1;
}

// Returns the new row's id. The due day and the milk link are not set, so they stay NULL.
qint64 FinanceStore::add(qint64 farm, const QString& type, const NewFinItem& item, std::optional<qint64> plan,
                         const QString& createdAt) {
    Rows rows = m_db.run(
        QStringLiteral("INSERT INTO fin_items (farm_id, type, tutar, cat, notes, gdate, pdate, method, "
                       "paid, plan_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {farm, type, item.cents, item.cat, item.notes, dateText(item.gdate), dateText(item.pdate),
         item.method, item.paid, plan ? QVariant(*plan) : noPlan(), createdAt});
    return rows.lastInsertId();
}

bool FinanceStore::edit(qint64 farm, const FinEdit& item) {
    // A milk-sale income stays linked to its milk record, whatever is edited here: the record's next save
    // updates this item rather than booking a second one.
    Rows rows =
        m_db.run(QStringLiteral("UPDATE fin_items SET tutar = ?, cat = ?, notes = ?, gdate = ?, pdate = ?, "
                                "paid = ? WHERE farm_id = ? AND id = ?"),
                 {item.cents, item.cat, item.notes, dateText(item.gdate), dateText(item.pdate), item.paid,
                  farm, item.id});
    // Matched rows count even if no value changed, so saving an item as it was still returns true.
    return rows.rowsAffected() > 0;
}

// Removing a milk income here does not stop it from coming back: the next save of its record with
// a positive amount finds no item to update and inserts one.
bool FinanceStore::remove(qint64 farm, qint64 id) {
    Rows rows = m_db.run(QStringLiteral("DELETE FROM fin_items WHERE farm_id = ? AND id = ?"), {farm, id});
    return rows.rowsAffected() > 0;
}

// The payment day replaces pdate, and the day it replaces moves to due_date. An item due 10 March
// and paid on the 15th gets due_date 10 and pdate 15; reopened and paid on the 20th, it keeps
// due_date 10 and gets pdate 20. The test paid = 0 makes a second payment match no row.
bool FinanceStore::pay(qint64 farm, qint64 id, QDate paidOn) {
    // An item set open again in finance and paid once more keeps its first due day.
    Rows rows = m_db.run(
        QStringLiteral("UPDATE fin_items SET paid = 1, due_date = COALESCE(due_date, pdate), pdate = ? "
                       "WHERE farm_id = ? AND id = ? AND paid = 0"),
        {dateText(paidOn), farm, id});
    return rows.rowsAffected() > 0;
}

// Read by finpaid before pay(), to choose the right error and to compare the payment day with the
// item's own.
std::optional<FinanceStore::PayState> FinanceStore::payState(qint64 farm, qint64 id) {
    Rows rows =
        m_db.run(QStringLiteral("SELECT gdate, paid FROM fin_items WHERE farm_id = ? AND id = ?"), {farm, id});
    if (!rows.next())
        return std::nullopt;
    return PayState{parseDate(rows.value("gdate").toString()), rows.value("paid").toInt() != 0};
}

// Updates the linked item if there is one and inserts it otherwise; an amount of zero or less
// deletes it, and the notes written on it go too.
void FinanceStore::setMilkIncome(qint64 farm, qint64 milkId, char kind, qint64 cents, const QString& notes,
                                 const QString& formerNotes, QDate day) {
    const QString linkedKind(QLatin1Char(kind == 'w' ? 'w' : 'r'));
    if (cents <= 0) {
        m_db.run(QStringLiteral("DELETE FROM fin_items WHERE farm_id = ? AND milk_id = ? AND milk_kind = ?"),
                 {farm, milkId, linkedKind});
        return;
    }
    // Bound three times below, in order: the day pdate is compared with, the day it may be set to,
    // and the new gdate. Take a sale on 5 March. If its payment day is also the 5th, moving the
    // sale to the 8th moves both. If the payment day was set to the 12th, it stays there for a
    // sale on the 8th but becomes the 15th for a sale on the 15th.
    const QString date = dateText(day);
    // The amount and the sale's day follow the record. Notes written in finance, and a payment day moved
    // there (or recorded by a payment), are kept, unless the sale moves past it: then the payment day
    // follows the sale's, as nothing is paid before it is sold. The right-hand sides read the row as it
    // was before.
    const int changed =
        m_db.run(QStringLiteral("UPDATE fin_items SET tutar = ?, "
                                "notes = CASE WHEN notes = ? OR notes = '' THEN ? ELSE notes END, "
                                "pdate = CASE WHEN pdate = gdate OR pdate < ? THEN ? ELSE pdate END, gdate = ? "
                                "WHERE farm_id = ? AND milk_id = ? AND milk_kind = ?"),
                 {cents, formerNotes, notes, date, date, date, farm, milkId, linkedKind})
            .rowsAffected();
    // The category is not part of the update, so one changed in finance survives later saves of
    // the record.
    if (changed > 0)
        return;
    const QString cat =
        kind == 'w' ? QStringLiteral("wholesale_milk_sale") : QStringLiteral("retail_milk_sale");
    // A new milk income starts as paid in cash on the day of the sale.
    m_db.run(QStringLiteral(
                 "INSERT INTO fin_items (farm_id, type, tutar, cat, notes, gdate, pdate, method, paid, "
                 "milk_id, milk_kind, created_at) VALUES (?, 'gelir', ?, ?, ?, ?, ?, 'cash', 1, ?, ?, ?)"),
             {farm, cents, cat, notes, date, date, milkId, linkedKind, nowText()});
}

// Removes both kinds at once; a record without booked sales matches nothing, which is no error.
void FinanceStore::removeMilkIncomes(qint64 farm, qint64 milkId) {
    m_db.run(
        QStringLiteral("DELETE FROM fin_items WHERE farm_id = ? AND milk_id = ? AND milk_kind IS NOT NULL"),
        {farm, milkId});
}

} // namespace velbrook::service
