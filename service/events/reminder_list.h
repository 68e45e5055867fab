#pragma once

namespace velbrook::service {

struct Reply;
struct RequestContext;

// The farm's reminders of a span of days ("notiflist").
Reply notiflist(RequestContext& context);

} // namespace velbrook::service
