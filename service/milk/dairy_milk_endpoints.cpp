/*
 * Keeps the dairy's whole milk for each day and milking time, and books what was sold of it in
 * finance. A record passes through readMilking, which checks it and works out its two incomes;
 * then MilkStore saves it and bookIncomes writes the sales under the record's id. Saving and
 * booking share one transaction, as do deleting a record and its incomes, so milk and finance
 * change together or not at all. The reading handlers return records and sums for a range of days.
 */
#include "dairy_milk_endpoints.h"

#include "database.h"
#include "derived_data.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "finance_module.h"
#include "milk_fields.h"
#include "milk_records.h"
#include "milk_store.h"
#include "request_context.h"
#include "request_fields.h"
#include "time_text.h"

#include <cmath>
#include <cstdlib>

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

inline constexpr int kMaxListRecords = 20;
inline constexpr qint64 kMaxCows = 10000;
inline constexpr qint64 kWholesaleSlack = 5; // 0.05 litres

// One key serves for all figures that do not fit: a missing amount, quantities that do not add up,
// an unknown milking time, a cow count out of range and an income past its limit.
constexpr char kInconsistent[] = "Addmilk_validerr";

// An amount or a price in hundredths; past its ceiling the record cannot be a dairy's.
qint64 quantity(const Json& milk, const char* key) {
    // The sign is not tested here; readMilking does that later, with keys of its own.
    const std::optional<qint64> value = fields::hundredths(milk, key);
    if (!value)
        throw Refusal(kInconsistent);
    return *value;
}

// An income as booked in finance, refused past what finance itself takes.
qint64 income(qint64 sold, qint64 price, const char* key) {
    // Both factors are in hundredths, so their product is divided by 100 once: 1250 (12.50 litres)
    // times 330 (3.30) gives 4125, or 41.25. Working in double keeps a huge product from
    // overflowing an integer.
    const double cents = std::round(double(sold) * double(price) / 100.0);
    // The limit is in whole units and is scaled to hundredths. The test has to precede the cast,
    // which is undefined for a value that does not fit the integer.
    if (cents > double(fields::amountLimit(key)) * 100.0)
        throw Refusal(kInconsistent);
    return qint64(cents);
}

// Reads and checks one record under the day-list rules; the incomes are worked out here, never taken.
DairyMilking readMilking(const Json& milk, QDate today) {
    if (!milk.is_object())
        throw Refusal(errors::kInvalid);
    DairyMilking m;
    m.id = fields::integer(milk, "id");
    m.milked = quantity(milk, "milked");
    m.unused = quantity(milk, "unused");
    m.calves = quantity(milk, "calves");
    m.rsold = quantity(milk, "rsold");
    m.wsold = quantity(milk, "wsold");
    m.rprice = quantity(milk, "rprice");
    m.wprice = quantity(milk, "wprice");
    const auto cows = milk.find("cows");
    // A missing or null count leaves m.cows empty, which is not the same as 0 cows.
    if (cows != milk.end() && !cows->is_null())
        m.cows = fields::integer(milk, "cows");
    m.period = fields::text(milk, "period");
    m.birim = milkUnitOf(milk);
    if (m.milked <= 0)
        throw Refusal("Addmilk_miktarerr");
    // This precedes the balance below, so a negative figure gets its own key and not the one for a
    // mismatch.
    for (qint64 value : {m.unused, m.calves, m.rsold, m.wsold, m.rprice, m.wprice}) {
        if (value < 0)
            throw Refusal("Addmilk_not0less");
    }
    // What is neither unused, fed to calves nor sold retail must be the wholesale amount. With
    // 10000 milked, 200 unused, 800 for calves and 1000 retail, 8000 is left: 7995 to 8005 pass
    // and 8006 is refused.
    if (std::llabs(m.wsold - (m.milked - m.unused - m.calves - m.rsold)) > kWholesaleSlack)
        throw Refusal(kInconsistent);
    static const QStringList times{QStringLiteral("m"), QStringLiteral("e"), QStringLiteral("n"),
                                   QStringLiteral("t")};
    // The cow count is tested only when one was given; 0 and 10000 both pass.
    if (!times.contains(m.period) || (m.cows && (*m.cows < 0 || *m.cows > kMaxCows)))
        throw Refusal(kInconsistent);
    m.day = fields::date(milk, "mdate");
    if (!milkDayAllowed(m.day, today))
        throw Refusal(errors::kDate);
    // The key also selects the finance limit the income is held to. By now the quantities and
    // prices are known not to be negative.
    m.rgelir = income(m.rsold, m.rprice, "rgelir");
    m.wgelir = income(m.wsold, m.wprice, "wgelir");
    return m;
}

// Books the record's sales; `before` is the record as stored until this save, when it is an edit.
void bookIncomes(Database& db, qint64 farm, const DairyMilking& m, const std::optional<DairyMilking>& before) {
    // The record needs its id before this runs, as both incomes are booked under it. The former
    // notes are rebuilt from the stored quantity, unit and price, and are empty for a new record.
    FinanceStore finance(db);
    const QString formerRetail = before ? milkSaleNote(before->rsold, before->birim, before->rprice) : QString();
    const QString formerWholesale =
        before ? milkSaleNote(before->wsold, before->birim, before->wprice) : QString();
    // Both sales are passed on every time, even when an income is 0, so an edit that drops a sale
    // reaches finance too.
    finance.setMilkIncome(farm, m.id, 'r', m.rgelir, milkSaleNote(m.rsold, m.birim, m.rprice), formerRetail, m.day);
    finance.setMilkIncome(farm, m.id, 'w', m.wgelir, milkSaleNote(m.wsold, m.birim, m.wprice), formerWholesale,
                          m.day);
}

