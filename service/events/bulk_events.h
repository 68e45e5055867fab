#pragma once

#include "envelope.h"

namespace velbrook::service {

struct RequestContext;

// The animals bulk entry offers, with their state flags ("eventcows").
Reply eventcows(RequestContext& context);
// One event for many animals, all or nothing ("eventaddbulk").
Reply eventaddbulk(RequestContext& context);

} // namespace velbrook::service
