/*
 * Stores, changes, deletes and lists the milk of single cows by day and milking time. The writing
 * handlers read the request's fields first and then check and store within one transaction, so a
 * Refusal thrown on the way leaves nothing behind; the single and the batch add share
 * storeCowEntries for this. The reading handlers take a range of days and answer with the same
 * form of sums, the list adding its rows as text. The table at the end binds each handler to its
 * name, rights and identity.
 */
#include "cow_milk_endpoints.h"

#include "database.h"
#include "derived_data.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "milk_fields.h"
#include "milk_records.h"
#include "milk_store.h"
#include "request_context.h"
#include "request_fields.h"
#include "time_text.h"

#include <QSet>
#include <charconv>

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

// The amount is in hundredths, so 12.5 litres is 1250. A missing amount, zero and a negative one
// are refused with the same key.
qint64 litres(const Json& milk) {
    const std::optional<qint64> amount = fields::hundredths(milk, "milk");
    if (!amount || *amount <= 0)
        throw Refusal("AddCowMilk_miktarerr");
    return *amount;
}

// The match is exact, so "M" is refused. bireymilk1 keeps one text slot for each milking time and
// has four of them.
QString milkingTime(const Json& milk) {
    const QString period = fields::text(milk, "period");
    static const QStringList known{QStringLiteral("m"), QStringLiteral("e"), QStringLiteral("n"),
                                   QStringLiteral("t")};
    if (!known.contains(period))
        throw Refusal(errors::kInvalid);
    return period;
}

// Checks every entry as one cow's milking and stores them all, or none when one is refused.
void storeCowEntries(RequestContext& context, const std::vector<CowMilkEntry>& entries) {
    const qint64 farm = context.caller->farm;
    // The date is the farm's own and is taken once, so all entries of a batch are judged against
    // the same day, even around midnight.
    const QDate today = DerivedData(context.db).farmToday(farm);
    Database::Transaction tx(context.db);
    MilkStore store(context.db);
    // All checks come before the first write, so no check sees a row of its own batch. That is why
    // addmanymilk has to look for repeated animals itself.
    for (const CowMilkEntry& entry : entries)
        store.checkCowEntry(farm, entry, today);
    for (const CowMilkEntry& entry : entries)
        store.putCowMilk(farm, entry);
    tx.commit();
}

// The order of the reads decides which refusal is given when several fields are wrong: an amount
// of 0 with an unknown period is refused for the amount.
Reply addcowmilk(RequestContext& context) {
    const Json& milk = fields::object(context.body, "milk");
    CowMilkEntry entry;
    entry.animal = fields::integer(milk, "hid");
    entry.milk = litres(milk);
    entry.period = milkingTime(milk);
    entry.day = fields::date(milk, "mdate");
    entry.birim = milkUnitOf(milk);
    storeCowEntries(context, {entry});
    return Reply::ok(true);
}

inline constexpr std::size_t kMaxBatchCows = 1000;

// One milking of many cows; the batch's own total and cow count are not trusted, the entries are summed
// where they are shown.
Reply addmanymilk(RequestContext& context) {
    const Json& milk = fields::object(context.body, "milk");
    const auto list = milk.find("list");
    // The tests run from left to right, so the iterator is followed only when the key exists. 1000
    // cows pass and 1001 are refused.
    if (list == milk.end() || !list->is_array() || list->empty() || list->size() > kMaxBatchCows)
        throw Refusal(errors::kInvalid);
    // Period, day and unit belong to the whole batch and are read once; an item brings only its
    // animal and amount.
    const QString period = milkingTime(milk);
    const QDate day = fields::date(milk, "mdate");
    const QString birim = milkUnitOf(milk);
    std::vector<CowMilkEntry> entries;
    entries.reserve(list->size());
    QSet<qint64> animals;
    for (const Json& item : *list) {
        if (!item.is_object())
            throw Refusal(errors::kInvalid);
        // The values have to follow the order of CowMilkEntry's fields. Braces also fix the order
        // of evaluation, so a bad animal is refused before a bad amount.
        CowMilkEntry entry{fields::integer(item, "hid"), litres(item), period, day, birim};
        // Day and period are the same for the whole batch, so the animal alone tells a repeat.
        // Nothing is stored yet at this point.
        if (animals.contains(entry.animal))
            throw Refusal(errors::kInvalid);
        animals.insert(entry.animal);
        entries.push_back(std::move(entry));
    }
    storeCowEntries(context, entries);
    return Reply::ok(true);
}

Reply editcowmilk(RequestContext& context) {
    const Json& milk = fields::object(context.body, "milk");
    const qint64 id = fields::integer(milk, "id");
    // The unit is not read from the request, so birim keeps its default here.
    CowMilkEntry entry;
    entry.milk = litres(milk);
    entry.period = milkingTime(milk);
    entry.day = fields::date(milk, "mdate");
    const qint64 farm = context.caller->farm;
    const QDate today = DerivedData(context.db).farmToday(farm);

    // Finding the record, checking it and changing it share one transaction, so the checks still
    // hold when the change is written.
    Database::Transaction tx(context.db);
    MilkStore store(context.db);
    // The record names its animal; the one the request names is not trusted.
    const std::optional<qint64> animal = store.cowMilkAnimal(farm, id);
    if (!animal)
        throw Refusal(errors::kNotFound);
    // This has to precede the checks below, which look at the entry's animal.
    entry.animal = *animal;
    store.checkCowEntry(farm, entry, today);
    // The edit can move the record to a day and time where the cow already has one. Its own id
    // goes along because the record itself may hold that place.
    if (store.cowTaken(entry.animal, entry.day, entry.period, id))
        throw Refusal(errors::kDuplicate);
    store.changeCowMilk(farm, id, entry);
    tx.commit();
    return Reply::ok(true);
}

