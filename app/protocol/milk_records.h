#pragma once

// The milk family: the whole dairy's milkings with their sales (TotalMilk) and the sums of a period, the
// milkings of single cows (BireyMilk) with their sums, the milking cows offered for the bulk entry, and
// the milking time every record names.

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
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

// The per-cow records of a range, each held once as a small entry: its ids, amount, milking time, and
// the places of its animal (ear tag and name, held once per animal) and of its day (the day's text, held
// once per day). A reply's list is read straight into it, each ear tag, name and day made once, with no
// record made on the way; the maps by day, by animal and by chart key hold places in it. Reads as a list
// of records; a copy shares the storage until one of them changes.
class CowMilkStore {
public:
    CowMilkStore() = default;
    explicit CowMilkStore(const QList<BireyMilk>& records);

    qsizetype size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    // The record at `i` as the service sent it.
    BireyMilk at(qsizetype i) const;
    BireyMilk first() const { return at(0); }
    BireyMilk last() const { return at(size() - 1); }
    QList<BireyMilk> records() const;

    qint64 id(qsizetype i) const { return entries_[i].id; }
    qint64 hid(qsizetype i) const { return animals_[entries_[i].animal].hid; }
    const QString& kupe(qsizetype i) const { return animals_[entries_[i].animal].kupe; }
    const QString& name(qsizetype i) const { return animals_[entries_[i].animal].name; }
    std::optional<double> milk(qsizetype i) const {
        return entries_[i].hasMilk ? std::optional<double>(entries_[i].milk) : std::nullopt;
    }
    double milkOrZero(qsizetype i) const { return entries_[i].hasMilk ? entries_[i].milk : 0.0; }
    bool hasDay(qsizetype i) const { return entries_[i].day >= 0; }
    // The day as sent; empty without one.
    const QString& dayText(qsizetype i) const;
    MilkTime::Value periodOrMorning(qsizetype i) const {
        return entries_[i].period < 0 ? MilkTime::morning : MilkTime::Value(entries_[i].period);
    }

    // The animal and day places of a record: equal places, equal animal (id, ear tag, name) or day text.
    int animalOf(qsizetype i) const { return entries_[i].animal; }
    int dayOf(qsizetype i) const { return entries_[i].day; }
    int animalCount() const { return int(animals_.size()); }
    size_t animalDigest(int place) const {
        return qHashMulti(1, animals_[place].hid, animals_[place].kupe, animals_[place].name);
    }
    int dayCount() const { return int(days_.size()); }
    const QString& day(int place) const { return days_[place]; }
    // The place of the record's ear tag in character-code order; equal tags, equal places.
    int tagRank(qsizetype i) const { return tagRanks_[entries_[i].animal]; }

    // The place of the record with `id`; -1 when there is none.
    qsizetype indexOf(qint64 id) const;
    void replace(qsizetype i, const BireyMilk& record);
    void removeAt(qsizetype i);

    // The JSON array of the records; one bad record fails it, by BireyMilk's field rules.
    static std::optional<CowMilkStore> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;
    // The same records in the same order.
    bool operator==(const CowMilkStore& other) const;

private:
    struct Animal {
        qint64 hid = 0;
        QString kupe;
        QString name;
    };
    struct Entry {
        qint64 id = 0;
        double milk = 0;
        qint32 animal = 0;
        qint32 day = -1;   // -1: none sent
        qint8 period = -1; // -1: none sent
        bool hasMilk = false;
    };

    Entry entryOf(const BireyMilk& record, int animal, int day) const;
    int animalPlace(const BireyMilk& record);
    int dayPlace(const std::optional<QString>& day);
    void rankTags();

    QList<Entry> entries_;
    QList<Animal> animals_;
    QStringList days_;
    QList<int> tagRanks_; // per animal
};

// The single cows' milkings of a period with their sums.
struct BireyMilkResponse {
    CowMilkStore list;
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
