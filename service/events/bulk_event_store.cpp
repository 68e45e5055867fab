#include "bulk_event_store.h"

#include "database.h"
#include "selection.h"

namespace velbrook::service {

std::vector<BulkAnimalRow> BulkEventStore::liveAnimals(qint64 farm) {
    // The same selection of live animals with their state as the cattle list reads.
    static const QString columns = QStringLiteral(
        "SELECT a.id, a.kupe, a.name, a.gender, s.snf, s.gebe, s.sagmal, s.kuru, s.tohum, s.fresh, "
        "s.\"open\" AS is_open, s.besi ");
    QVariantList values{farm};
    const QString sql =
        columns + selection::from(u"all", -1, values) + QStringLiteral(" ORDER BY a.kupe, a.id");
    Rows rows = m_db.run(sql, values);
    std::vector<BulkAnimalRow> result;
    while (rows.next()) {
        BulkAnimalRow row;
        row.id = rows.value("id").toLongLong();
        row.kupe = rows.value("kupe").toString();
        row.name = rows.value("name").toString();
        row.gender = rows.value("gender").toInt();
        row.snf = rows.value("snf").toInt();
        row.gebe = rows.value("gebe").toInt();
        row.sagmal = rows.value("sagmal").toInt();
        row.kuru = rows.value("kuru").toInt();
        row.tohum = rows.value("tohum").toInt();
        row.fresh = rows.value("fresh").toInt();
        row.open = rows.value("is_open").toInt();
        row.besi = rows.value("besi").toInt();
        result.push_back(std::move(row));
    }
    return result;
}

} // namespace velbrook::service
