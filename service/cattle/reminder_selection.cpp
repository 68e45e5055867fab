/*
 * Supplies the shared reminder filter as SQL text and, separately, the values for its
 * placeholders, which must be bound together and in order.
 */
#include "reminder_selection.h"

#include "time_text.h"

namespace velbrook::service::ReminderSelection {

const QString& fromWhere() {
    static const QString sql =
        QStringLiteral("FROM reminders r LEFT JOIN animals a ON a.id = r.animal_id AND a.farm_id = r.farm_id "
                       "WHERE r.farm_id = ? AND r.dismissed = 0 AND r.start <= ? AND r.\"end\" >= ? "
                       "AND (r.animal_id = 0 OR (? = 1 AND a.status = 'live'))");
    return sql;
}

// The last day comes before the first because the SQL tests `start` against the end of the span,
// then `end` against its beginning. For the 10th to the 16th, a reminder from the 8th to the 10th
// matches and one starting on the 17th does not.
QVariantList values(qint64 farm, QDate first, QDate last, bool animals) {
    return {farm, dateText(last), dateText(first), int(animals)};
}

} // namespace velbrook::service::ReminderSelection
