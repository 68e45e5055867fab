#pragma once

// The request bodies of the animal-detail family.

#include "cow_detail_records.h"
#include "json_fields.h"
#include "record_json_fwd.h"
#include "upload_fields.h"

#include <QString>

// An edit of an animal's general record ("editcow"); only the fields the edit sets change.
struct EditCowBinder {
    qint64 sid = 0;
    QString email;
    CowEdit cow;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(EditCowBinder, (), (sid, email, cow))

// One animal, by id.
struct CowInfoRequest {
    qint64 sid = 0;
    qint64 hid = 0;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(CowInfoRequest, (), (sid, hid))

// An animal by ear tag: the dam to look up.
struct CowDamRequest {
    qint64 sid = 0;
    QString kupe;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(CowDamRequest, (), (sid, kupe))

// An animal by ear tag: the one whose calves are listed.
struct CowCalvesRequest {
    qint64 sid = 0;
    QString kupe;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(CowCalvesRequest, (), (sid, kupe))

struct DelCowImgRequest {
    qint64 sid = 0;
    qint64 hid = 0;
    QString image; // the photo's file name
    int fav = 0;   // 1: it is the favourite

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(DelCowImgRequest, (), (sid, hid, image, fav))

struct SetFavImgRequest {
    qint64 sid = 0;
    qint64 hid = 0;
    QString image;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(SetFavImgRequest, (), (sid, hid, image))

// A photo upload: not JSON but a form, to which the client adds the account's e-mail.
struct SendImageRequest {
    qint64 sid = 0;
    qint64 hid = 0; // the animal, or the catalogue sire
    QString name;
    QString imgFile; // the prepared picture's path

    static SendImageRequest forCow(qint64 sid, qint64 hid, QString imgFile) {
        return {sid, hid, QStringLiteral("cow_image.jpg"), std::move(imgFile)};
    }
    static SendImageRequest forSire(qint64 sid, qint64 sireId, QString imgFile) {
        return {sid, sireId, QStringLiteral("uploaded_image.jpg"), std::move(imgFile)};
    }
    UploadFields toFields() const;
};

// Puts an animal on a ration.
struct UpdateCowRasyonRequest {
    qint64 sid = 0;
    qint64 hid = 0;
    qint64 rid = 0;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(UpdateCowRasyonRequest, (), (sid, hid, rid))
