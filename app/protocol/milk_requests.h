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
