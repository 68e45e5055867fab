/*
 * Five small value types carry the dashboard's figures, and SummaryData gathers them with the herd
 * list and separate counts of its own. The five are QML value types whose figures start at 0,
 * while SummaryData is a plain struct for the C++ side. Each type is listed again for
 * Boost.Describe after its definition, so a new figure has to be added in both places.
 */
#pragma once

// The summary family: the dashboard figures of one farm. A default-constructed figure record is the
// empty one (every figure 0), which the dashboard shows for a part that a reply lacks.

#include "herd_records.h"
#include "json_fields.h"
#include "record_json_fwd.h"

#include <QList>
#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// Animals by class.
class Numbers {
    Q_GADGET
    QML_VALUE_TYPE(numbers)

public:
    VELBROOK_PROPERTY(int, inek) = 0;
    VELBROOK_PROPERTY(int, duve) = 0;
    VELBROOK_PROPERTY(int, tosun) = 0;
    VELBROOK_PROPERTY(int, dana) = 0;
    VELBROOK_PROPERTY(int, buz) = 0;
    // Stored as its own figure: nothing here derives it from the five classes or checks it against
    // their sum.
    VELBROOK_PROPERTY(int, total) = 0;

    static std::optional<Numbers> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;
    bool operator==(const Numbers&) const = default;
};
// Boost.Describe sees just the members named here; one left out stays invisible to code that walks
// the description.
BOOST_DESCRIBE_STRUCT(Numbers, (), (inek, duve, tosun, dana, buz, total))

// Animals by state.
class Durums {
    Q_GADGET
    QML_VALUE_TYPE(durums)

public:
    // The states are independent counts with no total beside them, and nothing here makes them
    // exclude one another.
    VELBROOK_PROPERTY(int, hasta) = 0;
    VELBROOK_PROPERTY(int, gebe) = 0;
    VELBROOK_PROPERTY(int, sagmal) = 0;
    VELBROOK_PROPERTY(int, kuru) = 0;
    VELBROOK_PROPERTY(int, tohum) = 0;
    VELBROOK_PROPERTY(int, fresh) = 0;
    VELBROOK_PROPERTY(int, open) = 0;
    VELBROOK_PROPERTY(int, besi) = 0;

    static std::optional<Durums> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;
    bool operator==(const Durums&) const = default;
};
BOOST_DESCRIBE_STRUCT(Durums, (), (hasta, gebe, sagmal, kuru, tohum, fresh, open, besi))

// Reminders due today and this week.
class NotifSum {
    Q_GADGET
    QML_VALUE_TYPE(notifSum)

public:
    VELBROOK_PROPERTY(int, day) = 0;
    VELBROOK_PROPERTY(int, week) = 0;

    static std::optional<NotifSum> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;
    bool operator==(const NotifSum&) const = default;
};
BOOST_DESCRIBE_STRUCT(NotifSum, (), (day, week))

// Finance sums: income, receivables, expense, debts, profit.
class FinSum {
    Q_GADGET
    QML_VALUE_TYPE(finSum)

public:
    VELBROOK_PROPERTY(double, gelir) = 0.0;
    VELBROOK_PROPERTY(double, alacak) = 0.0;
    VELBROOK_PROPERTY(double, gider) = 0.0;
    VELBROOK_PROPERTY(double, borc) = 0.0;
    // Kept as a figure of its own, not worked out here from the other four.
    VELBROOK_PROPERTY(double, kar) = 0.0;

    static std::optional<FinSum> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;
    // Compares the doubles exactly, without a tolerance, so sums that differ only by rounding
    // count as unequal.
    bool operator==(const FinSum&) const = default;
};
BOOST_DESCRIBE_STRUCT(FinSum, (), (gelir, alacak, gider, borc, kar))

// The herd's yearly days in milk and the milk total.
class MilkSum {
    Q_GADGET
    QML_VALUE_TYPE(milkSum)

public:
    VELBROOK_PROPERTY(int, dim) = 0;
    VELBROOK_PROPERTY(double, sut) = 0.0;

    static std::optional<MilkSum> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;
    bool operator==(const MilkSum&) const = default;
};
BOOST_DESCRIBE_STRUCT(MilkSum, (), (dim, sut))

// The reply of "summary".
struct SummaryData {
    // An optional part tells "not in the reply" (nullopt) from "present with every figure 0"; test
    // it before reading its figures.
    std::optional<Numbers> numbers;
    std::optional<Durums> durums;
    // Not optional, so an empty list does not tell a missing herd from a herd without animals.
    QList<HerdItem> herd;
    std::optional<NotifSum> notif;
    std::optional<FinSum> fin;
    std::optional<MilkSum> milk;
    qint64 allcows = 0;
    qint64 deleted = 0;
    qint64 disposed = 0;
    qint64 sire = 0;
    qint64 events = 0;

    static std::optional<SummaryData> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(SummaryData, (),
                      (numbers, durums, herd, notif, fin, milk, allcows, deleted, disposed, sire, events))
