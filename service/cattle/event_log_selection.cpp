#include "event_log_selection.h"

#include "time_text.h"

namespace velbrook::service::EventLogSelection {

const QString& fromWhere() {
    // A stored date is "yyyy-MM-dd HH:mm:ss", so the day after the last bounds the span by text order.
    static const QString sql =
        QStringLiteral("FROM events e JOIN animals a ON a.id = e.animal_id "
                       "WHERE e.farm_id = ? AND a.farm_id = e.farm_id "
                       "AND a.status IN ('live', 'disposed') AND e.date >= ? AND e.date < ?");
    return sql;
}

QVariantList values(qint64 farm, QDate first, QDate last) {
    return {farm, dateText(first), dateText(last.addDays(1))};
}

} // namespace velbrook::service::EventLogSelection
