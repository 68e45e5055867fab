#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace velbrook::service {

class Database;

// One of the farm's own reminder rules.
struct FarmRuleRow {
    qint64 id = 0;
    QString type;
    QString cat;
    QString title;
    QString text;
    int days = 0;
};

// The farm's reminder rules. Writers expect the caller to hold the transaction and to derive the farm's
// reminders again in it.
class FarmRuleStore {
public:
    explicit FarmRuleStore(Database& db) : m_db(db) {}

    std::vector<FarmRuleRow> rules(qint64 farmId);
    std::optional<FarmRuleRow> rule(qint64 farmId, qint64 id);
    // `createdDay` ("yyyy-MM-dd") is the first day the rule makes reminders for.
    qint64 insert(qint64 farmId, const FarmRuleRow& rule, const QString& createdDay, const QString& now);
    void update(qint64 farmId, const FarmRuleRow& rule, const QString& now);
    bool remove(qint64 farmId, qint64 id);

private:
    Database& m_db;
};

} // namespace velbrook::service
