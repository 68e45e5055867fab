#pragma once

// The cattle list, page by page.

#include "cow_list_records.h"
#include "cow_list_requests.h"
#include "endpoint.h"

namespace Endpoints {

inline constexpr Endpoint<CowListRequest, record<CowListResponse>, Farm> cowlist1{"cowlist1"};

} // namespace Endpoints
