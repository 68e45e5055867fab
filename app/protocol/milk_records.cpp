#include "milk_records.h"

#include "json_record.h"
#include "localization.h"

#include <cmath>

namespace MilkTime {

QString code(Value value) {
    switch (value) {
    case morning:
        return QStringLiteral("m");
    case evening:
        return QStringLiteral("e");
    case noon:
        return QStringLiteral("n");
    case night:
        return QStringLiteral("t");
    }
    return {};
}

std::optional<Value> fromCode(const QString& text) {
    for (Value value : all) {
        if (code(value) == text)
            return value;
    }
    return std::nullopt;
}

Value fromCodeOrMorning(const QString& text) {
    return fromCode(text).value_or(morning);
}

QString labelKey(Value value) {
    switch (value) {
    case morning:
        return QStringLiteral("shared_sabah");
    case evening:
        return QStringLiteral("shared_aksam");
    case noon:
        return QStringLiteral("shared_oglen");
    case night:
        return QStringLiteral("shared_gece");
    }
    return {};
}

QString timeText(Value value) {
    return Localization::instance().translate(labelKey(value));
}

} // namespace MilkTime

TotalMilk TotalMilk::copyWith(std::optional<int> newCows, std::optional<MilkTime::Value> newPeriod,
                              double newCalves, double newMilked, double newRsold, double newUnused) const {
    TotalMilk copy = *this;
    copy.cows = newCows ? newCows : cows;
    copy.period = newPeriod;
    copy.calves = newCalves;
    copy.milked = newMilked;
    copy.rsold = newRsold;
    copy.unused = newUnused;
    // What is left of the edited amounts goes wholesale; both incomes follow, to the hundredth.
    copy.wsold = newMilked - (newCalves + newUnused + newRsold);
    const auto income = [](double litres, double price) { return std::round(litres * price * 100) / 100; };
    copy.rgelir = income(copy.rsold, copy.rprice);
    copy.wgelir = income(copy.wsold, copy.wprice);
    return copy;
}

BireyMilk BireyMilk::copyWith(const QString& newDate, std::optional<double> newMilk,
                              std::optional<MilkTime::Value> newPeriod) const {
    BireyMilk copy = *this;
    copy.mdate = newDate;
    copy.milk = newMilk ? newMilk : milk;
    copy.period = newPeriod;
    return copy;
}

SagmalCow SagmalCow::copyWith(double amount) const {
    SagmalCow copy = *this;
    copy.milk = amount;
    return copy;
}

VELBROOK_JSON_RECORD(TotalMilk)
VELBROOK_JSON_RECORD(TotalPeridSum)
VELBROOK_JSON_RECORD(TotalMilkResponse)
VELBROOK_JSON_RECORD(BireyMilk)
VELBROOK_JSON_RECORD(BireyPeridSum)
bool JsonValue<QList<BireyMilk>>::read(simdjson::dom::element e, QList<BireyMilk>& out) {
    simdjson::dom::array array;
    if (e.get_array().get(array))
        return false;
    QList<BireyMilk> list;
    list.reserve(qsizetype(array.size()));
    // Each ear tag, name and day is made once, before a record holds it, not once per record.
    const JsonTextSharing sharing;
    for (simdjson::dom::element item : array) {
        list.resize(list.size() + 1);
        if (!JsonValue<BireyMilk>::read(item, list.back()))
            return false;
    }
    out = std::move(list);
    return true;
}

VELBROOK_JSON_RECORD(BireyMilkResponse)
VELBROOK_JSON_RECORD(SagmalCow)
