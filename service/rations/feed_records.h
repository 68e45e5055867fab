#pragma once

#include "feed_store.h"

#include <nlohmann/json.hpp>

namespace velbrook::service::records {

// YemItem: id, name, grup, then the 14 figures, always reals with at most three decimals.
nlohmann::ordered_json feed(const Feed& feed);

} // namespace velbrook::service::records
