#pragma once

// The milk family: the whole dairy's milkings with their sales (TotalMilk) and the sums of a period, the
// milkings of single cows (BireyMilk) with their sums, the milking cows offered for the bulk entry, and
// the milking time every record names.

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// The time of a milking; travels as its one-letter code.
namespace MilkTime {
Q_NAMESPACE
QML_ELEMENT

enum Value { morning, evening, noon, night };
Q_ENUM_NS(Value)

inline constexpr Value all[] = {morning, evening, noon, night};

QString code(Value value);
// Exact, case-sensitive match of a code; anything else is no milking time.
std::optional<Value> fromCode(const QString& code);
// The translation key of the label ("shared_sabah" ...).
QString labelKey(Value value);
// The label in the current language.
QString timeText(Value value);

} // namespace MilkTime

namespace MilkTime {
// Where a milking time must be set; a record's nullable time reads an unknown code as none.
Value fromCodeOrMorning(const QString& code);
} // namespace MilkTime

template <> struct JsonEnum<MilkTime::Value> {
    static constexpr auto decode = &MilkTime::fromCodeOrMorning;
    static constexpr auto decodeOrNone = &MilkTime::fromCode;
    static constexpr auto encode = &MilkTime::code;
};

// One milking of the whole dairy: the amounts and what became of them, the prices and the incomes.
class TotalMilk {
    Q_GADGET
    QML_VALUE_TYPE(totalMilk)

public:
    VELBROOK_PROPERTY(qint64, id) = 0;   // 0 for a record not yet saved
    Q_PROPERTY(int cows READ cowsOrZero) // number of cows milked; QML sees none as 0
    std::optional<int> cows;
    VELBROOK_PROPERTY(QString, birim) = QStringLiteral("lt"); // unit of the amounts
    VELBROOK_PROPERTY(double, milked) = 0;
    VELBROOK_PROPERTY(double, unused) = 0;   // unfit for use
    VELBROOK_PROPERTY(double, calves) = 0;   // fed to calves
    VELBROOK_PROPERTY(double, rsold) = 0;    // sold retail
    VELBROOK_PROPERTY(double, wsold) = 0;    // delivered wholesale
    Q_PROPERTY(QString mdate READ mdateText) // year-month-day
    std::optional<QString> mdate;
    Q_PROPERTY(MilkTime::Value period READ periodOrMorning)
    std::optional<MilkTime::Value> period;
    VELBROOK_PROPERTY(double, rprice) = 0;
    VELBROOK_PROPERTY(double, wprice) = 0;
    VELBROOK_PROPERTY(double, rgelir) = 0; // retail income
    VELBROOK_PROPERTY(double, wgelir) = 0; // wholesale income

    // An edited milking: the given cows (this record's when none), time and amounts; what is left of the
    // milk goes wholesale. The incomes are worked out again from the amounts sold and the prices, so that
    // every income sum stays right.
    TotalMilk copyWith(std::optional<int> newCows, std::optional<MilkTime::Value> newPeriod, double newCalves,
                       double newMilked, double newRsold, double newUnused) const;

    int cowsOrZero() const { return cows.value_or(0); }
    QString mdateText() const { return mdate.value_or(QString()); }
    MilkTime::Value periodOrMorning() const { return period.value_or(MilkTime::morning); }

    static std::optional<TotalMilk> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const TotalMilk&) const = default;
};
BOOST_DESCRIBE_STRUCT(TotalMilk, (),
                      (id, cows, birim, milked, unused, calves, rsold, wsold, mdate, period, rprice, wprice,
                       rgelir, wgelir))
template <> inline constexpr auto jsonRules<TotalMilk> = std::tuple{required(&TotalMilk::milked)};

// The dairy's sums of a period.
struct TotalPeridSum {
    double milked = 0;
    double sagmal = 0; // milking cows of the period
    double unused = 0;
    double calves = 0;
    double rsold = 0;
    double wsold = 0;
    double rgelir = 0;
    double wgelir = 0;
    double perday = 0; // the dairy's average yield per day
    double percow = 0; // average yield per milking cow and day

