#pragma once

// The request bodies of the finance family.

#include "finance_records.h"
#include "json_fields.h"
#include "record_json_fwd.h"

#include <QList>
#include <QString>
#include <optional>

// The items of one kind in a period.
struct FinListRequest {
    qint64 sid = 0;
    QString email;
    QString type;  // the kind's name
    QString start; // yyyy-MM-dd
    QString end;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(FinListRequest, (), (sid, email, type, start, end))

struct AddFinItemsRequest {
    qint64 sid = 0;
    QString type;
    QList<FinItem> list;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(AddFinItemsRequest, (), (sid, type, list))

struct EditFinItemRequest {
    qint64 sid = 0;
    FinItem fin;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(EditFinItemRequest, (), (sid, fin))

struct DeleteFinItemRequest {
    qint64 sid = 0;
    FinItem fin;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(DeleteFinItemRequest, (), (sid, fin))

// Marks an item paid on `pdate`.
struct FinItemPayRequest {
    qint64 sid = 0;
    std::optional<QString> type;
    qint64 fid = 0;
    QString pdate; // yyyy-MM-dd

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(FinItemPayRequest, (), (sid, type, fid, pdate))
