#pragma once

#include "sire_store.h"

#include <nlohmann/json.hpp>

namespace velbrook::service::records {

// SireBull: id, eartag, name, birth, breed, notes, images, source (0 catalogue, 1 herd).
nlohmann::ordered_json sireBull(const SireRecord& sire, int source);
// TohumEvent: id, hid, kupe, name, image, tdate, notes.
nlohmann::ordered_json tohumEvent(const InseminationRow& row);

} // namespace velbrook::service::records
