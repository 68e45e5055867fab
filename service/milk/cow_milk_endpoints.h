#pragma once

namespace velbrook::service {

class EndpointTable;

// Per-cow milk: one animal's milk of one day and milking time, its lists and sums, edits and deletes.
void registerCowMilkEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
