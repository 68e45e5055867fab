#pragma once

// The milk family's outgoing records: the milkings of single cows, entered one or many at a time, and a
// batch of whole-dairy milkings.

#include "json_fields.h"
#include "milk_records.h"
#include "record_json_fwd.h"

#include <QList>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

// One amount of one cow.
struct NewCowMilk {
    qint64 hid = 0;
    double milk = 0;
    QString birim = QStringLiteral("lt");
    QString mdate; // year-month-day
    MilkTime::Value period = MilkTime::morning;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(NewCowMilk, (), (hid, milk, birim, mdate, period))

// One cow's row of a bulk entry.
class BireyCowMilk {
    Q_GADGET
    QML_VALUE_TYPE(bireyCowMilk)

public:
    VELBROOK_PROPERTY(qint64, hid) = 0;
    VELBROOK_PROPERTY(double, milk) = 0;

    nlohmann::ordered_json toJson() const;
    bool operator==(const BireyCowMilk&) const = default;
};
BOOST_DESCRIBE_STRUCT(BireyCowMilk, (), (hid, milk))

// The amounts of many cows at one milking; the caller of its entry dialog reads it from QML.
class ManyBireyMilk {
    Q_GADGET
    QML_VALUE_TYPE(manyBireyMilk)

public:
    VELBROOK_PROPERTY(QString, mdate);
    VELBROOK_PROPERTY(MilkTime::Value, period) = MilkTime::morning;
    VELBROOK_PROPERTY(double, milk) = 0; // total of the amounts
    VELBROOK_PROPERTY(int, sagmal) = 0;  // cows with an amount
    VELBROOK_PROPERTY(QString, birim) = QStringLiteral("lt");
    VELBROOK_PROPERTY(QList<BireyCowMilk>, list);

    nlohmann::ordered_json toJson() const;
    bool operator==(const ManyBireyMilk&) const = default;
};
BOOST_DESCRIBE_STRUCT(ManyBireyMilk, (), (mdate, period, milk, sagmal, birim, list))

// Several whole-dairy milkings saved at once.
struct AddTotalMilkListRequest {
    qint64 sid = 0;
    QList<TotalMilk> list;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(AddTotalMilkListRequest, (), (sid, list))

// A period of milk records; `units` is always "".
struct MilkDataRequest {
    qint64 sid = 0;
    QString email;
    QString units;
    QString start; // yyyy-MM-dd
    QString end;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(MilkDataRequest, (), (sid, email, units, start, end))

struct AddCowMilkRequest {
    qint64 sid = 0;
    NewCowMilk milk;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(AddCowMilkRequest, (), (sid, milk))

struct ManyMilkRequest {
    qint64 sid = 0;
    ManyBireyMilk milk;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(ManyMilkRequest, (), (sid, milk))

struct AddTotalMilkRequest {
    qint64 sid = 0;
    TotalMilk milk;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(AddTotalMilkRequest, (), (sid, milk))

struct EditCowMilkRequest {
    qint64 sid = 0;
    BireyMilk milk;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(EditCowMilkRequest, (), (sid, milk))

// A whole-dairy or per-cow milk record to delete.
struct DeleteMilkRequest {
    qint64 sid = 0;
    qint64 mid = 0;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(DeleteMilkRequest, (), (sid, mid))
