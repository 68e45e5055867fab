#pragma once

// Saved rations, feed stock and the feed catalogue.

#include "account_requests.h"
#include "endpoint.h"
#include "ration_records.h"

namespace Endpoints {

inline constexpr Endpoint<BasicRequest, list<SavedRasyon>, Farm> raslist{"raslist"};
inline constexpr Endpoint<BasicRequest, record<StokListModel>, Farm> stoklist{"stoklist"};
// GET with the language code ("tr", "en") as the last segment.
inline constexpr GetEndpoint<list<YemItem>> feedlist{"feedlist/"};

} // namespace Endpoints