Reply totalmilk1(RequestContext& context) {
    const MilkRange range = milkRangeOf(context.body);
    const qint64 farm = context.caller->farm;
    MilkStore store(context.db);
    Json list = Json::array();
    for (const DairyMilking& milking : store.dairyBetween(farm, range.first, range.last))
        list.push_back(records::totalMilk(milking));
    Json data = Json::object();
    data["list"] = std::move(list);
    // The sums come from the store for the same range and are not added up from the rows above.
    data["sum"] = records::totalPeridSum(store.dairySums(farm, range.first, range.last));
    return Reply::ok(std::move(data));
}

Reply totalmilkperiod1(RequestContext& context) {
    const MilkRange range = milkRangeOf(context.body);
    return Reply::ok(records::totalPeridSum(
        MilkStore(context.db).dairySums(context.caller->farm, range.first, range.last)));
}

Reply addtotalmilklist(RequestContext& context) {
    const auto list = context.body.find("list");
    // The list may hold 1 to 20 records.
    if (list == context.body.end() || !list->is_array() || list->empty() || list->size() > kMaxListRecords)
        throw Refusal(errors::kInvalid);
    const qint64 farm = context.caller->farm;
    const QDate today = DerivedData(context.db).farmToday(farm);
    std::vector<DairyMilking> milkings;
    for (const Json& item : *list) {
        DairyMilking m = readMilking(item, today);
        // The list takes new records only; changing a stored one goes through addtotalmilk1.
        if (m.id != 0)
            throw Refusal(errors::kInvalid);
        // Two records for the same day and milking time are refused before anything is written.
        // With at most 20 records this takes no more than 190 comparisons.
        for (const DairyMilking& earlier : milkings) {
            if (earlier.day == m.day && earlier.period == m.period)
                throw Refusal(errors::kDuplicate);
        }
        milkings.push_back(std::move(m));
    }
    Database::Transaction tx(context.db);
    MilkStore store(context.db);
    for (DairyMilking& m : milkings) {
        // 0 is passed as the id because the record is not stored yet. A refusal at the third
        // record also undoes the first two and their incomes.
        if (store.dairyTaken(farm, m.day, m.period, 0))
            throw Refusal(errors::kDuplicate);
        // The new id has to be kept, since bookIncomes uses it.
        m.id = store.insertDairy(farm, m);
        bookIncomes(context.db, farm, m, std::nullopt);
    }
    tx.commit();
    return Reply::ok(true);
}

// Adds a record when the id is 0 and changes the stored one when it is positive; a negative id is
// refused.
Reply addtotalmilk1(RequestContext& context) {
    const qint64 farm = context.caller->farm;
    const QDate today = DerivedData(context.db).farmToday(farm);
    DairyMilking m = readMilking(fields::object(context.body, "milk"), today);
    if (m.id < 0)
        throw Refusal(errors::kInvalid);
    Database::Transaction tx(context.db);
    MilkStore store(context.db);
    std::optional<DairyMilking> stored;
    if (m.id > 0) {
        // Read before the update overwrites it, because bookIncomes needs the former figures
        // afterwards.
        stored = store.dairyMilking(farm, m.id);
        if (!stored)
            throw Refusal(errors::kNotFound);
        m.birim = stored->birim; // not among the fields an edit changes
    }
    // An edit may move the record to another day or time. Its own id goes along, as it may already
    // hold that place itself; for a new record the id is still 0.
    if (store.dairyTaken(farm, m.day, m.period, m.id))
        throw Refusal(errors::kDuplicate);
    if (m.id > 0)
        store.updateDairy(farm, m);
    else
        m.id = store.insertDairy(farm, m);
    // For a new record `stored` is empty here, which tells bookIncomes that no former sale exists.
    bookIncomes(context.db, farm, m, stored);
    tx.commit();
    return Reply::ok(m.id);
}

Reply deltotalmilk(RequestContext& context) {
    const qint64 id = fields::integer(context.body, "mid");
    const qint64 farm = context.caller->farm;
    Database::Transaction tx(context.db);
    if (!MilkStore(context.db).deleteDairy(farm, id))
        throw Refusal(errors::kNotFound);
    // Runs only after the milk record was found under the caller's farm and deleted.
    FinanceStore(context.db).removeMilkIncomes(farm, id);
    tx.commit();
    return Reply::ok(true);
}

// The two reading handlers ask for mr and the writing ones for mw. The rows marked kReads are
// those whose handlers open no transaction.
constexpr RightSet kRead = RightSet::of(Right::mr);
constexpr RightSet kWrite = RightSet::of(Right::mw);
constexpr Identity kNone = Identity::none();
constexpr Identity kEmail = Identity::emailKey();

// clang-format off
constexpr Endpoint kRows[] = {
    // name               access           body          scope        rights  identity handler
    {"totalmilk1",       Access::Session, Body::Object, Scope::Farm, kRead,  kEmail,  totalmilk1, kReads},
    {"totalmilkperiod1", Access::Session, Body::Object, Scope::Farm, kRead,  kEmail,  totalmilkperiod1, kReads},
    {"addtotalmilklist", Access::Session, Body::Object, Scope::Farm, kWrite, kNone,   addtotalmilklist},
    {"addtotalmilk1",    Access::Session, Body::Object, Scope::Farm, kWrite, kNone,   addtotalmilk1},
    {"deltotalmilk",     Access::Session, Body::Object, Scope::Farm, kWrite, kNone,   deltotalmilk},
};
// clang-format on

} // namespace

// Names become callable only through this call, as the rows and handlers are not visible outside.
void registerDairyMilkEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
