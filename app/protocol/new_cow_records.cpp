/*
 * Turns new animals into what the service and the cattle list need, and reads the answer to a
 * batch. Grid rows are written by hand because part of each row stays local, while the plainer
 * types use the JSON macros. A saved calf becomes a list row once its id is known, with its class
 * worked out from the birth date.
 */
#include "new_cow_records.h"

#include "date_extensions.h"
#include "json_record.h"
#include "reply_converters.h"

int NewCow::snfFromBirth(const QString& birth, Gender::Value gender, const QDate& today) {
    // An unreadable date gives 0 days, and a future one a negative count, so both end as class 1.
    const qint64 days = QDate::fromString(birth, Qt::ISODate).daysTo(today);
    if (days <= 183)
        return 1;
    if (days <= 366)
        return 2;
    if (gender == Gender::male)
        return 3;
    // Only non-males past 366 days get here: 1029 days gives 4, 1030 gives 5.
    return days < 1030 ? 4 : 5;
}

ListCow NewCow::toListCow(qint64 id, const QDate& today) const {
    ListCow row;
    row.id = id;
    row.kupe = kupe;
    row.name = name;
    row.birth = dogum;
    row.gender = gender;
    row.snf = snfFromBirth(dogum, gender, today);
    return row;
}

CellCow CellCow::copy() const {
    CellCow row = *this;
    row.hid = 0;
    return row;
}

nlohmann::ordered_json CellCow::toJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["hid"] = 0;
    j["name"] = name;
    j["kupe"] = kupe;
    j["gender"] = gender;
    // A row without a birth date still sends the key, as null.
    if (dogum)
        j["dogum"] = DateExtensions::dateToDb(dogum->startOfDay());
    else
        j["dogum"] = nullptr;
    j["dam"] = dam;
    j["sire"] = sire;
    j["breed"] = breed;
    j["notes"] = notes;
    j["herd"] = 0;
    return j;
}

std::optional<AddCowListResponse> AddCowListResponse::fromJson(simdjson::dom::element json) {
    AddCowListResponse response;
    JsonReader r(json);
    r.defaulted("success", response.success).defaulted("failed", response.failed);
    simdjson::dom::element tags;
    // A missing or null errtags leaves the list empty; a value anyTexts can't convert fails the
    // whole reply.
    if (r.ok() && !json.at_key("errtags").get(tags) && !tags.is_null()) {
        if (std::optional<QList<QString>> texts = ReplyConverters::anyTexts(tags))
            response.errtags = std::move(*texts);
        else
            r.fail("errtags");
    }
    return r.result(std::move(response));
}

// AddCowListResponse needs only toJson here, since its fromJson is written out above.
VELBROOK_JSON_REQUEST(NewCow)
VELBROOK_JSON_REQUEST(AddCowListResponse)
VELBROOK_JSON_RECORD(DamCow)
