/*
 * Serves the herd lists and the move between groups, and supplies the schema steps of the cattle
 * tables. The read handlers take their request fields, call DerivedData::current for the farm,
 * open a ReadScope and only then query. updcowherd is the one writer among them and keeps its
 * checks and its update in one transaction. registerCattleEndpoints adds these handlers together
 * with the detail, event, registry and archive ones, and cattleMigrations returns the numbered
 * steps that create and later adjust the tables behind them.
 */
#include "cattle_module.h"

#include "archive_endpoints.h"
#include "cattle_records.h"
#include "cattle_store.h"
#include "data_dir.h"
#include "database.h"
#include "derived_data.h"
#include "detail_endpoints.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "event_writes.h"
#include "herd_store.h"
#include "registry_writes.h"
#include "request_context.h"
#include "request_fields.h"
#include "run_settings.h"

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

// Herd 0 is accepted without a lookup, as it names no stored group. A negative number is kInvalid,
// and a positive one that the farm does not have is kNotFound.
Reply herdcows(RequestContext& context) {
    const qint64 herd = fields::integer(context.body, "herd");
    if (herd < 0)
        throw Refusal(errors::kInvalid);
    const qint64 farm = context.caller->farm;
    // Stored derived values carry the day they were computed for, so this call is placed ahead of
    // the reads. The date it returns is not needed here.
    DerivedData(context.db).current(farm);
    Database::ReadScope reads(context.db);
    // The group is looked up inside the same ReadScope as the list. Without this check an unknown
    // group could not be told from an empty one.
    if (herd > 0 && !HerdStore(context.db).exists(farm, herd))
        throw Refusal(errors::kNotFound);
    Json list = Json::array();
    for (const HerdCowRow& cow : CattleStore(context.db).herdCows(farm, herd))
        list.push_back(records::herdCow(cow));
    return Reply::ok(std::move(list));
}

// With the page limit in cowlist1, the largest product of page and size is 1'000'000'000 * 60 =
// 60'000'000'000. That fits a qint64 but not a 32-bit int, so offsets must stay 64 bits wide.
constexpr int kPageSize = 60;

// The request's language when it names one, else the caller's own.
QString replyLanguage(RequestContext& context, CattleStore& cattle) {
    // A missing field compares unequal to both literals. The match is exact, so "de" or "TR" falls
    // through to the account's language instead of being refused.
    const std::optional<QString> lang = fields::optionalText(context.body, "lang");
    if (lang == u"tr" || lang == u"en")
        return *lang;
    return cattle.accountLanguage(context.caller->id);
}

