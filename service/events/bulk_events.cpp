/*
 * Serves the two calls of bulk entry: one lists the animals to choose from, the other stores one
 * event for each chosen animal. The list is spooled row by row as JSON text. The write validates
 * the whole request first, then checks and inserts animal by animal in a single transaction, so
 * one refusal undoes the inserts before it.
 */
#include "bulk_events.h"

#include "animal_rules.h"
#include "bulk_event_store.h"
#include "database.h"
#include "derived_data.h"
#include "error_keys.h"
#include "event_log_records.h"
#include "event_rules.h"
#include "refusal.h"
#include "request_context.h"
#include "request_fields.h"

#include <limits>
#include <set>

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

constexpr char kNoAnimal[] = "EventBulk_hayvanerr";
constexpr std::size_t kMaxAnimals = 1000;

struct BulkAnimal {
    qint64 hid = 0;
    int deger = 0;
};

std::vector<BulkAnimal> animalsOf(const Json& body) {
    const auto cows = body.find("cows");
    if (cows == body.end() || !cows->is_array())
        throw Refusal(errors::kInvalid);
    if (cows->empty())
        throw Refusal(kNoAnimal);
    // Exactly 1000 animals still pass; 1001 are refused before any entry is read.
    if (cows->size() > kMaxAnimals)
        throw Refusal(errors::kInvalid);
    std::vector<BulkAnimal> animals;
    animals.reserve(cows->size());
    std::set<qint64> seen;
    for (const Json& cow : *cows) {
        if (!cow.is_object())
            throw Refusal(errors::kInvalid);
        const qint64 hid = fields::integer(cow, "hid");
        const qint64 deger = fields::integer(cow, "deger");
        // Checked while still 64 bits wide, because the cast below would change a value such as
        // 2147483648.
        if (deger < std::numeric_limits<int>::min() || deger > std::numeric_limits<int>::max())
            throw Refusal(errors::kInvalid);
        // A repeated animal refuses the whole call; otherwise it would get the same event twice.
        if (!seen.insert(hid).second)
            throw Refusal(errors::kInvalid);
        animals.push_back({hid, int(deger)});
    }
    return animals;
}

} // namespace

Reply eventcows(RequestContext& context) {
    const qint64 farm = context.caller->farm;
    // Runs ahead of the read scope, so the rows are read after the derived state has been brought
    // up to date.
    DerivedData(context.db).current(farm);
    Database::ReadScope reads(context.db);
    SpooledList list(context.db);
    BulkEventStore(context.db).eachLiveAnimal(farm, [&list](const BulkAnimalLine& row) {
        records::appendEventCow(list.next(), row);
    });
    return list.finish();
}

Reply eventaddbulk(RequestContext& context) {
    StoredEvent shared;
    shared.cat = fields::text(context.body, "cat");
    shared.date = fields::dateTime(context.body, "edate");
    shared.info = fields::textOrEmpty(context.body, "einfo");
    shared.note = fields::textOrEmpty(context.body, "not");
    const std::vector<BulkAnimal> animals = animalsOf(context.body);

    const qint64 farm = context.caller->farm;
    DerivedData derived(context.db);
    // Taken once, so that all animals of the call are checked against the same day.
    const QDate today = derived.current(farm);
    EventWriteStore store(context.db);
    // Opened before the first animal is looked up: no other writer can change an animal between
    // its check and its insert.
    Database::Transaction tx(context.db);
    std::vector<qint64> ids;
    ids.reserve(animals.size());
    for (const BulkAnimal& animal : animals) {
        EventSubject subject;
        try {
            subject = liveSubject(store, farm, animal.hid);
        } catch (const Refusal&) {
            // A deleted or disposed animal is as unknown to bulk entry as another farm's.
            throw Refusal(errors::kNotFound);
        }
        StoredEvent event = shared;
        event.animal = animal.hid;
        event.deger = animal.deger;
        checkEvent(store, farm, subject, event, today, EventEntry::Bulk);
        // Depends on the animal's breed, so it is worked out for each animal and not kept in
        // `shared`; categories other than TY store 0.
        event.deger2 = event.cat == u"TY" ? AnimalRules::gestationOf(subject.record.breed) : 0;
        store.insertEvent(farm, event);
        ids.push_back(animal.hid);
    }
    // Refreshed before the commit, so the events and the state derived from them are stored
    // together or not at all.
    derived.refreshAnimals(farm, ids);
    tx.commit();
    return Reply::ok(true);
}

} // namespace velbrook::service
