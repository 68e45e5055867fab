/*
 * Answers "ping" with true, needing no session and ignoring the request body.
 */
#include "handlers_core.h"

#include "endpoints.h"

namespace velbrook::service {

void registerCoreHandlers(Endpoints& endpoints) {
    endpoints.add("ping",
                  Endpoint::open([](RequestContext&) { return Reply::ok(true); }, Endpoint::Body::Ignored));
}

} // namespace velbrook::service