// Returns one page of the farm's animals as an object with cowlist and count. The list and order
// names are passed to CattleStore as they came; only the page number is range-checked here.
Reply cowlist1(RequestContext& context) {
    const QString list = fields::text(context.body, "list");
    const qint64 herd = fields::integer(context.body, "herd");
    const qint64 page = fields::integer(context.body, "page");
    const QString order = fields::text(context.body, "order");
    // A page that no farm can reach is refused rather than overflowing the offset.
    if (page < 1 || page > 1'000'000'000)
        throw Refusal(errors::kInvalid);
    const qint64 farm = context.caller->farm;
    DerivedData(context.db).current(farm);
    Database::ReadScope reads(context.db);
    CattleStore cattle(context.db);
    const QString lang = replyLanguage(context, cattle);
    // Every negative herd is folded into -1, so -5 and -1 ask for the same rows, while 0 and
    // positive ids pass unchanged. Unlike herdcows, this handler does not check that the group
    // exists. The language goes into the query as well as into the records below, so both must use
    // the same one.
    const CowPage rows = cattle.cowPage(farm, list, herd < 0 ? -1 : herd, order, lang, page, kPageSize);
    // The group counts serve only to build the rows, so an empty page skips that query.
    const std::vector<GroupCount> groups =
        rows.rows.empty() ? std::vector<GroupCount>{} : cattle.groupCounts(farm);
    const DataDir files(context.settings.dataDir);
    Json cowlist = Json::array();
    // Each row is copied because the page is const and photoExists still has to be filled in. That
    // value comes from the data folder, not from the query.
    for (ListCowRow cow : rows.rows) {
        cow.photoExists = files.cowPhotoExists(farm, cow.photo);
        cowlist.push_back(records::listCow(cow, groups, lang));
    }
    Json data = Json::object();
    data["cowlist"] = std::move(cowlist);
    // Taken from cowPage and not from the size of cowlist, which holds just the rows of this page.
    data["count"] = rows.count;
    return Reply::ok(std::move(data));
}

// Builds the same record as a row of cowlist1, for one animal. It ignores a lang field and uses
// the account's language, so the two replies can differ in language for the same caller.
Reply listcow(RequestContext& context) {
    const qint64 animal = fields::integer(context.body, "hid");
    const qint64 farm = context.caller->farm;
    DerivedData(context.db).current(farm);
    Database::ReadScope reads(context.db);
    CattleStore cattle(context.db);
    // Kept non-const so that photoExists can be set on the row in place.
    std::optional<ListCowRow> cow = cattle.listCow(farm, animal);
    if (!cow)
        throw Refusal(errors::kNotFound);
    cow->photoExists = DataDir(context.settings.dataDir).cowPhotoExists(farm, cow->photo);
    return Reply::ok(
        records::listCow(*cow, cattle.groupCounts(farm), cattle.accountLanguage(context.caller->id)));
}

// A move between groups changes nothing the state depends on.
Reply updcowherd(RequestContext& context) {
    // Both numbers are read before the transaction opens, so a malformed body is refused without
    // starting one.
    const qint64 animal = fields::integer(context.body, "hid");
    const qint64 herd = fields::integer(context.body, "herd");
    const qint64 farm = context.caller->farm;
    CattleStore cattle(context.db);
    Database::Transaction tx(context.db);
    // A negative herd, an animal that is not live and an unknown group all get kNotFound, whereas
    // herdcows answers a negative herd with kInvalid. The group is looked up only for a positive
    // id, so 0 passes and takes the animal out of its group. Being inside the transaction, the
    // checks belong to the same unit as the update that relies on them.
    if (herd < 0 || !cattle.isLive(farm, animal) || (herd > 0 && !HerdStore(context.db).exists(farm, herd)))
        throw Refusal(errors::kNotFound);
    // Group 0 must become NULL: herd_id references herds, and a stored 0 would need a herd with
    // that id.
    cattle.setGroup(farm, animal, herd > 0 ? std::optional<qint64>(herd) : std::nullopt);
    tx.commit();
    // Replies with the text "success", not with true as the archive handlers do, so a client has
    // to expect a string here.
    return Reply::ok("success");
}

// The listing endpoints ask for the hr right, and the one that changes an animal asks for hw.
constexpr RightSet kHerdRead = RightSet::of(Right::hr);
constexpr RightSet kHerdWrite = RightSet::of(Right::hw);
constexpr Identity kNone = Identity::none();

// clang-format off
constexpr Endpoint kRows[] = {
    // name         access           body          scope        rights      identity handler
    {"herdcows",   Access::Session, Body::Object, Scope::Farm, kHerdRead,  kNone,   herdcows, kReads},
    {"cowlist1",   Access::Session, Body::Object, Scope::Farm, kHerdRead,  kNone,   cowlist1, kReads},
    {"listcow",    Access::Session, Body::Object, Scope::Farm, kHerdRead,  kNone,   listcow, kQuickReads},
    {"updcowherd", Access::Session, Body::Object, Scope::Farm, kHerdWrite, kNone,   updcowherd},
};
// clang-format on

QString flagColumns() {
    // Builds the flag columns of animal_state, one line for each 0/1 flag of AnimalState. A flag
    // added to that struct needs a column as well, but this text is part of step 3, so a database
    // that already has the table needs a further step for it.
    QString columns;
    // Both %1 markers take the same name, so gebe gives "gebe" INTEGER NOT NULL CHECK ("gebe" IN
    // (0, 1)) and a comma. That comma means the block can never stand last in the table; here the
    // res1 column follows it.
    for (const char* flag : {"gebe", "sagmal", "kuru", "tohum", "fresh", "open", "besi", "hasta"})
        columns += QStringLiteral("  \"%1\" INTEGER NOT NULL CHECK (\"%1\" IN (0, 1)),\n").arg(QLatin1StringView(flag));
    return columns;
}

// Creates the tables for animals, their events and what is derived from them. Two links are left
// without a foreign key and so need care in code: ration_id may outlive its ration, which
// restoreDeleted checks for, and the reminders of an animal are not removed by a cascade, so the
// purge deletes them itself. The farms and herds tables are referenced but not created here.
MigrationStep animalsStep() {
    // The checks repeat the ranges the code must keep. A default AnimalState has snf 0 and cannot
    // be stored, since snf must be 1 to 5. The partial tag index lets disposed and purged animals
    // share a tag with a live one. The reminder key allows one derived reminder for each animal,
    // kind, anchor and rule, but leaves out task and manual, whose rows may repeat the same
    // values. The tables are created without IF NOT EXISTS, so the step fails where they already
    // exist.
    return {3,
            "animals, events, derived state, reminders, farm rules",
            {
                // kupe_key is the ear tag case-folded by the service: one tag per farm among the animals that
                // are live or may still be restored.
                QStringLiteral("CREATE TABLE animals (\n"
                               "  id INTEGER PRIMARY KEY,\n"
                               "  farm_id INTEGER NOT NULL REFERENCES farms (id) ON DELETE CASCADE,\n"
                               "  kupe TEXT NOT NULL,\n"
                               "  kupe_key TEXT NOT NULL,\n"
                               "  name TEXT NOT NULL DEFAULT '',\n"
                               "  gender INTEGER NOT NULL CHECK (gender IN (0, 1)),\n"
                               "  birth TEXT NOT NULL DEFAULT '',\n"
                               "  breed TEXT NOT NULL DEFAULT '',\n"
                               "  dam TEXT NOT NULL DEFAULT '',\n"
                               "  sire TEXT NOT NULL DEFAULT '',\n"
                               "  notes TEXT NOT NULL DEFAULT '',\n"
                               "  herd_id INTEGER REFERENCES herds (id) ON DELETE SET NULL,\n"
                               "  ration_id INTEGER,\n"
                               "  status TEXT NOT NULL DEFAULT 'live'\n"
                               "    CHECK (status IN ('live', 'deleted', 'disposed', 'purged')),\n"
                               "  deleted_at TEXT,\n"
                               "  deleted_milk INTEGER NOT NULL DEFAULT 0 CHECK (deleted_milk IN (0, 1)),\n"
                               "  dis_date TEXT,\n"
                               "  dis_reason TEXT,\n"
                               "  dis_notes TEXT,\n"
                               "  created_at TEXT NOT NULL\n"
                               ")"),
                QStringLiteral("CREATE INDEX animals_farm ON animals (farm_id, status)"),
                QStringLiteral("CREATE INDEX animals_herd ON animals (herd_id)"),
                QStringLiteral("CREATE UNIQUE INDEX animals_kupe ON animals (farm_id, kupe_key) "
                               "WHERE status IN ('live', 'deleted')"),
                // The derived values of a live animal, for the day they were computed for.
                QStringLiteral("CREATE TABLE animal_state (\n"
                               "  animal_id INTEGER PRIMARY KEY REFERENCES animals (id) ON DELETE CASCADE,\n"
                               "  farm_id INTEGER NOT NULL,\n"
                               "  day TEXT NOT NULL,\n"
                               "  snf INTEGER NOT NULL CHECK (snf BETWEEN 1 AND 5),\n") +
                    flagColumns() +
                    QStringLiteral("  res1 INTEGER NOT NULL CHECK (res1 BETWEEN 0 AND 19),\n"
                                   "  res2 INTEGER NOT NULL CHECK (res2 BETWEEN 0 AND 19),\n"
                                   "  uyari INTEGER NOT NULL CHECK (uyari BETWEEN 1 AND 3),\n"
                                   "  durum_key TEXT,\n"
                                   "  durum_vals TEXT NOT NULL DEFAULT '[]',\n"
                                   "  calving TEXT NOT NULL DEFAULT '',\n"
                                   "  lact_start TEXT NOT NULL DEFAULT '',\n"
                                   "  lact_state INTEGER NOT NULL DEFAULT 0 CHECK (lact_state IN (0, 1, 2))\n"
                                   ")"),
                QStringLiteral("CREATE INDEX animal_state_farm ON animal_state (farm_id)"),
                QStringLiteral("CREATE TABLE events (\n"
                               "  id INTEGER PRIMARY KEY,\n"
                               "  farm_id INTEGER NOT NULL REFERENCES farms (id) ON DELETE CASCADE,\n"
                               "  animal_id INTEGER NOT NULL REFERENCES animals (id) ON DELETE CASCADE,\n"
                               "  cat TEXT NOT NULL CHECK (cat IN ('DY', 'HG', 'DW', 'TY', 'KG', 'AY', 'SK', "
                               "'KA', 'GK', 'AB', 'KO', 'BA', 'DD')),\n"
                               "  date TEXT NOT NULL,\n"
                               "  deger INTEGER NOT NULL DEFAULT 0,\n"
                               "  deger2 INTEGER NOT NULL DEFAULT 0,\n"
                               "  info TEXT NOT NULL DEFAULT '',\n"
                               "  note TEXT NOT NULL DEFAULT '',\n"
                               "  created_at TEXT NOT NULL\n"
                               ")"),
                QStringLiteral("CREATE INDEX events_animal ON events (animal_id, date)"),
                // Covering for the month's count of the dashboard.
                QStringLiteral("CREATE INDEX events_farm ON events (farm_id, date, animal_id)"),
                QStringLiteral("CREATE TABLE farm_rules (\n"
                               "  id INTEGER PRIMARY KEY,\n"
                               "  farm_id INTEGER NOT NULL REFERENCES farms (id) ON DELETE CASCADE,\n"
                               "  type TEXT NOT NULL CHECK (type IN ('afterBirth', 'afterKG', 'afterTY', "
                               "'afterDY', 'beforeDY')),\n"
                               "  cat TEXT NOT NULL DEFAULT '',\n"
                               "  title TEXT NOT NULL,\n"
                               "  text TEXT NOT NULL,\n"
                               "  days INTEGER NOT NULL,\n"
                               "  created_at TEXT NOT NULL,\n"
                               "  updated_at TEXT NOT NULL\n"
                               ")"),
                QStringLiteral("CREATE INDEX farm_rules_farm ON farm_rules (farm_id)"),
                // animal_id 0 is a farm task, so it carries no key to animals.
                QStringLiteral("CREATE TABLE reminders (\n"
                               "  id INTEGER PRIMARY KEY,\n"
                               "  farm_id INTEGER NOT NULL REFERENCES farms (id) ON DELETE CASCADE,\n"
                               "  animal_id INTEGER NOT NULL DEFAULT 0,\n"
                               "  kind TEXT NOT NULL CHECK (kind IN ('task', 'manual', 'heat', 'insem', "
                               "'pregcheck', 'vaccine', 'dryoff', 'dryend', 'calving', 'weaning', 'rule')),\n"
                               "  anchor_eid INTEGER NOT NULL DEFAULT 0,\n"
                               "  rule_id INTEGER NOT NULL DEFAULT 0,\n"
                               "  basis TEXT NOT NULL DEFAULT '',\n"
                               "  ecat TEXT,\n"
                               "  edate TEXT,\n"
                               "  title TEXT NOT NULL,\n"
                               "  text TEXT NOT NULL,\n"
                               "  start TEXT NOT NULL,\n"
                               "  \"end\" TEXT NOT NULL,\n"
                               "  done INTEGER NOT NULL DEFAULT 0 CHECK (done IN (0, 1)),\n"
                               "  user_done INTEGER NOT NULL DEFAULT 0 CHECK (user_done IN (0, 1)),\n"
                               "  dismissed INTEGER NOT NULL DEFAULT 0 CHECK (dismissed IN (0, 1)),\n"
                               "  \"user\" TEXT NOT NULL DEFAULT 'all',\n"
                               "  created_at TEXT NOT NULL\n"
                               ")"),
                QStringLiteral("CREATE UNIQUE INDEX reminders_key ON reminders (animal_id, kind, anchor_eid, rule_id) "
                               "WHERE kind NOT IN ('task', 'manual')"),
                QStringLiteral("CREATE INDEX reminders_farm ON reminders (farm_id, start)"),
                // The open reminders by start, covering the dashboard's counts: derived reminders reach months
                // ahead, while open ones of the past are few.
                QStringLiteral("CREATE INDEX reminders_open ON reminders (farm_id, start, \"end\", animal_id) "
                               "WHERE done = 0 AND dismissed = 0"),
                // The day and settings the farm's derived rows were computed with.
                QStringLiteral("CREATE TABLE farm_state (\n"
                               "  farm_id INTEGER PRIMARY KEY REFERENCES farms (id) ON DELETE CASCADE,\n"
                               "  day TEXT NOT NULL,\n"
                               "  settings TEXT NOT NULL\n"
                               ")"),
            }};
}

// Photographs of animals and catalogue sires; `file` is the name the service generated.
MigrationStep photosStep() {
    // owner_id points to an animal or a sire depending on owner_kind, so it cannot carry a foreign
    // key; whoever removes an owner must delete its photo rows, as ArchiveStore::purge does. The
    // file name is unique across all farms, although removePhotoFiles looks for it in a folder
    // named after the farm. Deleting a farm removes its rows by cascade but not the files on disk.
    return {5,
            "photographs",
            {
                QStringLiteral("CREATE TABLE photos (\n"
                               "  id INTEGER PRIMARY KEY,\n"
                               "  farm_id INTEGER NOT NULL REFERENCES farms (id) ON DELETE CASCADE,\n"
                               "  owner_kind TEXT NOT NULL CHECK (owner_kind IN ('animal', 'sire')),\n"
                               "  owner_id INTEGER NOT NULL,\n"
                               "  file TEXT NOT NULL UNIQUE,\n"
                               "  date TEXT NOT NULL,\n"
                               "  fav INTEGER NOT NULL DEFAULT 0 CHECK (fav IN (0, 1)),\n"
                               "  created_at TEXT NOT NULL\n"
                               ")"),
                QStringLiteral("CREATE INDEX photos_owner ON photos (farm_id, owner_kind, owner_id)"),
            }};
}

} // namespace

