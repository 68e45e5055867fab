#pragma once

namespace velbrook::service {

class EndpointTable;

// "ping": the health check, open to anyone, its body not even read.
void registerCoreEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
