#pragma once

// The milk family's outgoing records: the milkings of single cows, entered one or many at a time, and a
// batch of whole-dairy milkings.

#include "json_fields.h"
#include "milk_records.h"
#include "record_json_fwd.h"

#include <QList>
#include <QString>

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
struct BireyCowMilk {
    qint64 hid = 0;
    double milk = 0;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(BireyCowMilk, (), (hid, milk))

// The amounts of many cows at one milking.
struct ManyBireyMilk {
    QString mdate;
    MilkTime::Value period = MilkTime::morning;
    double milk = 0; // total of the amounts
    int sagmal = 0;  // cows with an amount
    QString birim = QStringLiteral("lt");
    QList<BireyCowMilk> list;

    nlohmann::ordered_json toJson() const;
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
