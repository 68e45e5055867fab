#pragma once

#include <QtGlobal>
#include <nlohmann/json.hpp>

namespace velbrook::service {

class Database;
class EndpointTable;

// "addcow", "editcow", "addelete" and "addisposed".
void registerRegistryWriteEndpoints(EndpointTable& endpoints);

// The ration the animal is on, or null.
nlohmann::ordered_json animalRationJson(Database& db, qint64 farm, qint64 animal);

} // namespace velbrook::service
