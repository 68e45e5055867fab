#pragma once

// Reminders: of one animal, of the farm, and the reminder page's range.

#include "endpoint.h"
#include "reminder_records.h"
#include "reminder_requests.h"

namespace Endpoints {

// The reminder's id.
inline constexpr Endpoint<NewNotifRequest, integer, Farm> addnotif{"addnotif"};
inline constexpr Endpoint<ToggleNotifRequest, yesNo, Farm> notiftoggle{"notiftoggle"};
inline constexpr Endpoint<DelNotifRequest, yesNo, Farm> notifdelete{"notifdelete"};
inline constexpr Endpoint<NotifListRequest, list<ListNotif>, Farm> notiflist{"notiflist"};

} // namespace Endpoints
