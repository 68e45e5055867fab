// The cattle list's row of one stored animal, read straight from the stand-in's database, for tests that
// open an animal in the detail pane without going through the list.
#pragma once

#include "cow_list_records.h"
#include "service_db.h"

// `where` is a fixed condition of the test on animals `a`; its values are bound.
inline ListCow storedListRow(const ServiceDb& db, const QString& where, const QVariantList& values) {
    const QList<QVariantList> rows = db.rows(
        QStringLiteral("SELECT a.id, a.kupe, s.snf, s.res1, s.res2, s.gebe, s.calving FROM animals a "
                       "JOIN animal_state s ON s.animal_id = a.id WHERE ") +
            where,
        values);
    ListCow row;
    if (rows.size() != 1)
        return row;
    row.id = rows[0][0].toLongLong();
    row.kupe = rows[0][1].toString();
    row.snf = rows[0][2].toInt();
    row.res1 = rows[0][3].toInt();
    row.res2 = rows[0][4].toInt();
    row.gebe = rows[0][5].toInt();
    row.calving = rows[0][6].toString();
    return row;
}
