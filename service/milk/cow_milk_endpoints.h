#pragma once

namespace velbrook::service {

class EndpointTable;

// "addcowmilk": one animal's milk of one day and milking time.
void registerCowMilkEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
