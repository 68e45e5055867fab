#pragma once

// The summary family's endpoints: the dashboard figures, wholly or in part.

#include "account_requests.h"
#include "endpoint.h"
#include "summary_records.h"
#include "summary_requests.h"

namespace Endpoints {

// Sent with the farm the dashboard loaded its figures for, not the one of the rule at call time.
inline constexpr Endpoint<SummaryRequest, record<SummaryData>, Farm, FarmIdFrom::DashboardFarm> summary{"summary"};
inline constexpr Endpoint<BasicRequest, record<FinSum>, Farm, FarmIdFrom::DashboardFarm> summaryfin{"summaryfin"};
inline constexpr Endpoint<SummaryRequest, record<NotifSum>, Farm, FarmIdFrom::DashboardFarm> summarynotif{"summarynotif"};

} // namespace Endpoints
