/*
 * Binds the event log's request names to their handlers and answers the day-span listing itself.
 * The table states for each name who may call it, what body it takes, which right it needs and
 * which function runs, and registration hands all the rows over at once. The listing takes its two
 * days from the body, lets the store push rows one by one into a spooled list, and finishes that
 * list as the reply.
 */
#include "events_module.h"

#include "bulk_events.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "event_log_records.h"
#include "event_log_store.h"
#include "event_writes.h"
#include "farm_rules.h"
#include "refusal.h"
#include "reminder_list.h"
#include "request_context.h"
#include "request_fields.h"
#include "time_text.h"

namespace velbrook::service {

namespace {

// A year of a large farm is over a hundred thousand rows: written as text while they are read, into a file
// the answer is sent from.
Reply eventlist(RequestContext& context) {
    const QDate first = fields::date(context.body, "start");
    const QDate last = fields::date(context.body, "end");
    SpooledList list(context.db);
    // A span that ends before it starts runs no query but still gets a reply, finished with no
    // rows: start 2024-03-05 with end 2024-03-04 appends nothing, while equal days cover that one
    // day.
    if (first <= last)
        EventLogStore(context.db)
            .eachBetween(context.caller->farm, first, last,
                         [&list](const EventLogLine& row) { records::appendEventLogRow(list.next(), row); });
    return list.finish();
}

constexpr RightSet kAnyMember = RightSet::anyMember();
constexpr RightSet kHerdRead = RightSet::of(Right::hr);
constexpr RightSet kHerdWrite = RightSet::of(Right::hw);
constexpr RightSet kSettings = RightSet::of(Right::set);
// Among the rows below only "eventdel" takes this one; the others use kEmail.
constexpr Identity kNone = Identity::none();
constexpr Identity kEmail = Identity::emailKey();

// clang-format off
constexpr Endpoint kRows[] = {
    // name           access           body          scope        rights      identity handler
    {"eventlist",    Access::Session, Body::Object, Scope::Farm, kHerdRead,  kEmail,  eventlist, kReads},
    {"eventdel",     Access::Session, Body::Object, Scope::Farm, kHerdWrite, kNone,   delcowevt},
    {"eventcows",    Access::Session, Body::Object, Scope::Farm, kHerdRead,  kEmail,  eventcows, kReads},
    {"eventaddbulk", Access::Session, Body::Object, Scope::Farm, kHerdWrite, kEmail,  eventaddbulk},
    {"notiflist",    Access::Session, Body::Object, Scope::Farm, kAnyMember, kEmail,  notiflist, kReads},
    {"customnotiflist", Access::Session, Body::Object, Scope::Farm, kAnyMember, kEmail, customnotiflist, kQuickReads},
    {"editcustomnotif", Access::Session, Body::Object, Scope::Farm, kSettings,  kEmail, editcustomnotif},
    {"delcustomnotif",  Access::Session, Body::Object, Scope::Farm, kSettings,  kEmail, delcustomnotif},
};
// clang-format on

} // namespace

// The rows have static storage, so they stay valid for as long as a table may refer to them.
void registerEventLogEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