    static std::optional<TotalPeridSum> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const TotalPeridSum&) const = default;
};
BOOST_DESCRIBE_STRUCT(TotalPeridSum, (),
                      (milked, sagmal, unused, calves, rsold, wsold, rgelir, wgelir, perday, percow))

// The dairy's milkings of a period with their sums.
struct TotalMilkResponse {
    QList<TotalMilk> list;
    std::optional<TotalPeridSum> sum;

    static std::optional<TotalMilkResponse> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const TotalMilkResponse&) const = default;
};
BOOST_DESCRIBE_STRUCT(TotalMilkResponse, (), (list, sum))

// One cow's amount at one milking.
class BireyMilk {
    Q_GADGET
    QML_VALUE_TYPE(bireyMilk)

public:
    VELBROOK_PROPERTY(qint64, id) = 0;
    VELBROOK_PROPERTY(qint64, hid) = 0; // the animal
    VELBROOK_PROPERTY(QString, kupe);
    VELBROOK_PROPERTY(QString, name);
    Q_PROPERTY(double milk READ milkOrZero)
    std::optional<double> milk;
    Q_PROPERTY(QString mdate READ mdateText)
    std::optional<QString> mdate;
    Q_PROPERTY(MilkTime::Value period READ periodOrMorning)
    std::optional<MilkTime::Value> period;

    // The same cow's record with the given date and time, and the given amount or this record's.
    BireyMilk copyWith(const QString& newDate, std::optional<double> newMilk,
                       std::optional<MilkTime::Value> newPeriod) const;

    double milkOrZero() const { return milk.value_or(0); }
    QString mdateText() const { return mdate.value_or(QString()); }
    MilkTime::Value periodOrMorning() const { return period.value_or(MilkTime::morning); }

    static std::optional<BireyMilk> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const BireyMilk&) const = default;
};
BOOST_DESCRIBE_STRUCT(BireyMilk, (), (id, hid, kupe, name, milk, mdate, period))

template <class T> struct JsonValue;
// A list of per-cow records reads like any list, except that the texts a year repeats (each animal's ear tag
// and name, each day's date) are held once and shared by every record that carries them.
template <> struct JsonValue<QList<BireyMilk>> {
    static bool read(simdjson::dom::element e, QList<BireyMilk>& out);
};

// One cow's sums of a period.
struct BireyPeridSum {
    double milk = 0;
    double perday = 0;
    double percow = 0;
    double days = 0;

    static std::optional<BireyPeridSum> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const BireyPeridSum&) const = default;
};
BOOST_DESCRIBE_STRUCT(BireyPeridSum, (), (milk, perday, percow, days))

// The single cows' milkings of a period with their sums.
struct BireyMilkResponse {
    QList<BireyMilk> list;
    std::optional<BireyPeridSum> sum;

    static std::optional<BireyMilkResponse> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const BireyMilkResponse&) const = default;
};
BOOST_DESCRIBE_STRUCT(BireyMilkResponse, (), (list, sum))

// A milking cow offered for the bulk entry, with the amount entered for it there (never read).
class SagmalCow {
    Q_GADGET
    QML_VALUE_TYPE(sagmalCow)

public:
    VELBROOK_PROPERTY(qint64, hid) = 0;
    VELBROOK_PROPERTY(QString, kupe);
    VELBROOK_PROPERTY(QString, name);
    VELBROOK_PROPERTY(double, milk) = 0;

    SagmalCow copyWith(double amount) const;

    static std::optional<SagmalCow> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const SagmalCow&) const = default;
};
BOOST_DESCRIBE_STRUCT(SagmalCow, (), (hid, kupe, name))
template <> inline constexpr auto jsonRules<SagmalCow> = allRequired;
