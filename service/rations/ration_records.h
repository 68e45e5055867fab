#pragma once

#include "ration_store.h"

#include <nlohmann/json.hpp>

namespace velbrook::service::records {

// SavedRasyon: id, name, cost, type, anyonik, rasfor (or null), items [{id, mik}], values (or null), count.
nlohmann::ordered_json savedRation(const Ration& ration);
// StokListModel: {"stoklist": [{id, stok}]}.
nlohmann::ordered_json stockList(const std::vector<StockRow>& rows);

} // namespace velbrook::service::records
