/*
 * Turns one herd group's values into an ordered JSON object, whose keys come out in the order set
 * here.
 */
#include "herd_records.h"

namespace velbrook::service::records {

nlohmann::ordered_json herdItem(qint64 id, const QString& name, int color, qint64 count) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    item["id"] = id;
    item["name"] = name.toStdString();
    item["color"] = color;
    item["count"] = count;
    return item;
}

} // namespace velbrook::service::records
