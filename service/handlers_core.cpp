#include "handlers_core.h"

#include "endpoints.h"

namespace velbrook::service {

void registerCoreHandlers(Endpoints& endpoints) {
    endpoints.add("ping", {Endpoint::Access::Open, Endpoint::Body::Ignored,
                           [](RequestContext&) { return Reply::ok(true); }});
}

} // namespace velbrook::service
