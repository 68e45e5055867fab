/*
 * Handles the requests that add, edit, delete and dispose of one animal, and builds the JSON of an
 * animal's ration. Each handler reads its fields from the body, then opens a transaction in which
 * it checks the current state, writes through the registry store and refreshes the animal's
 * derived data before committing. A refusal is thrown as an exception and leaves before the
 * commit. Dates are bounded by the farm's own day, and the tag, gender and birth checks look at
 * what is already stored.
 */
#include "registry_writes.h"

#include "database.h"
#include "derived_data.h"
#include "detail_store.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "registry_store.h"
#include "request_context.h"
#include "request_fields.h"
#include "time_text.h"

#include <QDate>
#include <cmath>

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

constexpr char kEmptyTag[] = "AddCow_kupeerr";
constexpr char kFemaleWarning[] = "CowDetay_femalewarning";
constexpr char kDisposalReason[] = "CowDis_sebeperr";

// Earliest birth date accepted, and the lower bound for a disposal when the stored birth date
// cannot be read.
const QDate kFirstBirth(1990, 1, 1);

// The date of `key` (a date-time counts by its day), between `first` and `last`.
QString boundedDay(const Json& body, const char* key, QDate first, QDate last) {
    // Both bounds are inclusive.
    const QDate day = fields::date(body, key);
    if (day < first || day > last)
        throw Refusal(errors::kDate);
    return dateText(day);
}

// Absent and null both mean "not sent". Anything else must be the integer 0 or 1, so true, "1" and
// 1.0 are refused.
std::optional<int> optionalGender(const Json& body, const char* key) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return std::nullopt;
    if (!it->is_number_integer() || (it->get<qint64>() != 0 && it->get<qint64>() != 1))
        throw Refusal(errors::kInvalid);
    return int(it->get<qint64>());
}

// Returns the trimmed tag, which is the form to store. Call it inside the transaction that writes
// the tag, so that the check and the write belong together.
QString checkedTag(RegistryStore& store, qint64 farm, const QString& kupe, qint64 except) {
    const QString tag = kupe.trimmed();
    if (tag.isEmpty())
        throw Refusal(kEmptyTag);
    if (store.tagTaken(farm, tag, except))
        throw Refusal(errors::kSameTag);
    return tag;
}

// Returns a copy of the stored record, which editing and disposal use for their further checks.
AnimalRecord requireLive(Database& db, qint64 farm, qint64 animal) {
    std::optional<AnimalRecord> record = DetailStore(db).liveAnimal(farm, animal);
    if (!record)
        throw Refusal(errors::kNotFound);
    return *record;
}

Reply addcow(RequestContext& context) {
    const Json& cow = fields::object(context.body, "cow");
    const qint64 farm = context.caller->farm;
    const QDate today = DerivedData(context.db).current(farm);
    AnimalFields f;
    f.kupe = fields::text(cow, "kupe");
    f.name = fields::textOrEmpty(cow, "name");
    // A new animal must have a gender, so a missing one becomes -1 and is refused on the next
    // line; an edit may leave it out.
    f.gender = optionalGender(cow, "gender").value_or(-1);
    if (f.gender < 0)
        throw Refusal(errors::kInvalid);
    f.birth = boundedDay(cow, "dogum", kFirstBirth, today);
    f.breed = fields::textOrEmpty(cow, "breed");
    f.dam = fields::textOrEmpty(cow, "dam").trimmed();
    f.sire = fields::textOrEmpty(cow, "sire");
    f.notes = fields::textOrEmpty(cow, "notes");
    RegistryStore store(context.db);
    Database::Transaction tx(context.db);
    // The tag is replaced by its trimmed form before the insert. Passing 0 excludes no animal, as
    // this one has no id yet.
    f.kupe = checkedTag(store, farm, f.kupe, 0);
    const qint64 id = store.add(farm, f);
    // Derived data is refreshed before the commit, so the animal and what is computed from it
    // become visible together.
    DerivedData(context.db).refreshAnimals(farm, {id});
    tx.commit();
    return Reply::ok(id);
}