// Gathers the cattle endpoints behind one call, so a new group of handlers is reachable only once
// its register function is called here.
void registerCattleEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
    registerCattleDetailEndpoints(endpoints);
    registerEventWriteEndpoints(endpoints);
    registerRegistryWriteEndpoints(endpoints);
    registerArchiveEndpoints(endpoints);
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid and later calls cost nothing.
const std::vector<MigrationStep>& cattleMigrations() {
    // Steps stand in rising order, and the later ones build on the earlier: step 10 drops the
    // events_farm index that step 3 creates and puts a wider one in its place. Its IF EXISTS and
    // IF NOT EXISTS let it run whether or not either index is there. Step 6 has no statements and
    // only names tables. The numbers skip 4, 7 and 8 in this list, so a new step must not simply
    // take the next free gap.
    static const std::vector<MigrationStep> steps{
        animalsStep(),
        photosStep(),
        {6,
         "animal, event, reminder and rule ids never given again",
         {},
         {QStringLiteral("animals"), QStringLiteral("events"), QStringLiteral("reminders"),
          QStringLiteral("farm_rules")}},
        // Texts written before the limits held, cut to them (ear tags, which name an animal, are kept).
        {9,
         "animal, event, reminder and rule texts inside the limits",
         {cutText("animals", "name", 64), cutText("animals", "breed", 40), cutText("animals", "dam", 100),
          cutText("animals", "sire", 100), cutText("animals", "notes", 2000),
          cutText("animals", "dis_notes", 2000), cutText("events", "info", 200),
          cutText("events", "note", 2000), cutText("reminders", "title", 120),
          cutText("reminders", "text", 2000), cutText("farm_rules", "title", 120),
          cutText("farm_rules", "text", 2000)}},
        // The farm's log in its order (day, then id) with every column it lists, so a year of a large farm
        // is read in one pass along the index instead of a lookup of each row in the table; it still covers
        // the dashboard's count.
        {10,
         "the event log's rows in one index",
         {QStringLiteral("DROP INDEX IF EXISTS events_farm"),
          QStringLiteral("CREATE INDEX IF NOT EXISTS events_log ON events (farm_id, date, id, animal_id, "
                         "cat, deger, info, note)")}}};
    return steps;
}

} // namespace velbrook::service
