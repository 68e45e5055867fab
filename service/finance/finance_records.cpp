/*
 * Turns finance rows, totals and category lists into the JSON of the replies. The ordered JSON
 * type keeps keys in the order they are assigned, so the order of the lines here is the order on
 * the wire. Amounts pass through moneyOf on their way out.
 */
#include "finance_records.h"

#include "finance_store.h"

namespace velbrook::service::records {

namespace {

// Starting from an explicit array makes an empty list come out as [] and not as null.
nlohmann::ordered_json texts(const std::vector<QString>& values) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QString& value : values)
        list.push_back(value.toStdString());
    return list;
}

} // namespace

// 1234 hundredths become 12.34.
double moneyOf(qint64 cents) {
    return double(cents) / 100.0 + 0.0; // + 0.0: never "-0.0"
}

// The days are sent as the texts they are stored as, and paid as the number 0 or 1.
nlohmann::ordered_json finItem(const FinRow& row) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    item["id"] = row.id;
    item["type"] = row.type.toStdString();
    item["tutar"] = moneyOf(row.cents);
    item["cat"] = row.cat.toStdString();
    item["notes"] = row.notes.toStdString();
    item["gdate"] = row.gdate.toStdString();
    item["pdate"] = row.pdate.toStdString();
    item["method"] = row.method.toStdString();
    item["paid"] = row.paid;
    return item;
}

// The two totals are handed in, not added up from `rows`, which may hold just one book.
nlohmann::ordered_json finResponse(const std::vector<FinRow>& rows, qint64 gelir, qint64 gider) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const FinRow& row : rows)
        list.push_back(finItem(row));
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    data["list"] = std::move(list);
    data["gelir"] = moneyOf(gelir);
    data["gider"] = moneyOf(gider);
    return data;
}

nlohmann::ordered_json finCategories(const std::vector<QString>& gelir, const std::vector<QString>& gider) {
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    data["gelir"] = texts(gelir);
    data["gider"] = texts(gider);
    return data;
}

} // namespace velbrook::service::records
