/*
 * Answers the four read requests behind one animal's detail pane and adds them to the endpoint
 * table. A handler takes an id or a tag from the body and the farm from the caller, so the client
 * never names the farm. It then opens a read scope, queries DetailStore and has the records
 * functions shape the rows as JSON. Handlers that read derived rows call DerivedData::current()
 * before the read scope opens, because that call may derive the farm again in its own transaction.
 */
#include "detail_endpoints.h"

#include "animal_rules.h"
#include "data_dir.h"
#include "database.h"
#include "derived_data.h"
#include "detail_records.h"
#include "detail_store.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "registry_writes.h"
#include "request_context.h"
#include "request_fields.h"
#include "run_settings.h"

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

// Reminders this many days around today belong to the animal's card.
constexpr int kReminderWindowDays = 60;

// Turns a missing row into a not-found refusal. An unknown id, another farm's animal and a
// disposed animal all end the same way, so handlers past this call can count on a live record.
AnimalRecord requireLive(DetailStore& store, qint64 farm, qint64 animal) {
    std::optional<AnimalRecord> record = store.liveAnimal(farm, animal);
    if (!record)
        throw Refusal(errors::kNotFound);
    return *record;
}

Reply cowdetails(RequestContext& context) {
    const qint64 animal = fields::integer(context.body, "hid");
    const qint64 farm = context.caller->farm;
    // The reminders read below are derived rows, so they are brought up to date first. The day
    // returned also centres the reminder window.
    const QDate today = DerivedData(context.db).current(farm);
    Database::ReadScope reads(context.db);
    DetailStore store(context.db);
    const AnimalRecord record = requireLive(store, farm, animal);

    Json images = Json::array();
    const DataDir files(context.settings.dataDir);
    // The loop takes a copy because the store fills in only the database columns; whether the file
    // is on disk is looked up here. A photo row without its file is still sent, with that result
    // in "exist".
    for (AnimalPhoto photo : store.photos(farm, animal)) {
        photo.exists = files.cowPhotoExists(farm, photo.file);
        images.push_back(records::cowImage(photo));
    }
    Json events = Json::array();
    // The store returns events oldest first, and walking them backwards puts the newest on top,
    // with the higher id first within a day.
    const std::vector<StoredEvent> stored = store.events(farm, animal);
    for (auto it = stored.rbegin(); it != stored.rend(); ++it)
        events.push_back(records::cowEvent(*it));
    Json notifs = Json::array();
    // With today as day 100 the window runs from day 40 to day 160, and a reminder that only
    // partly overlaps it is included.
    for (const AnimalReminder& reminder : store.reminders(farm, animal, today.addDays(-kReminderWindowDays),
                                                          today.addDays(kReminderWindowDays)))
        notifs.push_back(records::cowNotif(reminder));

    Json data = Json::object();
    data["detay"] = records::cowDetay(record, AnimalRules::gestationOf(record.breed));
    data["images"] = std::move(images);
    data["events"] = std::move(events);
    data["rasyon"] = animalRationJson(context.db, farm, animal);
    data["icons"] = Json::array();
    data["notifs"] = std::move(notifs);
    data["calves"] = Json::array();
    data["milk"] = Json::array();
    return Reply::ok(std::move(data));
}

// Works from the tag text alone and needs no live animal behind it, so a tag that matches no
// parent gives an empty list, not a refusal. current() is called only for its effect: live calves
// take their class from the derived state rows.
Reply cowcalves(RequestContext& context) {
    const QString kupe = fields::text(context.body, "kupe");
    const qint64 farm = context.caller->farm;
    DerivedData(context.db).current(farm);
    Database::ReadScope reads(context.db);
    Json list = Json::array();
    for (const CalfRow& calf : DetailStore(context.db).calves(farm, kupe))
        list.push_back(records::cowCalf(calf));
    return Reply::ok(std::move(list));
}

// Lactations are worked out on request from events and milk rows, not read from derived rows, so
// the farm's date is enough and nothing is derived again.
Reply cowsagmaldnm(RequestContext& context) {
    const qint64 animal = fields::integer(context.body, "hid");
    const qint64 farm = context.caller->farm;
    const QDate today = DerivedData(context.db).farmToday(farm);
    Database::ReadScope reads(context.db);
    DetailStore store(context.db);
    const AnimalRecord record = requireLive(store, farm, animal);
    Json list = Json::array();
    for (const LactationPeriod& period : store.lactations(farm, record, today))
        list.push_back(records::lactation(animal, period));
    return Reply::ok(std::move(list));
}

// The tag names the animal itself; an unknown animal or one without a dam text finds no dam.
Reply detaydam(RequestContext& context) {
    const QString kupe = fields::text(context.body, "kupe");
    const qint64 farm = context.caller->farm;
    Database::ReadScope reads(context.db);
    DetailStore store(context.db);
    DamLookup dam;
    // The lookup takes two steps: the tag finds the animal, then that animal's dam text finds the
    // dam. If the first step fails, the empty lookup is sent as two nulls.
    if (const std::optional<AnimalRecord> animal = store.liveAnimalByTag(farm, kupe))
        dam = store.dam(farm, animal->dam);
    return Reply::ok(records::damInfo(dam));
}

constexpr RightSet kHerdRead = RightSet::of(Right::hr);
constexpr Identity kNone = Identity::none();

// clang-format off
constexpr Endpoint kRows[] = {
    // name           access           body          scope        rights     identity handler
    {"cowdetails",   Access::Session, Body::Object, Scope::Farm, kHerdRead, kNone,   cowdetails, kQuickReads},
    {"cowcalves",    Access::Session, Body::Object, Scope::Farm, kHerdRead, kNone,   cowcalves, kQuickReads},
    {"cowsagmaldnm", Access::Session, Body::Object, Scope::Farm, kHerdRead, kNone,   cowsagmaldnm, kQuickReads},
    {"detaydam",     Access::Session, Body::Object, Scope::Farm, kHerdRead, kNone,   detaydam, kQuickReads},
};
// clang-format on

} // namespace

void registerCattleDetailEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
