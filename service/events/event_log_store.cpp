#include "event_log_store.h"

#include "database.h"
#include "event_log_selection.h"

#include <string>

namespace velbrook::service {

void EventLogStore::eachBetween(qint64 farm, QDate first, QDate last,
                                const std::function<void(const EventLogLine&)>& visit) {
    static const QString sql =
        QStringLiteral("SELECT e.id, e.animal_id, e.cat, e.date, e.deger, e.info, e.note, a.kupe, a.name ") +
        EventLogSelection::fromWhere() + QStringLiteral(" ORDER BY e.date, e.id");
    std::string spare[6];
    m_db.readRows(sql, EventLogSelection::values(farm, first, last), [&](const Database::RawRow& row) {
        visit({row.integer(0), row.integer(1), row.utf8(2, spare[0]), row.utf8(3, spare[1]), row.integer(4),
               row.utf8(5, spare[2]), row.utf8(6, spare[3]), row.utf8(7, spare[4]), row.utf8(8, spare[5])});
    });
}

} // namespace velbrook::service
