#pragma once

// The request bodies of the new-animal family.

#include "json_fields.h"
#include "new_cow_records.h"
#include "record_json_fwd.h"

#include <QList>
#include <QString>

// One calf to add.
struct AddNewCowBinder {
    qint64 sid = 0;
    QString email;
    NewCow cow;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(AddNewCowBinder, (), (sid, email, cow))

// The rows of the batch grid, in grid order.
struct AddCowsListRequest {
    qint64 sid = 0;
    QString email;
    QList<CellCow> cows;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(AddCowsListRequest, (), (sid, email, cows))
