#pragma once

#include "envelope.h"

namespace velbrook::service {

class EndpointTable;
struct RequestContext;

// Deletes one event of a live animal ({sid, hid, eid, cat, latest}); the event log serves it under its own
// name as well.
Reply delcowevt(RequestContext& context);

// The writes of one animal's events and reminders ("addcowevt", "delcowevt", "addnotif", "notiftoggle",
// "notifdelete") and the reminder read that follows them ("cownotifs").
void registerEventWriteEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
