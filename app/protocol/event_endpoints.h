#pragma once

// An animal's events, entered on its card or from a reminder.

#include "endpoint.h"
#include "event_requests.h"

namespace Endpoints {

// The event's id.
inline constexpr Endpoint<AddEventRequest, integer, Farm> addcowevt{"addcowevt"};
inline constexpr Endpoint<DelEventRequest, yesNo, Farm> delcowevt{"delcowevt"};

} // namespace Endpoints
