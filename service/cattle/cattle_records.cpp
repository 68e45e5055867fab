#include "cattle_records.h"

namespace velbrook::service::records {

nlohmann::ordered_json herdCow(const HerdCowRow& cow) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    item["id"] = cow.id;
    item["kupe"] = cow.kupe.toStdString();
    item["name"] = cow.name.toStdString();
    item["birth"] = cow.birth.toStdString();
    item["gender"] = cow.gender;
    item["snf"] = cow.snf;
    item["herd"] = cow.herd;
    item["img"] = ""; // photos of animals come with the uploads
    return item;
}

nlohmann::ordered_json milkingCow(const MilkingCow& cow) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    item["hid"] = cow.id;
    item["kupe"] = cow.kupe.toStdString();
    item["name"] = cow.name.toStdString();
    return item;
}

} // namespace velbrook::service::records
