#pragma once

// The herd family's endpoints: the farm's herd groups and their members, and the milking cows.

#include "account_requests.h"
#include "endpoint.h"
#include "herd_records.h"
#include "herd_requests.h"
#include "milk_records.h"

namespace Endpoints {

// The group's id: a new one for a group added, the same for a group changed.
inline constexpr Endpoint<AddHerdRequest, integer, Farm> addherd{"addherd"};
inline constexpr Endpoint<AnyHerdRequest, text, Farm> delherd{"delherd"};
inline constexpr Endpoint<AnyHerdRequest, list<HerdCow>, Farm> herdcows{"herdcows"};
inline constexpr Endpoint<BasicRequest, list<SagmalCow>, Farm> sagmallist{"sagmallist"};
inline constexpr Endpoint<EditCowHerd, text, Farm> updcowherd{"updcowherd"};

} // namespace Endpoints
