#include "event_log_store.h"

#include "database.h"
#include "event_log_selection.h"

namespace velbrook::service {

std::vector<EventLogRow> EventLogStore::between(qint64 farm, QDate first, QDate last) {
    static const QString sql =
        QStringLiteral(
            "SELECT e.id AS id, e.animal_id AS animal, e.cat AS cat, e.date AS date, e.deger AS deger, "
            "e.info AS info, e.note AS note, a.kupe AS kupe, a.name AS name ") +
        EventLogSelection::fromWhere() + QStringLiteral(" ORDER BY e.date, e.id");
    Rows rows = m_db.run(sql, EventLogSelection::values(farm, first, last));
    std::vector<EventLogRow> list;
    while (rows.next()) {
        list.push_back(
            {rows.value("id").toLongLong(), rows.value("animal").toLongLong(), rows.value("cat").toString(),
             rows.value("date").toString(), rows.value("deger").toLongLong(), rows.value("info").toString(),
             rows.value("note").toString(), rows.value("kupe").toString(), rows.value("name").toString()});
    }
    return list;
}

} // namespace velbrook::service
