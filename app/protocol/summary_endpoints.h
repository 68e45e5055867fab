#pragma once

// The summary family's endpoints: the dashboard figures, wholly or in part.

#include "account_requests.h"
#include "endpoint.h"
#include "summary_records.h"
#include "summary_requests.h"

namespace Endpoints {

inline constexpr Endpoint<SummaryRequest, record<SummaryData>, Farm> summary{"summary"};
inline constexpr Endpoint<BasicRequest, record<FinSum>, Farm> summaryfin{"summaryfin"};
inline constexpr Endpoint<SummaryRequest, record<NotifSum>, Farm> summarynotif{"summarynotif"};

} // namespace Endpoints
