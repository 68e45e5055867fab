#include "cow_milk_endpoints.h"

#include "database.h"
#include "derived_data.h"
#include "detail_store.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "request_context.h"
#include "request_fields.h"
#include "time_text.h"

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

inline constexpr double kMaxLitres = 100.0;

double litres(const Json& milk) {
    const auto it = milk.find("milk");
    if (it == milk.end() || !it->is_number())
        throw Refusal(errors::kInvalid);
    const double value = it->get<double>();
    if (!(value > 0.0 && value <= kMaxLitres))
        throw Refusal("AddCowMilk_miktarerr");
    return value;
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
    const qint64 animal = fields::integer(milk, "hid");
    const double amount = litres(milk);
    const QString period = milkingTime(milk);
    const QDate day = fields::date(milk, "mdate");
    QString birim = fields::textOrEmpty(milk, "birim").trimmed();
    if (birim.isEmpty())
        birim = QStringLiteral("lt");
    const qint64 farm = context.caller->farm;
    const QDate today = DerivedData(context.db).farmToday(farm);

    Database::Transaction tx(context.db);
    DetailStore store(context.db);
    const std::optional<AnimalRecord> record = store.liveAnimal(farm, animal);
    if (!record || record->gender != 0)
        throw Refusal(errors::kNotFound);
    if (!day.isValid() || day > today)
        throw Refusal(errors::kDate);
    bool inLactation = false;
    for (const LactationPeriod& period : store.lactations(farm, *record, today))
        inLactation = inLactation || (day >= period.span.start && day <= period.span.end);
    if (!inLactation)
        throw Refusal("AddCowMilk_sagmalerr");
    // One record per animal, day and milking time: a second entry replaces the first.
    context.db.run(QStringLiteral("INSERT INTO cow_milk (farm_id, animal_id, mdate, period, milk, birim) "
                                  "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (animal_id, mdate, period) "
                                  "DO UPDATE SET milk = excluded.milk, birim = excluded.birim"),
                   {farm, animal, dateText(day), period, amount, birim});
    tx.commit();
    return Reply::ok(true);
}

constexpr RightSet kCowMilkWrite = RightSet::of(Right::hmw);
constexpr Identity kNone = Identity::none();

// clang-format off
constexpr Endpoint kRows[] = {
    // name          access           body          scope        rights         identity handler
    {"addcowmilk",  Access::Session, Body::Object, Scope::Farm, kCowMilkWrite, kNone,   addcowmilk},
};
// clang-format on

} // namespace

void registerCowMilkEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
