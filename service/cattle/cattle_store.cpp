/*
 * Runs the SQL behind the cattle list, the group members and the dashboard figures, one farm at a
 * time. The cow queries share selection::from, which takes the value list by reference; the list
 * starts with the farm id, and values for placeholders that come later in the text are appended
 * after that call. Result columns are read by name into plain structs. State columns such as snf
 * and calving are read as stored, not worked out here.
 */
#include "cattle_store.h"

#include "database.h"
#include "event_log_selection.h"
#include "reminder_selection.h"
#include "selection.h"
#include "time_text.h"

#include <map>

namespace velbrook::service {

// The subquery refers to the outer alias `a`, so the statement around it must name the animals
// that way. Sorting by fav, then created_at, then id makes the choice stable when several photos
// tie.
const QString& favouritePhotoColumn() {
    static const QString column = QStringLiteral(
        "(SELECT p.file FROM photos p WHERE p.farm_id = a.farm_id AND p.owner_kind = 'animal' AND "
        "p.owner_id = a.id ORDER BY p.fav DESC, p.created_at, p.id LIMIT 1) AS photo");
    return column;
}

// The live test sits in the join condition, not in WHERE, so a group without live animals keeps
// its row. COUNT(a.id) skips the NULL of that row and gives 0.
std::vector<GroupCount> CattleStore::groupCounts(qint64 farm) {
    Rows rows = m_db.run(QStringLiteral("SELECT h.id, h.name, h.color, COUNT(a.id) AS members FROM herds h "
                                        "LEFT JOIN animals a ON a.herd_id = h.id AND a.farm_id = h.farm_id "
                                        "AND a.status = 'live' WHERE h.farm_id = ? "
                                        "GROUP BY h.id, h.name, h.color ORDER BY h.id"),
                         {farm});
    std::vector<GroupCount> result;
    while (rows.next())
        result.push_back({rows.value("id").toLongLong(), rows.value("name").toString(),
                          rows.value("color").toInt(), rows.value("members").toLongLong()});
    return result;
}

// A NULL herd_id or snf converts to 0, which is how "no group" reaches the struct.
std::vector<HerdCowRow> CattleStore::herdCows(qint64 farm, qint64 herd) {
    QVariantList values{farm};
    const QString sql = QStringLiteral("SELECT a.id, a.kupe, a.name, a.birth, a.gender, s.snf, a.herd_id, ") +
                        favouritePhotoColumn() + QLatin1Char(' ') + selection::from(u"all", herd, values) +
                        QStringLiteral(" ORDER BY a.kupe, a.id");
    Rows rows = m_db.run(sql, values);
    std::vector<HerdCowRow> result;
    while (rows.next())
        result.push_back({rows.value("id").toLongLong(), rows.value("kupe").toString(),
                          rows.value("name").toString(), rows.value("birth").toString(),
                          rows.value("gender").toInt(), rows.value("snf").toInt(),
                          rows.value("herd_id").toLongLong(), rows.value("photo").toString()});
    return result;
}

namespace {

// The favourite photo is read in the same statement, so a page stays one statement for its rows.
const QString kListColumns =
    QStringLiteral("SELECT a.id, a.kupe, a.name, a.birth, a.gender, a.herd_id, s.snf, s.gebe, "
                   "s.sagmal, s.res1, s.res2, s.uyari, s.durum_key, s.durum_vals, s.calving, ") +
    favouritePhotoColumn() + QLatin1Char(' ');

// Column names here must match kListColumns, so change both together. photoExists is not set and
// keeps its default of true, since no file is looked up.
ListCowRow listCowRow(const Rows& rows) {
    ListCowRow row;
    row.id = rows.value("id").toLongLong();
    row.kupe = rows.value("kupe").toString();
    row.name = rows.value("name").toString();
    row.birth = rows.value("birth").toString();
    row.gender = rows.value("gender").toInt();
    row.herd = rows.value("herd_id").toLongLong();
    row.snf = rows.value("snf").toInt();
    row.gebe = rows.value("gebe").toInt();
    row.sagmal = rows.value("sagmal").toInt();
    row.res1 = rows.value("res1").toInt();
    row.res2 = rows.value("res2").toInt();
    row.uyari = rows.value("uyari").toInt();
    const QVariant key = rows.value("durum_key");
    // NULL has to stay a null string: the JSON side tests isNull(), and an empty but non-null key
    // would be written as a status object.
    row.durumKey = key.isNull() ? QString() : key.toString();
    row.durumVals = rows.value("durum_vals").toString();
    row.calving = rows.value("calving").toString();
    row.photo = rows.value("photo").toString();
    return row;
}

} // namespace

// Counts first, then reads the page, with the same FROM text and filter values, so the total and
// the rows describe the same selection. A page past the end still reports the total.
CowPage CattleStore::cowPage(qint64 farm, QStringView list, qint64 herd, QStringView order,
                             QStringView language, qint64 page, int pageSize) {
    CowPage result;
    QVariantList values{farm};
    const QString from = selection::from(list, herd, values);
    {
        Rows rows = m_db.run(QStringLiteral("SELECT COUNT(*) AS n ") + from, values);
        result.count = rows.next() ? rows.value("n").toLongLong() : 0;
    }
    // With 45 cows and 20 rows a page, page 3 skips 40 and is read; page 4 would skip 60 and
    // returns no rows but a count of 45. An empty selection stops here too.
    if ((page - 1) * pageSize >= result.count)
        return result;
    // Appended only now because the count statement has no placeholders for them; LIMIT comes
    // before OFFSET in the text.
    values << pageSize << (page - 1) * pageSize;
    Rows rows = m_db.run(
        kListColumns + from + selection::orderBy(order, language) + QStringLiteral(" LIMIT ? OFFSET ?"), values);
    while (rows.next())
        result.rows.push_back(listCowRow(rows));
    return result;
}

// The extra AND continues the condition that selection::from ends with, so the animal id must be
// appended after that call. An animal outside the selection gives nullopt.
std::optional<ListCowRow> CattleStore::listCow(qint64 farm, qint64 animal) {
    QVariantList values{farm};
    const QString sql = kListColumns + selection::from(u"all", -1, values) + QStringLiteral(" AND a.id = ?");
    values.append(animal);
    Rows rows = m_db.run(sql, values);
    if (!rows.next())
        return std::nullopt;
    return listCowRow(rows);
}

// A missing account, a NULL or any text other than "en" falls back to "tr".
QString CattleStore::accountLanguage(qint64 account) {
    Rows rows = m_db.run(QStringLiteral("SELECT lang FROM accounts WHERE id = ?"), {account});
    const QString lang = rows.next() ? rows.value("lang").toString() : QString();
    return lang == u"en" ? QStringLiteral("en") : QStringLiteral("tr");
}

std::vector<MilkingCow> CattleStore::milkingCows(qint64 farm) {
    QVariantList values{farm};
    const QString sql = QStringLiteral("SELECT a.id, a.kupe, a.name ") +
                        selection::from(u"sagmal", -1, values) + QStringLiteral(" ORDER BY a.kupe, a.id");
    Rows rows = m_db.run(sql, values);
    std::vector<MilkingCow> result;
    while (rows.next())
        result.push_back(
            {rows.value("id").toLongLong(), rows.value("kupe").toString(), rows.value("name").toString()});
    return result;
}

// Weights each start day by its cows: three cows at 100 days and one at 21 give 321 / 4 = 80.
// Start days after `today` count as negative, and a sum of -5 over 2 cows gives -3, where plain
// integer division would give -2.
qint64 CattleStore::meanDaysInMilk(qint64 farm, QDate today) {
    // One row per lactation start day rather than per cow.
    QVariantList values{farm};
    const QString sql = QStringLiteral("SELECT s.lact_start, COUNT(*) AS cows ") +
                        selection::from(u"sagmal", -1, values) + QStringLiteral(" GROUP BY s.lact_start");
    Rows rows = m_db.run(sql, values);
    qint64 cows = 0;
    qint64 days = 0;
    while (rows.next()) {
        const QDate start = parseDate(rows.value("lact_start").toString());
        // Cows without a readable start day are left out of both sums, so they do not pull the
        // mean down.
        if (!start.isValid())
            continue;
        const qint64 n = rows.value("cows").toLongLong();
        cows += n;
        days += n * start.daysTo(today);
    }
    if (cows == 0)
        return 0;
    // Rounded down, also below zero.
    return days >= 0 ? days / cows : -((-days + cows - 1) / cows);
}

qint64 CattleStore::restorableDeleted(qint64 farm, const QString& since) {
    Rows rows = m_db.run(QStringLiteral("SELECT COUNT(*) AS n FROM animals WHERE farm_id = ? "
                                        "AND status = 'deleted' AND deleted_at >= ?"),
                         {farm, since});
    return rows.next() ? rows.value("n").toLongLong() : 0;
}

// Both ends are included. An animal with a NULL dis_date fails the comparison and is not counted.
qint64 CattleStore::disposedBetween(qint64 farm, QDate first, QDate last) {
    Rows rows = m_db.run(QStringLiteral("SELECT COUNT(*) AS n FROM animals WHERE farm_id = ? "
                                        "AND status = 'disposed' AND dis_date >= ? AND dis_date <= ?"),
                         {farm, dateText(first), dateText(last)});
    return rows.next() ? rows.value("n").toLongLong() : 0;
}

// The placeholders in fromWhere() and the list from values() belong together and must keep the
// same order.
qint64 CattleStore::eventsBetween(qint64 farm, QDate first, QDate last) {
    static const QString sql = QStringLiteral("SELECT COUNT(*) AS n ") + EventLogSelection::fromWhere();
    Rows rows = m_db.run(sql, EventLogSelection::values(farm, first, last));
    return rows.next() ? rows.value("n").toLongLong() : 0;
}

// Gets both counts in one pass. A reminder overlaps a span when it starts by the span's last day
// and ends on or after its first. With today the 12th and a week from the 10th to the 16th, a
// reminder from the 14th to the 20th counts for the week but not for the day. COALESCE covers SUM
// giving NULL over no rows.
ReminderCounts CattleStore::openReminders(qint64 farm, QDate today, QDate weekFirst, QDate weekLast,
                                          bool animals) {
    static const QString sql =
        QStringLiteral(
            "SELECT COALESCE(SUM(CASE WHEN r.start <= ? AND r.\"end\" >= ? THEN 1 ELSE 0 END), 0) AS d, "
            "COALESCE(SUM(CASE WHEN r.start <= ? AND r.\"end\" >= ? THEN 1 ELSE 0 END), 0) AS w ") +
        ReminderSelection::fromWhere() + QStringLiteral(" AND r.done = 0");
    const QString day = dateText(today);
    // These four fill the select list, whose placeholders precede those of the WHERE part; the
    // week's last day comes before its first because start is tested first.
    QVariantList values{day, day, dateText(weekLast), dateText(weekFirst)};
    // The selection spans today and the week together, so a today outside the week still has its
    // reminders among the rows being summed.
    values += ReminderSelection::values(farm, std::min(today, weekFirst), std::max(today, weekLast), animals);
    Rows rows = m_db.run(sql, values);
    if (!rows.next())
        return {};
    return {rows.value("d").toLongLong(), rows.value("w").toLongLong()};
}

bool CattleStore::isLive(qint64 farm, qint64 animal) {
    return m_db
        .run(QStringLiteral("SELECT 1 FROM animals WHERE farm_id = ? AND id = ? AND status = 'live'"),
             {farm, animal})
        .next();
}

// Without a herd a typed NULL is bound, which takes the animal out of its group. An id from
// another farm matches no row, so nothing changes.
void CattleStore::setGroup(qint64 farm, qint64 animal, std::optional<qint64> herd) {
    m_db.run(QStringLiteral("UPDATE animals SET herd_id = ? WHERE farm_id = ? AND id = ?"),
             {herd ? QVariant(*herd) : QVariant(QMetaType::fromType<qint64>()), farm, animal});
}

} // namespace velbrook::service
