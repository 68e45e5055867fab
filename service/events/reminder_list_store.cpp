/*
 * Streams a farm's reminders out of the database with one callback per row. The column list is set
 * here, while the FROM and WHERE text and the values bound to it both come from ReminderSelection
 * and must match each other. Each row is mapped by column position into a line and visited before
 * the next one is read.
 */
#include "reminder_list_store.h"

#include "cattle_store.h"
#include "database.h"
#include "reminder_selection.h"

#include <string>

namespace velbrook::service {

void ReminderListStore::eachBetween(qint64 farm, QDate first, QDate last, bool animals,
                                    const std::function<void(const ReminderListLine&)>& visit) {
    // Built on the first call and reused, since only the bound values change. The photo is the
    // last column, number 13 counted from 0; a column put in before it shifts the numbers used
    // below.
    static const QString sql =
        QStringLiteral("SELECT r.id, r.animal_id, a.kupe, a.name, r.anchor_eid, r.ecat, r.edate, r.title, "
                       "r.text, r.start, r.\"end\", r.done, r.rule_id, ") +
        favouritePhotoColumn() + QLatin1Char(' ') + ReminderSelection::fromWhere() +
        QStringLiteral(" ORDER BY r.start, CASE WHEN r.animal_id = 0 THEN 0 ELSE 1 END, r.id");
    // One buffer for each text column, so no two texts of a row share one, and declared outside
    // the callback so that they outlive the visit.
    std::string spare[10];
    m_db.readRows(sql, ReminderSelection::values(farm, first, last, animals),
                  [&](const Database::RawRow& row) {
                      ReminderListLine line;
                      line.id = row.integer(0);
                      line.animal = row.integer(1);
                      // Animal 0 marks a task: its animal columns are not read, and those fields
                      // keep their empty or zero defaults.
                      if (line.animal != 0) {
                          line.kupe = row.utf8(2, spare[0]);
                          line.name = row.utf8(3, spare[1]);
                          line.eid = row.integer(4);
                          line.ecat = row.utf8(5, spare[2]);
                          line.edate = row.utf8(6, spare[3]);
                          line.photo = row.utf8(13, spare[4]);
                      }
                      line.title = row.utf8(7, spare[5]);
                      line.text = row.utf8(8, spare[6]);
                      line.start = row.utf8(9, spare[7]);
                      line.end = row.utf8(10, spare[8]);
                      line.done = row.integer(11);
                      line.rule = row.integer(12);
                      visit(line);
                  });
}

} // namespace velbrook::service
