#pragma once

namespace velbrook::service {

class EndpointTable;

// The deleted and disposed archives: "dellist", "undodelcow", "dislist", "discowevents", "disdelete" and
// "disback".
void registerArchiveEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
