#pragma once

#include "cattle_store.h"
#include "finance_module.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace velbrook::service::records {

// FinSum: gelir, alacak, gider, borc, kar, from whole hundredths.
nlohmann::ordered_json finSum(const FinanceSums& sums);
// NotifSum: day, week.
nlohmann::ordered_json notifSum(const ReminderCounts& counts);
// MilkSum: dim, sut.
nlohmann::ordered_json milkSum(qint64 dim, double sut);
// The "numbers" and "durums" parts from the selection counts.
nlohmann::ordered_json numbers(const std::map<std::string, qint64>& counts);
nlohmann::ordered_json durums(const std::map<std::string, qint64>& counts);

} // namespace velbrook::service::records
