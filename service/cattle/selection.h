#pragma once

#include <QString>
#include <QStringView>
#include <QVariantList>
#include <map>
#include <string>
#include <vector>

namespace velbrook::service {

class Database;

// The list selections of live animals ("all", "gebe", "inek", …): one fixed table from a selection name to
// its condition on the derived state, used by the lists and by the counts, so a count is always the length
// of its list. Unknown names select every live animal.
namespace selection {

// The names of the table, "all" first.
const std::vector<std::string>& names();

// "FROM … WHERE …" of the live animals `a` of a farm (first bound value) with their state `s`, narrowed to
// selection `name` and, for `herd` 0 or above, to that group (0: no group; its id is appended to
// `values`). Select columns of `a` and `s` in front of it; order and page after it.
QString from(QStringView name, qint64 herd, QVariantList& values);

// "ORDER BY …" for a sort key of the cattle list: both spellings ("kupe", "kupe_asc"), the descending
// forms, and "kayit_asc" for any other key. Names sort in the alphabet of `language` ("tr", "en"). Ties
// break by id ascending.
QString orderBy(QStringView key, QStringView language);

// The size of every selection of the table at once, in one pass over the farm's live animals.
std::map<std::string, qint64> counts(Database& db, qint64 farm, qint64 herd = -1);

} // namespace selection

} // namespace velbrook::service
