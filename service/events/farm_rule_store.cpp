/*
 * Keeps the reminder rules in the farm_rules table through statements with bound values. Each
 * statement carries the farm id, in its WHERE clause or in the inserted row, so the id of another
 * farm's rule matches nothing. The two reads share one row converter, and the writes open no
 * transaction of their own.
 */
#include "farm_rule_store.h"

#include "database.h"

namespace velbrook::service {

namespace {

// Looks the values up by column name, so both SELECTs must go on naming these six columns. Call it
// only after next() has returned true.
FarmRuleRow ruleOf(const Rows& rows) {
    return {rows.value("id").toLongLong(),  rows.value("type").toString(), rows.value("cat").toString(),
            rows.value("title").toString(), rows.value("text").toString(), rows.value("days").toInt()};
}

} // namespace

std::vector<FarmRuleRow> FarmRuleStore::rules(qint64 farmId) {
    Rows rows =
        m_db.run(QStringLiteral(
                     "SELECT id, type, cat, title, text, days FROM farm_rules WHERE farm_id = ? ORDER BY id"),
                 {farmId});
    std::vector<FarmRuleRow> list;
    while (rows.next())
        list.push_back(ruleOf(rows));
    return list;
}

std::optional<FarmRuleRow> FarmRuleStore::rule(qint64 farmId, qint64 id) {
    Rows rows =
        m_db.run(QStringLiteral(
                     "SELECT id, type, cat, title, text, days FROM farm_rules WHERE farm_id = ? AND id = ?"),
                 {farmId, id});
    if (!rows.next())
        return std::nullopt;
    return ruleOf(rows);
}

// `rule.id` is not read: the database assigns the id that is returned. A `createdDay` of
// "2024-03-05" is stored as "2024-03-05 00:00:00", while `now` is stored as given.
qint64 FarmRuleStore::insert(qint64 farmId, const FarmRuleRow& rule, const QString& createdDay,
                             const QString& now) {
    return m_db
        .run(QStringLiteral(
                 "INSERT INTO farm_rules (farm_id, type, cat, title, text, days, created_at, updated_at) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {farmId, rule.type, rule.cat, rule.title, rule.text, rule.days,
              QString(createdDay + QStringLiteral(" 00:00:00")), now})
        .lastInsertId();
}

// Type and cat are not written, so a rule keeps those it was inserted with. An id that matches
// nothing changes no row and is not reported; a caller that must know looks the rule up first.
void FarmRuleStore::update(qint64 farmId, const FarmRuleRow& rule, const QString& now) {
    m_db.run(QStringLiteral("UPDATE farm_rules SET title = ?, text = ?, days = ?, updated_at = ? "
                            "WHERE farm_id = ? AND id = ?"),
             {rule.title, rule.text, rule.days, now, farmId, rule.id});
}

// False when no row matched, be the id unknown or another farm's.
bool FarmRuleStore::remove(qint64 farmId, qint64 id) {
    return m_db.run(QStringLiteral("DELETE FROM farm_rules WHERE farm_id = ? AND id = ?"), {farmId, id})
               .rowsAffected() == 1;
}

} // namespace velbrook::service
