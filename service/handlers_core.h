#pragma once

namespace velbrook::service {

class Endpoints;

// Endpoints that belong to no farm: the health check.
void registerCoreHandlers(Endpoints& endpoints);

} // namespace velbrook::service
