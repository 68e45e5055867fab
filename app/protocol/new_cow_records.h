#pragma once

// The new-animal family: a calf added on its own, the rows of the batch grid, the answer to a batch, and
// the farm's possible dams offered by the grid's dam picker.

#include "cow_list_records.h"
#include "json_fields.h"
#include "record_json_fwd.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// One calf to add. Written only.
struct NewCow {
    qint64 hid = -1; // not yet saved
    QString name;
    QString kupe;
    Gender::Value gender = Gender::female;
    QString dogum; // birth date, "yyyy-MM-dd"
    QString breed;
    QString dam;
    QString sire;
    QString notes;

    // The class of an animal born on `birth` (an ISO date) as of `today`: calf up to 183 days, weaner up
    // to 366, then young bull for a male, heifer below 1030 days and cow from there on.
    static int snfFromBirth(const QString& birth, Gender::Value gender, const QDate& today);
    // The cattle-list row of the added animal under the id the service gave it, with no herd, status
    // or photo.
    ListCow toListCow(qint64 id, const QDate& today) const;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(NewCow, (), (hid, name, kupe, gender, dogum, breed, dam, sire, notes))

// One row of the batch grid with its error messages, which are never sent.
struct CellCow {
    qint64 hid = 0;
    QString name;
    QString kupe;
    Gender::Value gender = Gender::female;
    std::optional<QDate> dogum;
    QString dam; // the chosen dam's ear tag
    QString sire;
    QString breed;
    QString notes;
    QString kupeErr;
    QString dogumErr;

    // The same row as a new value, errors included.
    CellCow copy() const;

    // hid and herd always go as 0: the service gives both.
    nlohmann::ordered_json toJson() const;

    bool operator==(const CellCow&) const = default;
};

// How a batch went: how many animals were added and refused, and the refused ear tags.
struct AddCowListResponse {
    int success = 0;
    int failed = 0;
    QList<QString> errtags;

    // Ear tags that come as numbers or null are taken in their JSON text.
    static std::optional<AddCowListResponse> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const AddCowListResponse&) const = default;
};
BOOST_DESCRIBE_STRUCT(AddCowListResponse, (), (success, failed, errtags))

// A possible dam: a cow or heifer of the farm.
struct DamCow {
    qint64 id = 0;
    QString kupe;
    QString name;
    QString image; // favourite photo, "" for none

    static std::optional<DamCow> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const DamCow&) const = default;
};
BOOST_DESCRIBE_STRUCT(DamCow, (), (id, kupe, name, image))
template <> inline constexpr auto jsonRules<DamCow> = allRequired;
