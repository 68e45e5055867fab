/*
 * Answers the requests that add, edit and delete an animal's events and reminders, and the one
 * that lists its reminders. The event handlers read the request fields, bring derived data up to
 * date, then check and write inside one transaction, refreshing the animal's derived data before
 * the commit. Toggling and deleting a reminder skip the derived data and share one lookup that
 * also checks rights. A failed check leaves by a thrown Refusal, so the commit is reached after
 * the checks have passed.
 */
#include "event_writes.h"

#include "animal_rules.h"
#include "database.h"
#include "derived_data.h"
#include "detail_records.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "event_rules.h"
#include "event_write_store.h"
#include "request_context.h"
#include "request_fields.h"
#include "time_text.h"

#include <limits>

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

constexpr char kNoTitle[] = "AddListNotif_titleerr";
constexpr char kNoText[] = "AddListNotif_noteserr";

constexpr int kReminderWindowDays = 60;

// The range is tested before narrowing: 4294967297 would otherwise typically become 1 and pass as
// a valid value.
int intField(const Json& body, const char* key) {
    const qint64 value = fields::integer(body, key);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw Refusal(errors::kInvalid);
    return int(value);
}

// `latest` is read for its type only: state and reminders are always derived from all events.
Reply addcowevt(RequestContext& context) {
    const Json& sent = fields::object(context.body, "event");
    if (context.body.contains("latest"))
        fields::boolean(context.body, "latest");
    const qint64 id = fields::integer(sent, "id");
    StoredEvent event;
    event.animal = fields::integer(sent, "hid");
    event.cat = fields::text(sent, "cat");
    event.date = fields::dateTime(sent, "date");
    event.deger = intField(sent, "deger");
    event.info = fields::textOrEmpty(sent, "info");
    event.note = fields::textOrEmpty(sent, "not");
    // Absent and null both leave this empty, which the edit below must tell apart from a number
    // that was sent.
    std::optional<int> deger2;
    if (sent.contains("deger2") && !sent["deger2"].is_null())
        deger2 = intField(sent, "deger2");
    // 0 adds an event and a positive id edits one.
    if (id < 0)
        throw Refusal(errors::kInvalid);

    const qint64 farm = context.caller->farm;
    DerivedData derived(context.db);
    const QDate today = derived.current(farm);
    EventWriteStore store(context.db);
    Database::Transaction tx(context.db);
    // Read inside the transaction, so the status that is checked belongs to the same unit of work
    // as the write.
    const EventSubject subject = liveSubject(store, farm, event.animal);
    std::optional<StoredEvent> before;
    if (id > 0) {
        before = store.event(farm, id);
        // An event of another animal gets the same answer as one that doesn't exist.
        if (!before || before->animal != event.animal)
            throw Refusal(errors::kNotFound);
        // The category is fixed once stored, because updateEvent doesn't write it.
        if (before->cat != event.cat)
            throw Refusal(errors::kInvalid);
        event.id = id;
    }
    // 250 and 310 are both accepted. For other categories a sent deger2 is not range-checked here,
    // as it is replaced by 0 below.
    if (deger2 && event.cat == u"TY" && (*deger2 < 250 || *deger2 > 310))
        throw Refusal(errors::kInvalid);
    // event.id must be set by now, or an edited calving would count itself as too near. The check
    // may also zero deger, so it precedes the write.
    checkEvent(store, farm, subject, event, today);
    // For TY a sent value wins, then the stored one on an edit, then the breed's default for a new
    // event. Editing an event that holds 283 without sending deger2 keeps 283, even if the breed's
    // default differs.
    if (event.cat != u"TY")
        event.deger2 = 0;
    else if (deger2)
        event.deger2 = *deger2;
    else
        event.deger2 = before ? before->deger2 : AnimalRules::gestationOf(subject.record.breed);

    if (before)
        store.updateEvent(farm, event);
    else
        event.id = store.insertEvent(farm, event);
    // Runs after the write so that it sees the new event, and before the commit so that both are
    // committed together.
    derived.refreshAnimals(farm, {event.animal});
    tx.commit();
    return Reply::ok(event.id);
}

} // namespace

Reply delcowevt(RequestContext& context) {
    // eid is required, but null is treated like a missing field and refused as invalid. hid and
    // cat are optional cross-checks.
    const std::optional<qint64> eventId = context.body.contains("eid") && !context.body["eid"].is_null()
                                              ? std::optional<qint64>(fields::integer(context.body, "eid"))
                                              : std::nullopt;
    if (!eventId)
        throw Refusal(errors::kInvalid);
    const std::optional<qint64> animal = context.body.contains("hid") && !context.body["hid"].is_null()
                                             ? std::optional<qint64>(fields::integer(context.body, "hid"))
                                             : std::nullopt;
    const std::optional<QString> cat = fields::optionalText(context.body, "cat");
    if (context.body.contains("latest") && !context.body["latest"].is_null())
        fields::boolean(context.body, "latest");

    const qint64 farm = context.caller->farm;
    DerivedData derived(context.db);
    derived.current(farm);
    EventWriteStore store(context.db);
    Database::Transaction tx(context.db);
    const std::optional<StoredEvent> event = store.event(farm, *eventId);
    // A sent hid or cat that disagrees with the stored event means the client's picture is stale
    // or mistaken, so nothing is deleted.
    if (!event || (animal && *animal != event->animal) || (cat && *cat != event->cat))
        throw Refusal(errors::kNotFound);
    // Called for its refusals alone. It takes the animal from the stored event, since hid may not
    // have been sent.
    liveSubject(store, farm, event->animal);
    store.deleteEvent(farm, event->id);
    derived.refreshAnimals(farm, {event->animal});
    tx.commit();
    return Reply::ok(true);
}

