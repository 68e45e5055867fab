#pragma once

namespace velbrook::service {

class EndpointTable;

// The dashboard: "summary", "summaryfin", "summarynotif" and "sagmallist".
void registerSummaryEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
