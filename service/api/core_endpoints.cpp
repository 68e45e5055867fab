/*
 * Supplies a fixed true reply as one endpoint table row, which the dispatcher runs without a
 * session check or body parsing.
 */
#include "core_endpoints.h"

#include "endpoint_table.h"

namespace velbrook::service {

namespace {

Reply ping(RequestContext&) {
    return Reply::ok(true);
}

constexpr Endpoint kRows[] = {
    {"ping", Access::Open, Body::Ignored, Scope::None, RightSet::anyMember(), Identity::none(), ping},
};

} // namespace

void registerCoreEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
