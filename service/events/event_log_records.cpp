#include "event_log_records.h"

#include "event_log_store.h"

namespace velbrook::service::records {

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

nlohmann::ordered_json eventLogRow(const EventLogRow& row) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    item["id"] = row.id;
    item["hid"] = row.animal;
    item["cat"] = utf8(row.cat);
    item["date"] = utf8(row.date);
    item["deger"] = row.deger;
    item["info"] = utf8(row.info);
    item["not"] = utf8(row.note);
    item["kupe"] = utf8(row.kupe);
    item["name"] = utf8(row.name);
    return item;
}

} // namespace velbrook::service::records
