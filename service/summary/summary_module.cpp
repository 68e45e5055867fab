/*
 * Answers the dashboard's read requests with JSON built from the herd, milk and finance stores.
 * kRows ties each request name to its handler and to the rights asked of the caller, and
 * registerSummaryEndpoints hands that table over. A handler first takes the farm's day from
 * DerivedData, then queries the stores and shapes the results with the records functions. summary
 * also decides part by part from the caller's rights what to fill in, and shares its month,
 * finance and reminder helpers with the narrower requests.
 */
#include "summary_module.h"

#include "archive_store.h"
#include "cattle_records.h"
#include "cattle_store.h"
#include "database.h"
#include "derived_data.h"
#include "endpoint_table.h"
#include "finance_module.h"
#include "herd_records.h"
#include "milk_store.h"
#include "request_context.h"
#include "selection.h"
#include "sires_module.h"
#include "summary_records.h"
#include "time_text.h"

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;


// Both ends belong to the period: last is its final day, not the day after.
struct Period {
    QDate first;
    QDate last;
};

// Steps to the next month's first day and one back, so month lengths and leap years need no table:
// 2024-02-15 gives 2024-02-01, then 2024-03-01, then 2024-02-29.
Period monthOf(QDate today) {
    const QDate first(today.year(), today.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

// Qt numbers Monday 1 to Sunday 7. Sunday 2025-05-04 moves by 1 - 7 = -6 days to Monday
// 2025-04-28, and the week ends on 2025-05-04 again.
Period weekOf(QDate today) {
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    return {monday, monday.addDays(6)};
}

// Covers the whole calendar month, days after today included. It tests no right itself, so the
// callers must have settled Right::fr.
Json financePart(Database& db, qint64 farm, QDate today) {
    const Period month = monthOf(today);
    return records::finSum(FinanceStore(db).sumsBetween(farm, month.first, month.last));
}

// Farm tasks for every member; the animals' reminders only with the herd right.
Json notifPart(Database& db, const Caller& caller, QDate today) {
    const Period week = weekOf(today);
    return records::notifSum(
        CattleStore(db).openReminders(caller.farm, today, week.first, week.last, caller.holds(Right::hr)));
}

// Every figure in one read snapshot, each part by the caller's own rights (never the request's `yetki`).
Reply summary(RequestContext& context) {
    const Caller& caller = *context.caller;
    const qint64 farm = caller.farm;
    DerivedData derived(context.db);
    // Read once, so the month, week and year ranges below rest on the same day even if midnight
    // passes meanwhile.
    const QDate today = derived.current(farm);
    const QDateTime now = derived.farmNow(farm);
    Database::ReadScope reads(context.db);
    CattleStore cattle(context.db);
    const bool herdRight = caller.holds(Right::hr);

    Json data = Json::object();
    Json groups = Json::array();
    // Without the herd right these stay 0 and are sent as 0, while "numbers" and "durums" become
    // null.
    qint64 all = 0, deleted = 0, disposed = 0, sires = 0, events = 0;
    if (herdRight) {
        const std::map<std::string, qint64> counts = selection::counts(context.db, farm);
        data["numbers"] = records::numbers(counts);
        data["durums"] = records::durums(counts);
        for (const GroupCount& group : cattle.groupCounts(farm))
            groups.push_back(records::herdItem(group.id, group.name, group.color, group.count));
        // at() throws when the key is absent, so the selection counts must contain "all" even for
        // an empty herd.
        all = counts.at("all");
        // The bound is passed as text, which works because these texts sort in time order. A
        // window of 3600 seconds at 10:00:00 would give 09:00:00 of the same day.
        deleted = cattle.restorableDeleted(farm, dateTimeText(now.addSecs(-kRestorableSeconds)));
        disposed = cattle.disposedBetween(farm, QDate(today.year(), 1, 1), QDate(today.year(), 12, 31));
        sires = SireStore(context.db).count(farm);
        const Period month = monthOf(today);
        events = cattle.eventsBetween(farm, month.first, month.last);
    } else {
        data["numbers"] = nullptr;
        data["durums"] = nullptr;
    }
    // An empty array, not null, when the herd right is missing.
    data["herd"] = std::move(groups);
    data["notif"] = notifPart(context.db, caller, today);
    data["fin"] = caller.holds(Right::fr) ? financePart(context.db, farm, today) : Json(nullptr);
    if (caller.holds(Right::mr)) {
        const Period month = monthOf(today);
        // The days in milk come from the herd's records, so a caller with the milk right alone
        // gets 0 there but still the month's milk.
        data["milk"] = records::milkSum(herdRight ? cattle.meanDaysInMilk(farm, today) : 0,
                                        MilkStore(context.db).milkedBetween(farm, month.first, month.last));
    } else {
        data["milk"] = nullptr;
    }
    data["allcows"] = all;
    data["deleted"] = deleted;
    data["disposed"] = disposed;
    data["sire"] = sires;
    data["events"] = events;
    return Reply::ok(std::move(data));
}

// Tests no right here: the kFinanceRead entry in its row is what guards it.
Reply summaryfin(RequestContext& context) {
    const qint64 farm = context.caller->farm;
    return Reply::ok(financePart(context.db, farm, DerivedData(context.db).farmToday(farm)));
}

Reply summarynotif(RequestContext& context) {
    const QDate today = DerivedData(context.db).current(context.caller->farm);
    Database::ReadScope reads(context.db);
    return Reply::ok(notifPart(context.db, *context.caller, today));
}

// The day that current returns is not needed here. A farm without milking cows gets an empty
// array.
Reply sagmallist(RequestContext& context) {
    const qint64 farm = context.caller->farm;
    DerivedData(context.db).current(farm);
    Database::ReadScope reads(context.db);
    Json list = Json::array();
    for (const MilkingCow& cow : CattleStore(context.db).milkingCows(farm))
        list.push_back(records::milkingCow(cow));
    return Reply::ok(std::move(list));
}

constexpr RightSet kAnyMember = RightSet::anyMember();
constexpr RightSet kFinanceRead = RightSet::of(Right::fr);
// One of the three rights is enough to list the milking cows.
constexpr RightSet kMilkingCows = RightSet::anyOf({Right::hr, Right::hmw, Right::mw});
constexpr Identity kEmail = Identity::emailKey();

// clang-format off
constexpr Endpoint kRows[] = {
    // name           access           body          scope        rights        identity handler
    {"summary",      Access::Session, Body::Object, Scope::Farm, kAnyMember,   kEmail,  summary, kReads},
    {"summaryfin",   Access::Session, Body::Object, Scope::Farm, kFinanceRead, kEmail,  summaryfin, kReads},
    {"summarynotif", Access::Session, Body::Object, Scope::Farm, kAnyMember,   kEmail,  summarynotif, kReads},
    {"sagmallist",   Access::Session, Body::Object, Scope::Farm, kMilkingCows, kEmail,  sagmallist, kReads},
};
// clang-format on

} // namespace

// kRows has static storage, so references to its rows stay valid for the whole run.
void registerSummaryEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
