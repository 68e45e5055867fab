#pragma once

namespace velbrook::service {

struct Reply;
struct RequestContext;

// The farm's own reminder rules: the list ("customnotiflist"), a save ("editcustomnotif") and a delete
// ("delcustomnotif"); a write derives the farm's reminders again in its transaction.
Reply customnotiflist(RequestContext& context);
Reply editcustomnotif(RequestContext& context);
Reply delcustomnotif(RequestContext& context);

} // namespace velbrook::service
