/*
 * Renders rations and stock rows as JSON in a fixed key order. Each double goes through money() or
 * figure(), which round it and keep it finite, while absent optional values become null, so their
 * keys are still present.
 */
#include "ration_records.h"

#include <cmath>

namespace velbrook::service::records {

namespace {

using Json = nlohmann::ordered_json;

// JSON has no NaN or infinity, so these become 0. With scale 1000, 2.3456 becomes 2346 and then
// 2.346.
double rounded(double value, double scale) {
    return std::isfinite(value) ? std::round(value * scale) / scale : 0.0;
}

// Money and amounts with two decimals, feed values with three; always reals.
double money(double value) {
    return rounded(value, 100.0);
}
double figure(double value) {
    return rounded(value, 1000.0);
}

// For values that need no rounding; an optional double would pass through here unrounded.
template <class T> Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json target(const RationTarget& t) {
    Json json = Json::object();
    json["age"] = orNull(t.age);
    json["bw"] = orNull(t.bw);
    json["milk"] = orNull(t.milk);
    // Rounded before it is wrapped, so it cannot go through orNull().
    json["yag"] = t.yag ? Json(figure(*t.yag)) : Json(nullptr);
    json["gebe"] = orNull(t.gebe);
    json["caartis"] = orNull(t.caartis);
    json["dim"] = orNull(t.dim);
    return json;
}

Json values(const RationValues& v) {
    Json json = Json::object();
    json["km"] = figure(v.km);
    json["me"] = figure(v.me);
    json["hp"] = figure(v.hp);
    json["ca"] = figure(v.ca);
    json["p"] = figure(v.p);
    json["ndf"] = figure(v.ndf);
    json["kaba"] = figure(v.kaba);
    return json;
}

} // namespace

Json savedRation(const Ration& ration) {
    Json json = Json::object();
    json["id"] = ration.id;
    json["name"] = ration.name.toStdString();
    json["cost"] = money(ration.cost);
    json["type"] = ration.type.toStdString();
    json["anyonik"] = ration.anyonik;
    json["rasfor"] = ration.rasfor ? target(*ration.rasfor) : Json(nullptr);
    Json items = Json::array();
    // Each inner pair starts with a string, so the library builds an object and not an array of
    // arrays.
    for (const RationItem& item : ration.items)
        items.push_back({{"id", item.feed}, {"mik", money(item.mik)}});
    json["items"] = std::move(items);
    json["values"] = ration.values ? values(*ration.values) : Json(nullptr);
    json["count"] = ration.count;
    return json;
}

Json stockList(const std::vector<StockRow>& rows) {
    Json list = Json::array();
    for (const StockRow& row : rows)
        list.push_back({{"id", row.feed}, {"stok", money(row.stok)}});
    // The list is wrapped in an object; without rows it is an empty array, not null.
    Json json = Json::object();
    json["stoklist"] = std::move(list);
    return json;
}

} // namespace velbrook::service::records
