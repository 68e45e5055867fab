#pragma once

#include "milk_store.h"

#include <nlohmann/json.hpp>

namespace velbrook::service::records {

// TotalMilk: id, cows (int or null), birim, the amounts, mdate, period, prices and incomes (reals).
nlohmann::ordered_json totalMilk(const DairyMilking& milking);
// TotalPeridSum: milked, sagmal, unused, calves, rsold, wsold, rgelir, wgelir, perday, percow.
nlohmann::ordered_json totalPeridSum(const DairySums& sums);
// BireyPeridSum: milk, perday, percow, days (all reals).
nlohmann::ordered_json bireyPeridSum(const CowSums& sums);

} // namespace velbrook::service::records
