/*
 * Reads and writes herd groups through SQL on the given Database. It opens no transaction and
 * checks neither names nor colors, which addherd does. change reports nothing when no row matches,
 * so addherd asks exists first.
 */
#include "herd_store.h"

#include "database.h"

namespace velbrook::service {

std::vector<HerdGroup> HerdStore::groups(qint64 farmId) {
    Rows rows = m_db.run(QStringLiteral("SELECT id, name, color FROM herds WHERE farm_id = ? ORDER BY id"),
                         {farmId});
    std::vector<HerdGroup> result;
    while (rows.next())
        result.push_back({rows.value("id").toLongLong(), rows.value("name").toString(),
                          rows.value("color").toInt()});
    return result;
}

bool HerdStore::exists(qint64 farmId, qint64 groupId) {
    return m_db.run(QStringLiteral("SELECT 1 FROM herds WHERE farm_id = ? AND id = ?"), {farmId, groupId})
        .next();
}

// Returns the id the database gave the new row, which addherd sends back to the client.
qint64 HerdStore::add(qint64 farmId, const QString& name, int color, const QString& createdAt) {
    return m_db
        .run(QStringLiteral("INSERT INTO herds (farm_id, name, color, created_at) VALUES (?, ?, ?, ?)"),
             {farmId, name, color, createdAt})
        .lastInsertId();
}

void HerdStore::change(qint64 farmId, qint64 groupId, const QString& name, int color) {
    m_db.run(QStringLiteral("UPDATE herds SET name = ?, color = ? WHERE farm_id = ? AND id = ?"),
             {name, color, farmId, groupId});
}

void HerdStore::remove(qint64 farmId, qint64 groupId) {
    // The key would clear herd_id too; said here so it does not hang on the foreign-key setting alone.
    m_db.run(QStringLiteral("UPDATE animals SET herd_id = NULL WHERE farm_id = ? AND herd_id = ?"),
             {farmId, groupId});
    // Runs after the farm's animals are detached, so none of them points at a deleted group. The
    // caller's transaction makes both statements hold or fail together.
    m_db.run(QStringLiteral("DELETE FROM herds WHERE farm_id = ? AND id = ?"), {farmId, groupId});
}

} // namespace velbrook::service
