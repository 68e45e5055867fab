/*
 * Turns sire and insemination records into the JSON the endpoints answer, with members kept in the
 * order they are set.
 */
#include "sire_records.h"

namespace velbrook::service::records {

using Json = nlohmann::ordered_json;

// A record does not tell which list it came from, so the caller passes `source`; catalogue and
// herd ids come from different tables and may coincide.
Json sireBull(const SireRecord& sire, int source) {
    Json item = Json::object();
    item["id"] = sire.id;
    item["eartag"] = sire.eartag.toStdString();
    item["name"] = sire.name.toStdString();
    item["birth"] = sire.birth.toStdString();
    item["breed"] = sire.breed.toStdString();
    item["notes"] = sire.notes.toStdString();
    Json images = Json::array();
    for (const QString& file : sire.images)
        images.push_back(file.toStdString());
    item["images"] = std::move(images);
    item["source"] = source;
    return item;
}

// `id` is the event's and `hid` the animal's.
Json tohumEvent(const InseminationRow& row) {
    Json item = Json::object();
    item["id"] = row.id;
    item["hid"] = row.animal;
    item["kupe"] = row.kupe.toStdString();
    item["name"] = row.name.toStdString();
    item["image"] = row.photo.toStdString();
    item["tdate"] = row.date.toStdString();
    item["notes"] = row.note.toStdString();
    return item;
}

} // namespace velbrook::service::records
