/*
 * Turns stored milkings and period sums into JSON objects. Amounts arrive as whole hundredths and
 * leave as reals, while averages are worked out here from the sums. Nothing is read from the
 * database and no state is kept.
 */
#include "milk_records.h"

#include "time_text.h"

#include <cmath>

namespace velbrook::service::records {

namespace {

using Json = nlohmann::ordered_json;

double amount(qint64 value) {
    return fromHundredths(value) + 0.0;
}

// A quotient to two decimals; a divisor of 0 gives 0.0.
double ratio(double value, double divisor) {
    // Days or cows can be 0 for an empty range, so the average becomes 0.0 instead of an infinity
    // or NaN. 1000 litres over 3 days gives 333.33.
    if (divisor == 0.0)
        return 0.0;
    const double rounded = std::round(value / divisor * 100.0) / 100.0;
    return std::isfinite(rounded) ? rounded + 0.0 : 0.0;
}

} // namespace

Json totalMilk(const DairyMilking& m) {
    Json json = Json::object();
    json["id"] = m.id;
    // An unknown cow count is written as null, which keeps it apart from a count of 0.
    json["cows"] = m.cows ? Json(*m.cows) : Json(nullptr);
    json["birim"] = m.birim.toStdString();
    json["milked"] = amount(m.milked);
    json["unused"] = amount(m.unused);
    json["calves"] = amount(m.calves);
    json["rsold"] = amount(m.rsold);
    json["wsold"] = amount(m.wsold);
    json["mdate"] = dateText(m.day).toStdString();
    json["period"] = m.period.toStdString();
    json["rprice"] = amount(m.rprice);
    json["wprice"] = amount(m.wprice);
    json["rgelir"] = amount(m.rgelir);
    json["wgelir"] = amount(m.wgelir);
    return json;
}

Json totalPeridSum(const DairySums& sums) {
    const double milked = fromHundredths(sums.milked);
    const double perday = ratio(milked, double(sums.days));
    const double sagmal = std::round(sums.sagmal * 100.0) / 100.0;
    Json json = Json::object();
    json["milked"] = amount(sums.milked);
    json["sagmal"] = sagmal + 0.0;
    json["unused"] = amount(sums.unused);
    json["calves"] = amount(sums.calves);
    json["rsold"] = amount(sums.rsold);
    json["wsold"] = amount(sums.wsold);
    json["rgelir"] = amount(sums.rgelir);
    json["wgelir"] = amount(sums.wgelir);
    json["perday"] = perday;
    // Divides by the unrounded mean cow count: 900 litres over 2 days with 12.5 cows gives 450 /
    // 12.5 = 36.0.
    json["percow"] = ratio(sums.days > 0 ? milked / double(sums.days) : 0.0, sums.sagmal);
    return json;
}

Json bireyPeridSum(const CowSums& sums) {
    const double milk = fromHundredths(sums.milk);
    Json json = Json::object();
    json["milk"] = amount(sums.milk);
    json["perday"] = ratio(milk, double(sums.days));
    // Cow-days, not days, are the divisor: 100 litres from 5 cow-days over 2 days gives 20 here
    // and 50 per day.
    json["percow"] = ratio(milk, double(sums.cowDays));
    json["days"] = double(sums.days);
    return json;
}

} // namespace velbrook::service::records
