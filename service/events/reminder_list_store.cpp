#include "reminder_list_store.h"

#include "cattle_store.h"
#include "database.h"
#include "reminder_selection.h"

namespace velbrook::service {

std::vector<ReminderListRow> ReminderListStore::between(qint64 farm, QDate first, QDate last, bool animals) {
    static const QString sql =
        QStringLiteral("SELECT r.id, r.animal_id, a.kupe, a.name, r.anchor_eid, r.ecat, r.edate, r.title, "
                       "r.text, r.start, r.\"end\", r.done, r.rule_id, ") +
        favouritePhotoColumn() + QLatin1Char(' ') + ReminderSelection::fromWhere() +
        QStringLiteral(" ORDER BY r.start, CASE WHEN r.animal_id = 0 THEN 0 ELSE 1 END, r.id");
    Rows rows = m_db.run(sql, ReminderSelection::values(farm, first, last, animals));
    std::vector<ReminderListRow> result;
    while (rows.next()) {
        ReminderListRow row;
        row.id = rows.value("id").toLongLong();
        row.animal = rows.value("animal_id").toLongLong();
        if (row.animal != 0) {
            row.kupe = rows.value("kupe").toString();
            row.name = rows.value("name").toString();
            row.eid = rows.value("anchor_eid").toLongLong();
            row.ecat = rows.value("ecat").toString();
            row.edate = rows.value("edate").toString();
            row.photo = rows.value("photo").toString();
        }
        row.title = rows.value("title").toString();
        row.text = rows.value("text").toString();
        row.start = rows.value("start").toString();
        row.end = rows.value("end").toString();
        row.done = rows.value("done").toInt();
        row.rule = rows.value("rule_id").toLongLong();
        result.push_back(std::move(row));
    }
    return result;
}

} // namespace velbrook::service
