/*
 * Shapes plain sums and counts into the JSON objects of the dashboard's parts. The objects keep
 * the order in which keys are assigned, and a count missing from the map appears as 0 and not as
 * an absent key.
 */
#include "summary_records.h"

#include "finance_records.h"

#include <cmath>

namespace velbrook::service::records {

namespace {

// Rounds to two decimals: 12.346 becomes 1234.6, then 1235, then 12.35. NaN, infinity and values
// that overflow when multiplied give 0.
double money(double value) {
    const double rounded = std::round(value * 100.0) / 100.0;
    return std::isfinite(rounded) ? rounded + 0.0 : 0.0; // + 0.0: never "-0.0"
}

qint64 count(const std::map<std::string, qint64>& counts, const char* name) {
    const auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
}

} // namespace

nlohmann::ordered_json finSum(const FinanceSums& sums) {
    nlohmann::ordered_json fin = nlohmann::ordered_json::object();
    fin["gelir"] = moneyOf(sums.gelir);
    fin["alacak"] = moneyOf(sums.alacak);
    fin["gider"] = moneyOf(sums.gider);
    fin["borc"] = moneyOf(sums.borc);
    // Subtracted in whole hundredths before the conversion, so no rounding error enters: 12050 -
    // 5025 = 7025. alacak and borc take no part.
    fin["kar"] = moneyOf(sums.gelir - sums.gider);
    return fin;
}

nlohmann::ordered_json notifSum(const ReminderCounts& counts) {
    nlohmann::ordered_json notif = nlohmann::ordered_json::object();
    notif["day"] = counts.day;
    notif["week"] = counts.week;
    return notif;
}

nlohmann::ordered_json milkSum(qint64 dim, double sut) {
    nlohmann::ordered_json milk = nlohmann::ordered_json::object();
    milk["dim"] = dim;
    milk["sut"] = money(sut);
    return milk;
}

nlohmann::ordered_json numbers(const std::map<std::string, qint64>& counts) {
    nlohmann::ordered_json part = nlohmann::ordered_json::object();
    part["inek"] = count(counts, "inek");
    part["duve"] = count(counts, "duve");
    part["tosun"] = count(counts, "tosun");
    part["dana"] = count(counts, "dana");
    // The key sent is shorter than the one looked up, "buzagi"; renaming either one alone would
    // make this 0 or break readers.
    part["buz"] = count(counts, "buzagi");
    part["total"] = count(counts, "all");
    return part;
}

nlohmann::ordered_json durums(const std::map<std::string, qint64>& counts) {
    nlohmann::ordered_json part = nlohmann::ordered_json::object();
    // Each name is both the key looked up and the key sent.
    for (const char* name : {"hasta", "gebe", "sagmal", "kuru", "tohum", "fresh", "open", "besi"})
        part[name] = count(counts, name);
    return part;
}

} // namespace velbrook::service::records
