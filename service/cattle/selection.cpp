/*
 * Turns a category name, a herd number and a sort key into SQL over live animals joined with their
 * derived state, and counts the animals in each category. Names and keys are only looked up in
 * fixed tables, so request text never becomes part of a statement, while farm and herd travel as
 * bound values. The list query and the counts share the same base clause, category conditions and
 * herd filter, which keeps their numbers in agreement. Since the base clause begins with the farm
 * placeholder, the farm must be the first bound value.
 */
#include "selection.h"

#include "database.h"

#include <QStringList>
#include <vector>

namespace velbrook::service::selection {

namespace {

// One table feeds the name list, the filter and the counts, so a new category needs only a new
// row. The first row must stay "all", because unknown names fall back to it.
struct Entry {
    const char* name;
    const char* condition; // on the state `s`
};

// clang-format off
constexpr Entry kTable[] = {
    {"all",    "1 = 1"},
    {"hasta",  "s.hasta = 1"},
    {"gebe",   "s.gebe = 1"},
    {"sagmal", "s.sagmal = 1"},
    {"kuru",   "s.kuru = 1"},
    {"tohum",  "s.tohum = 1"},
    {"fresh",  "s.fresh = 1"},
    {"open",   "s.\"open\" = 1"},
    {"besi",   "s.besi = 1"},
    {"inek",   "s.snf = 5"},
    {"duve",   "s.snf = 4"},
    {"tosun",  "s.snf = 3"},
    {"dana",   "s.snf = 2"},
    {"buzagi", "s.snf = 1"},
};
// clang-format on

struct Order {
    // Ties are settled by the animal id, which keeps the order of equal tags, names or dates the
    // same from one query to the next.
    const char* key;
    const char* sql; // after ORDER BY; %1 stands for the collation of the caller's language
};

// Ear tags and names sort in the alphabet of the caller's language (Database::collationOf), as the app's
// own sort does; dates are digits, by their bytes.
// clang-format off
constexpr Order kOrders[] = {
    {"kupe",         "a.kupe COLLATE %1 ASC, a.id ASC"},
    {"kupe_asc",     "a.kupe COLLATE %1 ASC, a.id ASC"},
    {"kupe_desc",    "a.kupe COLLATE %1 DESC, a.id ASC"},
    {"isim",         "a.name COLLATE %1 ASC, a.id ASC"},
    {"isim_asc",     "a.name COLLATE %1 ASC, a.id ASC"},
    {"isim_desc",    "a.name COLLATE %1 DESC, a.id ASC"},
    {"dogum",        "a.birth ASC, a.id ASC"},
    {"dogum_asc",    "a.birth ASC, a.id ASC"},
    {"dogum_desc",   "a.birth DESC, a.id ASC"},
    {"kayit",        "a.id ASC"},
    {"kayit_asc",    "a.id ASC"},
    {"kayit_desc",   "a.id DESC"},
    {"calving",      "s.calving ASC, a.id ASC"},
    {"calving_asc",  "s.calving ASC, a.id ASC"},
    {"calving_desc", "s.calving ASC, a.id ASC"},
    {"uyari",        "s.uyari ASC, a.id ASC"},
    {"uyari_asc",    "s.uyari ASC, a.id ASC"},
    {"uyari_desc",   "s.uyari ASC, a.id ASC"},
};
// clang-format on

const QString kLive = QStringLiteral("FROM animals a JOIN animal_state s ON s.animal_id = a.id "
                                     "WHERE a.farm_id = ? AND a.status = 'live'");

// An unknown or empty name selects all live animals instead of failing.
const char* conditionOf(QStringView name) {
    for (const Entry& entry : kTable) {
        if (name == QLatin1StringView(entry.name))
            return entry.condition;
    }
    return kTable[0].condition;
}

// A negative herd means no restriction, 0 means animals without a herd, and a positive number
// means that herd. Only the last adds a placeholder, and its value is appended in the same step so
// that text and values stay matched.
QString herdCondition(qint64 herd, QVariantList& values) {
    if (herd < 0)
        return {};
    if (herd == 0)
        return QStringLiteral(" AND a.herd_id IS NULL");
    values.append(herd);
    return QStringLiteral(" AND a.herd_id = ?");
}

} // namespace

const std::vector<std::string>& names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> result;
        for (const Entry& entry : kTable)
            result.emplace_back(entry.name);
        return result;
    }();
    return list;
}

// The caller must already have put the farm in `values`; the herd, if there is one, is appended
// behind it. The result starts at FROM, so the caller supplies the SELECT part.
QString from(QStringView name, qint64 herd, QVariantList& values) {
    const QString narrowed = herdCondition(herd, values);
    return kLive + QStringLiteral(" AND ") + QLatin1StringView(conditionOf(name)) + narrowed;
}

// An unknown key sorts by id. The language matters only for orders that contain %1; in the others
// there is nothing to replace.
QString orderBy(QStringView key, QStringView language) {
    for (const Order& order : kOrders) {
        if (key == QLatin1StringView(order.key))
            return QStringLiteral(" ORDER BY ") +
                   QString(QLatin1StringView(order.sql))
                       .replace(QLatin1StringView("%1"), Database::collationOf(language));
    }
    return QStringLiteral(" ORDER BY a.id ASC");
}

// Counts every category in one pass over the herd. Categories may overlap, so an animal that meets
// several conditions adds to each, and the numbers need not sum to "all".
std::map<std::string, qint64> counts(Database& db, qint64 farm, qint64 herd) {
    static const QString sums = []() -> QString {
        QStringList columns;
        // SUM over no rows is NULL, which COALESCE turns into 0 for an empty farm or herd. The row
        // for "gebe" becomes a column called n_gebe, the name read back below.
        for (const Entry& entry : kTable)
            columns.append(QStringLiteral("COALESCE(SUM(CASE WHEN ") + QString::fromLatin1(entry.condition) +
                           QStringLiteral(" THEN 1 ELSE 0 END), 0) AS n_") + QString::fromLatin1(entry.name));
        return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QLatin1Char(' ');
    }();
    // The summed columns hold no placeholders, so the farm is still the first value to bind.
    QVariantList values{farm};
    const QString sql = sums + kLive + herdCondition(herd, values);
    Rows rows = db.run(sql, values);
    std::map<std::string, qint64> result;
    const bool found = rows.next();
    for (const Entry& entry : kTable) {
        const std::string column = std::string("n_") + entry.name;
        result[entry.name] = found ? rows.value(column.c_str()).toLongLong() : 0;
    }
    return result;
}

} // namespace velbrook::service::selection
