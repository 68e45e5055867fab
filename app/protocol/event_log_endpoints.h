#pragma once

// The farm's event log and the bulk entry of one event for many animals.

#include "account_requests.h"
#include "endpoint.h"
#include "event_log_records.h"
#include "event_log_requests.h"
#include "event_requests.h"

namespace Endpoints {

// A year of a large herd's events: read on a worker, into rows held compactly.
inline constexpr Endpoint<EventListRequest, &EventLogRows::fromJson, Farm, FarmIdFrom::Rule, DecodeOn::worker>
    eventlist{"eventlist"};
inline constexpr Endpoint<DelEventRequest, yesNoOrSuccess, Farm> eventdel{"eventdel"};
inline constexpr Endpoint<BasicRequest, list<EventCow>, Farm> eventcows{"eventcows"};
inline constexpr Endpoint<BulkEventRequest, yesNoOrSuccess, Farm> eventaddbulk{"eventaddbulk"};

} // namespace Endpoints