// A key that is absent or null leaves its field as it is.
Reply editcow(RequestContext& context) {
    const Json& cow = fields::object(context.body, "cow");
    const qint64 animal = fields::integer(cow, "hid");
    const qint64 farm = context.caller->farm;
    const QDate today = DerivedData(context.db).current(farm);
    const std::optional<QString> kupe = fields::optionalText(cow, "kupe");
    const std::optional<QString> name = fields::optionalText(cow, "name");
    const std::optional<QString> breed = fields::optionalText(cow, "breed");
    const std::optional<int> gender = optionalGender(cow, "gender");
    // Only presence is noted here; the value is parsed later, because its upper bound depends on
    // the animal's events.
    const bool birth = cow.contains("birth") && !cow["birth"].is_null();
    const std::optional<QString> notes = fields::optionalText(cow, "notes");
    const std::optional<QString> dam = fields::optionalText(cow, "dam");
    const std::optional<QString> sire = fields::optionalText(cow, "sire");

    RegistryStore store(context.db);
    Database::Transaction tx(context.db);
    const AnimalRecord old = requireLive(context.db, farm, animal);
    // Starts from the stored values because update() writes every field. The initialiser is
    // positional, so its order must follow the members of AnimalFields.
    AnimalFields f{old.kupe, old.name, old.breed, old.gender, old.birth, old.notes, old.dam, old.sire};
    // Passing the animal's own id lets an edit resend the same tag, or change only its case,
    // without colliding with itself.
    if (kupe)
        f.kupe = checkedTag(store, farm, *kupe, animal);
    // Sending the present gender again is accepted; only a real change is refused once the animal
    // has such events.
    if (gender && *gender != old.gender && store.hasReproductiveEvents(farm, animal))
        throw Refusal(kFemaleWarning);
    if (birth) {
        // An animal cannot be born after its first event, so the upper bound is the earlier of
        // that day and today. With a first event on 2023-05-10, a birth on 2023-05-10 passes and
        // 2023-05-11 is refused. Without events, today is the bound.
        const QString first = store.firstEventDay(farm, animal);
        f.birth = boundedDay(cow, "birth", kFirstBirth,
                             first.isEmpty() ? today : std::min(today, parseDate(first)));
    }
    f.name = name.value_or(f.name);
    f.breed = breed.value_or(f.breed);
    f.gender = gender.value_or(f.gender);
    f.notes = notes.value_or(f.notes);
    f.dam = dam ? dam->trimmed() : f.dam;
    f.sire = sire.value_or(f.sire);
    store.update(farm, animal, f);
    // Calves name their dam by tag text, so a new tag has to be carried over to them. Keys are
    // compared, so going from "tr12" to "TR12" changes the animal's own tag but leaves the calves'
    // dam texts alone.
    if (RegistryStore::tagKey(f.kupe) != RegistryStore::tagKey(old.kupe))
        store.renameDam(farm, old.kupe, f.kupe);
    DerivedData(context.db).refreshAnimals(farm, {animal});
    tx.commit();
    return Reply::ok("success");
}

// Soft: the row stays restorable with its group and ration.
Reply addelete(RequestContext& context) {
    const qint64 animal = fields::integer(context.body, "hid");
    const qint64 milk = fields::integer(context.body, "milk");
    if (milk != 0 && milk != 1)
        throw Refusal(errors::kInvalid);
    const qint64 farm = context.caller->farm;
    Database::Transaction tx(context.db);
    // Only a live animal can be deleted, so a second request for the same one is refused as not
    // found.
    requireLive(context.db, farm, animal);
    // The window is measured in the farm's time, as the list and the dashboard measure it.
    const QString now = dateTimeText(DerivedData(context.db).farmNow(farm));
    RegistryStore(context.db).markDeleted(farm, animal, milk == 1, now);
    DerivedData(context.db).refreshAnimals(farm, {animal});
    tx.commit();
    return Reply::ok(true);
}

Reply addisposed(RequestContext& context) {
    const qint64 animal = fields::integer(context.body, "hid");
    const QString reason = fields::text(context.body, "sebep");
    const QString notes = fields::textOrEmpty(context.body, "notes");
    // Called for its check alone, as the result is dropped; the range is tested further down, once
    // the birth date is known.
    fields::date(context.body, "date");
    static const QStringList kReasons{QStringLiteral("dis_died"), QStringLiteral("dis_sold"),
                                      QStringLiteral("dis_culled"), QStringLiteral("dis_lost"),
                                      QStringLiteral("dis_other")};
    if (!kReasons.contains(reason))
        throw Refusal(kDisposalReason);
    const qint64 farm = context.caller->farm;
    const QDate today = DerivedData(context.db).current(farm);
    Database::Transaction tx(context.db);
    const AnimalRecord record = requireLive(context.db, farm, animal);
    const QDate birth = parseDate(record.birth.left(10));
    // Disposal can fall on the day of birth at the earliest and today at the latest. For an animal
    // born on 2020-04-01, 2020-03-31 is refused and 2020-04-01 accepted.
    const QString day = boundedDay(context.body, "date", birth.isValid() ? birth : kFirstBirth, today);
    RegistryStore(context.db).markDisposed(farm, animal, day, reason, notes);
    DerivedData(context.db).refreshAnimals(farm, {animal});
    tx.commit();
    return Reply::ok(true);
}

constexpr RightSet kHerdWrite = RightSet::of(Right::hw);
constexpr Identity kNone = Identity::none();
constexpr Identity kEmail = Identity::emailKey();

// clang-format off
constexpr Endpoint kRows[] = {
    // name         access           body          scope        rights      identity handler
    {"addcow",     Access::Session, Body::Object, Scope::Farm, kHerdWrite, kEmail,  addcow},
    {"editcow",    Access::Session, Body::Object, Scope::Farm, kHerdWrite, kEmail,  editcow},
    {"addelete",   Access::Session, Body::Object, Scope::Farm, kHerdWrite, kNone,   addelete},
    {"addisposed", Access::Session, Body::Object, Scope::Farm, kHerdWrite, kNone,   addisposed},
};
// clang-format on

} // namespace

void registerRegistryWriteEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

Json animalRationJson(Database& db, qint64 farm, qint64 animal) {
    const std::optional<AnimalRation> ration = RegistryStore(db).ration(farm, animal);
    // Becomes a JSON null, not an empty object.
    if (!ration)
        return nullptr;
    Json json = Json::object();
    json["id"] = ration->id;
    json["name"] = ration->name.toStdString();
    // Rounds to two decimals: 12.346 becomes 1234.6, then 1235, then 12.35.
    json["cost"] = std::round(ration->cost * 100.0) / 100.0;
    json["type"] = ration->type.toStdString();
    return json;
}

} // namespace velbrook::service
