#include "feed_list.h"

#include "database.h"
#include "error_keys.h"

#include <cmath>

namespace velbrook::service {

namespace {

// Feed figures go out with three decimals at most, always as reals.
double feedNumber(const QVariant& value) {
    return std::round(value.toDouble() * 1000.0) / 1000.0;
}

} // namespace

Reply feedCatalogue(Database& db, const QString& lang) {
    // The language only ever reaches SQL as a bound value, and only one of the two known ones.
    if (lang != QLatin1StringView("tr") && lang != QLatin1StringView("en"))
        return Reply::refuse(errors::kInvalid);
    QSqlQuery query =
        db.run(QStringLiteral(
                   "SELECT f.id, n.name, f.grup, f.km, f.me, f.hp, f.ndf, f.ca, f.p, f.na, f.k, f.cl, f.s, "
                   "f.\"min\", f.\"max\", f.step, f.stok FROM feeds f JOIN feed_names n ON n.feed_id = f.id "
                   "AND n.lang = ? ORDER BY f.grup, f.id"),
               {lang});
    static const char* const numberKeys[] = {"km", "me", "hp", "ndf", "ca",  "p",    "na",
                                             "k",  "cl", "s",  "min", "max", "step", "stok"};
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    while (query.next()) {
        nlohmann::ordered_json feed = nlohmann::ordered_json::object();
        feed["id"] = query.value(0).toLongLong();
        feed["name"] = query.value(1).toString().toStdString();
        feed["grup"] = query.value(2).toString().toStdString();
        int column = 3;
        for (const char* key : numberKeys)
            feed[key] = feedNumber(query.value(column++));
        list.push_back(std::move(feed));
    }
    return Reply::ok(std::move(list));
}

} // namespace velbrook::service
