#pragma once

// Whole-dairy and per-cow milk records, their periods and sums.

#include "endpoint.h"
#include "milk_records.h"
#include "milk_requests.h"

namespace Endpoints {

inline constexpr Endpoint<AddCowMilkRequest, yesNo, Farm> addcowmilk{"addcowmilk"};
// A year of a large herd holds hundreds of thousands of records: read on a worker.
inline constexpr Endpoint<MilkDataRequest, record<BireyMilkResponse>, Farm, FarmIdFrom::Rule, DecodeOn::worker>
    bireymilk1{"bireymilk1"};
inline constexpr Endpoint<MilkDataRequest, record<BireyPeridSum>, Farm> bireymilkperiod{"bireymilkperiod"};
inline constexpr Endpoint<MilkDataRequest, record<TotalMilkResponse>, Farm> totalmilk1{"totalmilk1"};
inline constexpr Endpoint<MilkDataRequest, record<TotalPeridSum>, Farm> totalmilkperiod1{"totalmilkperiod1"};
// The record's id.
inline constexpr Endpoint<AddTotalMilkRequest, integer, Farm> addtotalmilk1{"addtotalmilk1"};
inline constexpr Endpoint<AddTotalMilkListRequest, yesNo, Farm> addtotalmilklist{"addtotalmilklist"};
inline constexpr Endpoint<DeleteMilkRequest, yesNoOrSuccess, Farm> deltotalmilk{"deltotalmilk"};
inline constexpr Endpoint<ManyMilkRequest, yesNoOrSuccess, Farm> addmanymilk{"addmanymilk"};
inline constexpr Endpoint<EditCowMilkRequest, yesNo, Farm> editcowmilk{"editcowmilk"};
inline constexpr Endpoint<DeleteMilkRequest, yesNoOrSuccess, Farm> delcowmilk{"delcowmilk"};

} // namespace Endpoints
