#include "cow_milk_endpoints.h"

#include "database.h"
#include "derived_data.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "milk_range.h"
#include "milk_records.h"
#include "milk_store.h"
#include "request_context.h"
#include "request_fields.h"
#include "time_text.h"

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

inline constexpr qint64 kMaxHundredths = 100 * 100;

qint64 litres(const Json& milk) {
    const auto it = milk.find("milk");
    if (it == milk.end() || !it->is_number())
        throw Refusal(errors::kInvalid);
    const double value = it->get<double>();
    if (!(value > 0.0))
        throw Refusal("AddCowMilk_miktarerr");
    const qint64 amount = hundredths(value);
    if (amount <= 0 || amount > kMaxHundredths)
        throw Refusal("AddCowMilk_miktarerr");
    return amount;
}

QString milkingTime(const Json& milk) {
    const QString period = fields::text(milk, "period");
    static const QStringList known{QStringLiteral("m"), QStringLiteral("e"), QStringLiteral("n"),
                                   QStringLiteral("t")};
    if (!known.contains(period))
        throw Refusal(errors::kInvalid);
    return period;
}

Reply addcowmilk(RequestContext& context) {
    const Json& milk = fields::object(context.body, "milk");
    CowMilkEntry entry;
    entry.animal = fields::integer(milk, "hid");
    entry.milk = litres(milk);
    entry.period = milkingTime(milk);
    entry.day = fields::date(milk, "mdate");
    entry.birim = fields::textOrEmpty(milk, "birim").trimmed();
    if (entry.birim.isEmpty())
        entry.birim = QStringLiteral("lt");
    const qint64 farm = context.caller->farm;
    const QDate today = DerivedData(context.db).farmToday(farm);

    Database::Transaction tx(context.db);
    MilkStore store(context.db);
    store.checkCowEntry(farm, entry, today);
    store.putCowMilk(farm, entry);
    tx.commit();
    return Reply::ok(true);
}

Reply editcowmilk(RequestContext& context) {
    const Json& milk = fields::object(context.body, "milk");
    const qint64 id = fields::integer(milk, "id");
    CowMilkEntry entry;
    entry.milk = litres(milk);
    entry.period = milkingTime(milk);
    entry.day = fields::date(milk, "mdate");
    const qint64 farm = context.caller->farm;
    const QDate today = DerivedData(context.db).farmToday(farm);

    Database::Transaction tx(context.db);
    MilkStore store(context.db);
    // The record names its animal; the one the request names is not trusted.
    const std::optional<qint64> animal = store.cowMilkAnimal(farm, id);
    if (!animal)
        throw Refusal(errors::kNotFound);
    entry.animal = *animal;
    store.checkCowEntry(farm, entry, today);
    if (store.cowTaken(entry.animal, entry.day, entry.period, id))
        throw Refusal(errors::kDuplicate);
    store.changeCowMilk(farm, id, entry);
    tx.commit();
    return Reply::ok(true);
}

Reply delcowmilk(RequestContext& context) {
    const qint64 id = fields::integer(context.body, "mid");
    Database::Transaction tx(context.db);
    if (!MilkStore(context.db).deleteCowMilk(context.caller->farm, id))
        throw Refusal(errors::kNotFound);
    tx.commit();
    return Reply::ok(true);
}

Reply bireymilk1(RequestContext& context) {
    const MilkRange range = milkRangeOf(context.body);
    const qint64 farm = context.caller->farm;
    MilkStore store(context.db);
    Json list = Json::array();
    for (const CowMilking& milking : store.cowBetween(farm, range.first, range.last))
        list.push_back(records::bireyMilk(milking));
    Json data = Json::object();
    data["list"] = std::move(list);
    data["sum"] = records::bireyPeridSum(store.cowSums(farm, range.first, range.last));
    return Reply::ok(std::move(data));
}

Reply bireymilkperiod(RequestContext& context) {
    const MilkRange range = milkRangeOf(context.body);
    return Reply::ok(
        records::bireyPeridSum(MilkStore(context.db).cowSums(context.caller->farm, range.first, range.last)));
}

constexpr RightSet kCowMilkWrite = RightSet::of(Right::hmw);
constexpr RightSet kCowMilkChange = RightSet::anyOf({Right::hmw, Right::mw});
constexpr RightSet kMilkRead = RightSet::of(Right::mr);
constexpr Identity kNone = Identity::none();
constexpr Identity kEmail = Identity::emailKey();

// clang-format off
constexpr Endpoint kRows[] = {
    // name              access           body          scope        rights          identity handler
    {"addcowmilk",      Access::Session, Body::Object, Scope::Farm, kCowMilkWrite,  kNone,   addcowmilk},
    {"editcowmilk",     Access::Session, Body::Object, Scope::Farm, kCowMilkChange, kNone,   editcowmilk},
    {"delcowmilk",      Access::Session, Body::Object, Scope::Farm, kCowMilkChange, kNone,   delcowmilk},
    {"bireymilk1",      Access::Session, Body::Object, Scope::Farm, kMilkRead,      kEmail,  bireymilk1},
    {"bireymilkperiod", Access::Session, Body::Object, Scope::Farm, kMilkRead,      kEmail,  bireymilkperiod},
};
// clang-format on

} // namespace

void registerCowMilkEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
