#pragma once

namespace velbrook::service {

class EndpointTable;

// The farm's event log: the events of a span of days ("eventlist"), the delete of one of them ("eventdel",
// the same write as an animal's own event delete), bulk entry ("eventcows", "eventaddbulk") and the farm's
// reminder list ("notiflist") with the farm's own reminder rules ("customnotiflist", "editcustomnotif",
// "delcustomnotif").
void registerEventLogEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
