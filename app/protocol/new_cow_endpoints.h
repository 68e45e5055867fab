#pragma once

// Adding animals, one or a batch, with the dams and breeds to choose from.

#include "account_requests.h"
#include "endpoint.h"
#include "new_cow_records.h"
#include "new_cow_requests.h"

namespace Endpoints {

// The new animal's id.
inline constexpr Endpoint<AddNewCowBinder, integer, Farm> addcow{"addcow"};
inline constexpr Endpoint<AddCowsListRequest, record<AddCowListResponse>, Farm> addcowlist{"addcowlist"};
inline constexpr Endpoint<BasicRequest, list<DamCow>, Farm> damlist1{"damlist1"};
inline constexpr Endpoint<BasicRequest, texts, Farm> breedlist{"breedlist"};

} // namespace Endpoints
