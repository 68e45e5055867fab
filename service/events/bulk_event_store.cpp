/*
 * Reads a farm's live animals in one query and hands them to the visitor one by one, without
 * collecting them.
 */
#include "bulk_event_store.h"

#include "database.h"
#include "selection.h"

#include <string>

namespace velbrook::service {

void BulkEventStore::eachLiveAnimal(qint64 farm, const std::function<void(const BulkAnimalLine&)>& visit) {
    // The same selection of live animals with their state as the cattle list reads.
    static const QString columns = QStringLiteral(
        "SELECT a.id, a.kupe, a.name, a.gender, s.snf, s.gebe, s.sagmal, s.kuru, s.tohum, s.fresh, "
        "s.\"open\", s.besi ");
    // The farm is the only bound value here: a herd of -1 narrows nothing and appends none.
    QVariantList values{farm};
    const QString sql =
        columns + selection::from(u"all", -1, values) + QStringLiteral(" ORDER BY a.kupe, a.id");
    // One buffer for each text column, as both texts of an animal are in use at once.
    std::string spare[2];
    m_db.readRows(sql, values, [&](const Database::RawRow& row) {
        // The indexes follow the order of `columns` and the fields that of BulkAnimalLine; change
        // all three together.
        visit({row.integer(0), row.utf8(1, spare[0]), row.utf8(2, spare[1]), row.integer(3), row.integer(4),
               row.integer(5), row.integer(6), row.integer(7), row.integer(8), row.integer(9),
               row.integer(10), row.integer(11)});
    });
}

} // namespace velbrook::service
