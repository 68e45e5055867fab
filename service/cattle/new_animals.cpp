/*
 * Takes a batch of new animals for the caller's farm and serves the breed and dam lists that go
 * with it. Each batch row is read into a value first, and the database is written only after the
 * whole batch has been read. Within one transaction the rows are then split between stored ids and
 * refused tags, and the derived data of the new animals is refreshed before the commit. Both lists
 * are read-only; the breed list merges the farm's own spellings with a fixed set.
 */
#include "new_animals.h"

#include "database.h"
#include "derived_data.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "new_animal_store.h"
#include "request_context.h"
#include "request_fields.h"
#include "time_text.h"

#include <QSet>

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxRows = 500;
const QDate kEarliestBirth(1990, 1, 1);

// Offered to every farm after the breeds it already uses. The names hold Turkish letters, so they
// are read as UTF-8.
const char* const kBaseBreeds[] = {"Holstein",
                                   "Simental",
                                   "Montofon",
                                   "Jersey",
                                   "Montbeliard",
                                   "Angus",
                                   "Hereford",
                                   "Limuzin",
                                   "Şarole",
                                   "Yerli Kara",
                                   "Boz Irk",
                                   "Doğu Anadolu Kırmızısı",
                                   "Güney Anadolu Kırmızısı",
                                   "Melez"};

// One row of the batch, read whole before anything is stored: a malformed row refuses the request, a row
// the farm cannot take is only counted. `sent` is the ear tag as it came, for `errtags`.
struct BatchRow {
    QString sent;
    // Empty when the trimmed tag is blank or the birth date is missing, unreadable or out of
    // range.
    std::optional<NewAnimal> animal; // none: refused on its own
};

// Throws for a row that is not an object or has a gender other than 0 or 1, which ends the whole
// request. A blank tag or a bad birth date only leaves `animal` empty, so the caller counts that
// row as failed.
BatchRow readRow(const Json& row, QDate today) {
    if (!row.is_object())
        throw Refusal(errors::kInvalid);
    BatchRow result;
    result.sent = fields::text(row, "kupe");
    NewAnimal animal;
    // The stored tag is trimmed while `sent` keeps its spaces: " TR7 " is stored as "TR7" but
    // reported back as " TR7 ".
    animal.kupe = result.sent.trimmed();
    animal.name = fields::text(row, "name");
    const qint64 gender = fields::integer(row, "gender");
    if (gender != 0 && gender != 1)
        throw Refusal(errors::kInvalid);
    animal.gender = int(gender);
    animal.breed = fields::text(row, "breed");
    animal.dam = fields::text(row, "dam");
    animal.sire = fields::text(row, "sire");
    animal.notes = fields::text(row, "notes");
    const std::optional<QString> dogum = fields::optionalText(row, "dogum");
    // A date-time counts by its day.
    const std::optional<DayAndTime> parsed = dogum ? parseDayOrDateTime(*dogum) : std::nullopt;
    const QDate birth = parsed ? parsed->day : QDate();
    // Both ends are inclusive, so an animal born today in the farm's time is accepted.
    const bool birthOk = birth.isValid() && birth >= kEarliestBirth && birth <= today;
    if (!animal.kupe.isEmpty() && birthOk) {
        animal.birth = dateText(birth);
        result.animal = std::move(animal);
    }
    return result;
}

// Every row is checked on its own; the accepted ones are stored together or not at all.
Reply addcowlist(RequestContext& context) {
    // A missing, non-array, empty or oversized list refuses the request before the database is
    // touched; exactly 500 rows still pass.
    const auto cows = context.body.find("cows");
    if (cows == context.body.end() || !cows->is_array() || cows->empty() || cows->size() > kMaxRows)
        throw Refusal(errors::kInvalid);
    const qint64 farm = context.caller->farm;
    DerivedData derived(context.db);
    const QDate today = derived.farmToday(farm);
    std::vector<BatchRow> rows;
    rows.reserve(cows->size());
    for (const Json& row : *cows)
        rows.push_back(readRow(row, today));

    NewAnimalStore store(context.db);
    Database::Transaction tx(context.db);
    // Case-folded tags accepted so far in this batch. A refused row adds nothing here, so a row
    // with a bad birth date does not block a later good row with the same tag.
    QSet<QString> seen;
    std::vector<qint64> added;
    Json errtags = Json::array();
    const QString createdAt = nowText();
    // Every row ends in exactly one of `added` and `errtags`. With "A1", "a1" and "B2", where B2
    // is already taken in the farm, the first is stored and the reply is success 1, failed 2,
    // errtags "a1" and "B2".
    for (BatchRow& row : rows) {
        if (row.animal) {
            const QString key = row.animal->kupe.toCaseFolded();
            if (!seen.contains(key) && !store.tagTaken(farm, key)) {
                seen.insert(key);
                added.push_back(store.add(farm, *row.animal, createdAt));
                continue;
            }
        }
        errtags.push_back(row.sent.toStdString());
    }
    // Runs inside the transaction, so the new animals and their derived data are committed
    // together; a batch with no accepted row skips it.
    if (!added.empty())
        derived.refreshAnimals(farm, added);
    tx.commit();
    Json reply = Json::object();
    reply["success"] = qint64(added.size());
    // The size is read before the next statement moves `errtags` away.
    reply["failed"] = qint64(errtags.size());
    reply["errtags"] = std::move(errtags);
    return Reply::ok(std::move(reply));
}

Reply breedlist(RequestContext& context) {
    const qint64 farm = context.caller->farm;
    QStringList breeds;
    {
        Database::ReadScope reads(context.db);
        breeds = NewAnimalStore(context.db).breedsInUse(farm);
    }
    // Appended after the farm's breeds, so the farm's spelling wins the duplicate check below: a
    // stored "holstein" is listed and the fixed "Holstein" is skipped.
    for (const char* base : kBaseBreeds)
        breeds.append(QString::fromUtf8(base));
    QSet<QString> seen;
    Json list = Json::array();
    for (const QString& breed : breeds) {
        const QString key = breed.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        list.push_back(breed.toStdString());
    }
    return Reply::ok(std::move(list));
}

Reply damlist1(RequestContext& context) {
    const qint64 farm = context.caller->farm;
    // Called for its effect alone, as the result is dropped, and before the read scope opens.
    DerivedData(context.db).current(farm);
    Database::ReadScope reads(context.db);
    Json list = Json::array();
    for (const DamRow& dam : NewAnimalStore(context.db).dams(farm)) {
        Json item = Json::object();
        item["id"] = dam.id;
        item["kupe"] = dam.kupe.toStdString();
        item["name"] = dam.name.toStdString();
        item["image"] = dam.photo.toStdString();
        list.push_back(std::move(item));
    }
    return Reply::ok(std::move(list));
}

constexpr RightSet kHerdRead = RightSet::of(Right::hr);
constexpr RightSet kHerdWrite = RightSet::of(Right::hw);
constexpr Identity kEmail = Identity::emailKey();

// clang-format off
constexpr Endpoint kRows[] = {
    // name         access           body          scope        rights      identity handler
    {"addcowlist", Access::Session, Body::Object, Scope::Farm, kHerdWrite, kEmail,  addcowlist},
    {"breedlist",  Access::Session, Body::Object, Scope::Farm, kHerdRead,  kEmail,  breedlist, kQuickReads},
    {"damlist1",   Access::Session, Body::Object, Scope::Farm, kHerdRead,  kEmail,  damlist1, kReads},
};
// clang-format on

} // namespace

void registerNewAnimalEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