Reply delcowmilk(RequestContext& context) {
    const qint64 id = fields::integer(context.body, "mid");
    Database::Transaction tx(context.db);
    // The farm is passed with the id, and a delete that finds nothing is refused before the
    // commit.
    if (!MilkStore(context.db).deleteCowMilk(context.caller->farm, id))
        throw Refusal(errors::kNotFound);
    tx.commit();
    return Reply::ok(true);
}

// The list can run to tens of megabytes: it is written as text while the rows are read, the sums taken
// in the same pass, with no tree of it built first, into a file it is sent from as the client takes it.
// What a year repeats (an animal's id, ear tag and name, a day's date, a milking time) is written as text
// once and copied from there.
Reply bireymilk1(RequestContext& context) {
    const MilkRange range = milkRangeOf(context.body);
    // Neither this text nor the row code writes the array's brackets or the commas between rows;
    // they are left to SpooledList.
    SpooledList list(context.db, R"({"list":)");
    std::vector<std::string> animalTexts; // `,"hid":…,"kupe":…,"name":…,"milk":` by animal place
    std::vector<std::string> dayTexts;    // `,"mdate":…` by day place
    std::string timeTexts[4];             // `,"period":…}` by milking time
    const CowSums sums =
        MilkStore(context.db)
            .eachCowMilking(
                context.caller->farm, range.first, range.last,
                [&](int animals, int days) {
                    // The counts have to arrive before the first row, because the row code indexes
                    // both vectors without a bounds check. An empty string marks a text not yet
                    // written.
                    animalTexts.assign(std::size_t(animals), std::string());
                    dayTexts.assign(std::size_t(days), std::string());
                },
                [&](const CowMilkLine& m) {
                    std::string& animal = animalTexts[std::size_t(m.animalPlace)];
                    // The first row of an animal builds the text and later rows copy it. It ends
                    // right before the milk value, the first part that differs from row to row.
                    if (animal.empty()) {
                        animal = R"(,"hid":)";
                        animal += std::to_string(m.animal);
                        animal += R"(,"kupe":)";
                        json_text::appendString(animal, m.kupe);
                        animal += R"(,"name":)";
                        json_text::appendString(animal, m.name);
                        animal += R"(,"milk":)";
                    }
                    std::string& day = dayTexts[std::size_t(m.dayPlace)];
                    if (day.empty()) {
                        day = R"(,"mdate":)";
                        json_text::appendString(day, m.mdate);
                    }
                    // The index has to stay within 0 to 3, the size of the array.
                    std::string& time = timeTexts[m.time];
                    if (time.empty()) {
                        time = R"(,"period":)";
                        json_text::appendString(time, m.period);
                        // The period is the row's last field, so its text also carries the closing
                        // brace.
                        time += '}';
                    }
                    std::string& out = list.next();
                    out += R"({"id":)";
                    // A 64-bit number takes at most 20 characters with its sign, so the conversion
                    // always fits. It writes no terminating zero; the returned pointer marks the
                    // end.
                    char number[24];
                    out.append(number, std::to_chars(number, number + sizeof number, m.id).ptr);
                    out += animal;
                    json_text::appendHundredths(out, m.milk);
                    out += day;
                    out += time;
                });
    // The sums are complete only after the last row, so they follow the list in the answer.
    return list.finish(R"(,"sum":)" + records::bireyPeridSum(sums).dump() + "}");
}

// Gives the same sum object as bireymilk1 for the range, from cowSums and without writing out
// rows.
Reply bireymilkperiod(RequestContext& context) {
    const MilkRange range = milkRangeOf(context.body);
    return Reply::ok(
        records::bireyPeridSum(MilkStore(context.db).cowSums(context.caller->farm, range.first, range.last)));
}

constexpr RightSet kCowMilkWrite = RightSet::of(Right::hmw);
// Either right is enough here. The batch add uses this set too, so a caller with only mw may call
// addmanymilk but not addcowmilk.
constexpr RightSet kCowMilkChange = RightSet::anyOf({Right::hmw, Right::mw});
constexpr RightSet kMilkRead = RightSet::of(Right::mr);
constexpr Identity kNone = Identity::none();
constexpr Identity kEmail = Identity::emailKey();

// clang-format off
constexpr Endpoint kRows[] = {
    // name              access           body          scope        rights          identity handler
    {"addcowmilk",      Access::Session, Body::Object, Scope::Farm, kCowMilkWrite,  kNone,   addcowmilk},
    {"addmanymilk",     Access::Session, Body::Object, Scope::Farm, kCowMilkChange, kNone,   addmanymilk},
    {"editcowmilk",     Access::Session, Body::Object, Scope::Farm, kCowMilkChange, kNone,   editcowmilk},
    {"delcowmilk",      Access::Session, Body::Object, Scope::Farm, kCowMilkChange, kNone,   delcowmilk},
    {"bireymilk1",      Access::Session, Body::Object, Scope::Farm, kMilkRead,      kEmail,  bireymilk1, kReads},
    {"bireymilkperiod", Access::Session, Body::Object, Scope::Farm, kMilkRead,      kEmail,  bireymilkperiod, kReads},
};
// clang-format on

} // namespace

// The handlers are private to their namespace, so other code reaches them through this table.
void registerCowMilkEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
