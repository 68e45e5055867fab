#include "event_log_records.h"

#include "bulk_event_store.h"
#include "event_log_store.h"
#include "reminder_list_store.h"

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

nlohmann::ordered_json eventCow(const BulkAnimalRow& row) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    item["id"] = row.id;
    item["hid"] = row.id;
    item["kupe"] = utf8(row.kupe);
    item["gender"] = row.gender;
    item["name"] = utf8(row.name);
    item["snf"] = row.snf;
    item["gebe"] = row.gebe;
    item["sagmal"] = row.sagmal;
    item["kuru"] = row.kuru;
    item["tohum"] = row.tohum;
    item["fresh"] = row.fresh;
    item["open"] = row.open == 1 ? 0 : 1;
    item["besi"] = row.besi;
    return item;
}

nlohmann::ordered_json reminderListRow(const ReminderListRow& row) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    item["id"] = row.id;
    item["hid"] = row.animal;
    item["kupe"] = utf8(row.kupe);
    item["name"] = utf8(row.name);
    item["eid"] = row.eid;
    item["ecat"] = utf8(row.ecat);
    item["edate"] = utf8(row.edate);
    item["title"] = utf8(row.title);
    item["text"] = utf8(row.text);
    item["start"] = utf8(row.start);
    item["end"] = utf8(row.end);
    item["done"] = row.done;
    item["cusid"] = row.rule;
    if (row.photo.isEmpty())
        item["image"] = nullptr;
    else
        item["image"] = {{"img", utf8(row.photo)}, {"exist", row.photoExists}};
    return item;
}

} // namespace velbrook::service::records
