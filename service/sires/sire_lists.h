#pragma once

namespace velbrook::service {

class EndpointTable;

// The sires a farm can name ("sirelist", "bulllist") and what the farm did with one of them ("siretohum",
// "sirecalf").
void registerSireListEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
