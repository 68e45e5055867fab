#pragma once

#include "cattle_store.h"

#include <nlohmann/json.hpp>

namespace velbrook::service::records {

// HerdCow: id, kupe, name, birth, gender, snf, herd (0 for none), img ("" for none).
nlohmann::ordered_json herdCow(const HerdCowRow& cow);
// SagmalCow: hid, kupe, name.
nlohmann::ordered_json milkingCow(const MilkingCow& cow);

} // namespace velbrook::service::records
