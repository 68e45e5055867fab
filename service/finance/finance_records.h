#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <vector>

namespace velbrook::service {

struct FinRow;

namespace records {

// Hundredths as the wire's number of currency units.
double moneyOf(qint64 cents);
// A FinItem: id, type, tutar, cat, notes, gdate, pdate, method, paid.
nlohmann::ordered_json finItem(const FinRow& row);
// A FinResponse: list, gelir, gider.
nlohmann::ordered_json finResponse(const std::vector<FinRow>& rows, qint64 gelir, qint64 gider);
// A FinCatResponse: gelir, gider.
nlohmann::ordered_json finCategories(const std::vector<QString>& gelir, const std::vector<QString>& gider);

} // namespace records

} // namespace velbrook::service