namespace {

// Lists reminders overlapping the 60 days before and after today. On 2024-03-01 that is 2024-01-01
// to 2024-04-30, and a reminder that began earlier but ends inside the span is included. Derived
// data is brought up to date before the read scope opens.
Reply cownotifs(RequestContext& context) {
    const qint64 animal = fields::integer(context.body, "hid");
    const qint64 farm = context.caller->farm;
    const QDate today = DerivedData(context.db).current(farm);
    Database::ReadScope reads(context.db);
    DetailStore store(context.db);
    if (!store.liveAnimal(farm, animal))
        throw Refusal(errors::kNotFound);
    Json list = Json::array();
    for (const AnimalReminder& reminder : store.reminders(farm, animal, today.addDays(-kReminderWindowDays),
                                                          today.addDays(kReminderWindowDays)))
        list.push_back(records::cowNotif(reminder));
    return Reply::ok(std::move(list));
}

// A farm task needs membership only; a reminder of an animal needs the right to change the herd.
Reply addnotif(RequestContext& context) {
    const qint64 animal = fields::integer(context.body, "hid");
    const QString title = fields::trimmedText(context.body, "title");
    const QString text = fields::trimmedText(context.body, "text");
    const QDate day = fields::date(context.body, "date");
    const QString user = fields::optionalText(context.body, "user").value_or(QStringLiteral("all"));
    if (animal < 0)
        throw Refusal(errors::kNotFound);
    // The endpoint admits any member, so the stricter right is demanded here, once hid shows that
    // an animal is meant.
    if (animal > 0)
        context.require(Right::hw);
    if (title.isEmpty())
        throw Refusal(kNoTitle);
    if (text.isEmpty())
        throw Refusal(kNoText);
    const qint64 farm = context.caller->farm;
    DerivedData derived(context.db);
    const QDate today = derived.current(farm);
    // Both limits are included: 1 January 2000 and the day exactly two years from today are
    // accepted.
    if (day < QDate(2000, 1, 1) || day > today.addYears(2))
        throw Refusal(errors::kDate);
    EventWriteStore store(context.db);
    Database::Transaction tx(context.db);
    // A farm task has no animal to look up.
    if (animal > 0)
        liveSubject(store, farm, animal);
    const qint64 id = store.insertReminder(farm, animal, dateText(day), title, text, user);
    tx.commit();
    return Reply::ok(id);
}

// Shared by toggle and delete. The right can be checked only after the lookup, because the request
// carries just the reminder's id and the stored row tells whether it concerns an animal.
StoredReminder visibleReminder(RequestContext& context, EventWriteStore& store, qint64 farm) {
    const qint64 id = fields::integer(context.body, "nid");
    std::optional<StoredReminder> reminder = store.visibleReminder(farm, id);
    if (!reminder)
        throw Refusal(errors::kNotFound);
    if (reminder->animal != 0)
        context.require(Right::hw);
    return *reminder;
}

Reply notiftoggle(RequestContext& context) {
    const qint64 done = fields::integer(context.body, "done");
    const qint64 farm = context.caller->farm;
    EventWriteStore store(context.db);
    Database::Transaction tx(context.db);
    const StoredReminder reminder = visibleReminder(context, store, farm);
    // Tested as 64 bits before the cast to int. Coming after the lookup, it lets an unknown
    // reminder answer not found even when `done` is wrong too.
    if (done != 0 && done != 1)
        throw Refusal(errors::kInvalid);
    store.setDoneByUser(farm, reminder.id, int(done));
    tx.commit();
    return Reply::ok(true);
}

// Tasks and manual reminders go; derived and rule reminders stay dismissed, so they are not derived again.
Reply notifdelete(RequestContext& context) {
    const qint64 farm = context.caller->farm;
    EventWriteStore store(context.db);
    Database::Transaction tx(context.db);
    const StoredReminder reminder = visibleReminder(context, store, farm);
    if (reminder.kind == u"task" || reminder.kind == u"manual")
        store.deleteReminder(farm, reminder.id);
    else
        store.dismissReminder(farm, reminder.id);
    tx.commit();
    return Reply::ok(true);
}

constexpr RightSet kHerdRead = RightSet::of(Right::hr);
constexpr RightSet kHerdWrite = RightSet::of(Right::hw);
// Used where a farm task may be touched without herd rights; those handlers ask for Right::hw
// themselves when an animal is involved.
constexpr RightSet kMember = RightSet::anyMember();
constexpr Identity kNone = Identity::none();
constexpr Identity kEmail = Identity::emailKey();

// clang-format off
constexpr Endpoint kRows[] = {
    // name          access           body          scope        rights      identity handler
    {"addcowevt",   Access::Session, Body::Object, Scope::Farm, kHerdWrite, kEmail,  addcowevt},
    {"delcowevt",   Access::Session, Body::Object, Scope::Farm, kHerdWrite, kNone,   delcowevt},
    {"cownotifs",   Access::Session, Body::Object, Scope::Farm, kHerdRead,  kNone,   cownotifs, kQuickReads},
    {"addnotif",    Access::Session, Body::Object, Scope::Farm, kMember,    kNone,   addnotif},
    {"notiftoggle", Access::Session, Body::Object, Scope::Farm, kMember,    kNone,   notiftoggle},
    {"notifdelete", Access::Session, Body::Object, Scope::Farm, kMember,    kNone,   notifdelete},
};
// clang-format on

} // namespace

void registerEventWriteEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
