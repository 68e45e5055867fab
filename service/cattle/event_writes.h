#pragma once

namespace velbrook::service {

class EndpointTable;

// The writes of one animal's events and reminders ("addcowevt", "delcowevt", "addnotif", "notiftoggle",
// "notifdelete") and the reminder read that follows them ("cownotifs").
void registerEventWriteEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
