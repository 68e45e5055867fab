#pragma once

// The animal-detail family: the answer of "cowdetails" (CowDetails) with the animal's general record
// (CowDetay), photographs, events, ration, state entries, reminders, calves and lactation periods; the
// dam lookup (CowDamInfo); the edit of the general record (CowEdit); and what the detail pane builds
// itself (CowStateData, CowKiloData).

#include "archive_records.h"
#include "cow_list_records.h"
#include "event_records.h"
#include "json_fields.h"
#include "ration_records.h"
#include "record_json_fwd.h"
#include "reminder_records.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// The changes of an edit of the general record, the "cow" of "editcow": a field without a value is
// unchanged and goes as null, so an edit never sends a value nobody entered.
struct CowEdit {
    qint64 hid = 0;
    std::optional<QString> kupe;
    std::optional<QString> name;
    std::optional<QString> breed;
    std::optional<Gender::Value> gender;
    std::optional<QString> birth; // "yyyy-MM-dd"
    std::optional<QString> notes;
    std::optional<QString> dam;
    std::optional<QString> sire;

    nlohmann::ordered_json toJson() const;

    bool operator==(const CowEdit&) const = default;
};
BOOST_DESCRIBE_STRUCT(CowEdit, (), (hid, kupe, name, breed, gender, birth, notes, dam, sire))

// The animal's general record. A birth date the service did not send stays absent: the pane shows
// today in its place, and that stand-in is never written back.
class CowDetay {
    Q_GADGET
    QML_VALUE_TYPE(cowDetay)
    Q_PROPERTY(int gender READ genderCode)
    Q_PROPERTY(QString birth READ shownBirth)

public:
    VELBROOK_PROPERTY(qint64, hid) = 0;
    VELBROOK_PROPERTY(QString, kupe);
    VELBROOK_PROPERTY(QString, name);
    VELBROOK_PROPERTY(QString, breed);
    Gender::Value gender = Gender::female;
    std::optional<QString> birth;
    VELBROOK_PROPERTY(QString, notes);
    VELBROOK_PROPERTY(QString, dam);
    VELBROOK_PROPERTY(QString, sire);
    VELBROOK_PROPERTY(int, gest) = 0; // gestation length in days for its inseminations; never written

    int genderCode() const { return Gender::code(gender); }
    // The birth date, or today's date ("yyyy-MM-dd") without one.
    QString shownBirth() const;
    // The record with the edit's changes; hid and gest stay.
    CowDetay copyWith(const CowEdit& changes) const;

    static std::optional<CowDetay> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const CowDetay&) const = default;
};
BOOST_DESCRIBE_STRUCT(CowDetay, (), (hid, kupe, name, breed, gender, birth, notes, dam, sire, gest))

// The ration the animal is on.
class CowRasyon {
    Q_GADGET
    QML_VALUE_TYPE(cowRasyon)
    Q_PROPERTY(QString type READ typeName)

public:
    VELBROOK_PROPERTY(qint64, id) = 0;
    VELBROOK_PROPERTY(QString, name);
    VELBROOK_PROPERTY(double, cost) = 0.0;
    RasyonType::Value type = RasyonType::sagmal;

    QString typeName() const { return RasyonType::name(type); }

    static std::optional<CowRasyon> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const CowRasyon&) const = default;
};
BOOST_DESCRIBE_STRUCT(CowRasyon, (), (id, name, cost, type))
template <> inline constexpr auto jsonRules<CowRasyon> = std::tuple{required(&CowRasyon::type)};

// One photograph of the animal.
class CowImage {
    Q_GADGET
    QML_VALUE_TYPE(cowImage)
    Q_PROPERTY(QString img READ imgText)
    Q_PROPERTY(QString date READ dateText)

public:
    VELBROOK_PROPERTY(qint64, hid) = 0;
    std::optional<QString> img; // file name on the server
    std::optional<QString> date;
    VELBROOK_PROPERTY(int, fav) = 0; // 1 for the favourite
    VELBROOK_PROPERTY(bool, exist) = false;

    QString imgText() const { return img.value_or(QString()); }
    QString dateText() const { return date.value_or(QString()); }
    // The list row's photograph; for photographs that have a file name.
    ListImage toListImage() const;

    static std::optional<CowImage> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const CowImage&) const = default;
};
BOOST_DESCRIBE_STRUCT(CowImage, (), (hid, img, date, fav, exist))

// A state entry of the details answer.
struct CowIcon {
    std::optional<int> res; // a state code
    std::optional<QString> title;
    std::optional<QString> text;

    static std::optional<CowIcon> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const CowIcon&) const = default;
};
BOOST_DESCRIBE_STRUCT(CowIcon, (), (res, title, text))

// A calf of an animal or of a sire; the last two fields are set once it left the herd.
class CowCalf {
    Q_GADGET
    QML_VALUE_TYPE(cowCalf)
    Q_PROPERTY(QString ctrh READ ctrhText)
    Q_PROPERTY(QString csebep READ csebepText)

public:
    VELBROOK_PROPERTY(qint64, hid) = 0;
    VELBROOK_PROPERTY(QString, kp);   // ear tag
    VELBROOK_PROPERTY(QString, ism);  // name
    VELBROOK_PROPERTY(int, snf) = 0;  // class
    VELBROOK_PROPERTY(QString, dtrh); // birth date
    std::optional<QString> ctrh;      // the date it left the herd
    std::optional<QString> csebep;    // why: a disposal reason's key

    QString ctrhText() const { return ctrh.value_or(QString()); }
    QString csebepText() const { return csebep.value_or(QString()); }

    static std::optional<CowCalf> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const CowCalf&) const = default;
};
BOOST_DESCRIBE_STRUCT(CowCalf, (), (hid, kp, ism, snf, dtrh, ctrh, csebep))

// One lactation period of a cow.
class CowSagmalDonem {
    Q_GADGET
    QML_VALUE_TYPE(cowSagmalDonem)
    Q_PROPERTY(int dim READ dimOrZero)

public:
    VELBROOK_PROPERTY(qint64, hid) = 0;
    VELBROOK_PROPERTY(QString, bastrh); // start date
    VELBROOK_PROPERTY(QString, sontrh); // end date
    VELBROOK_PROPERTY(double, sutmik) = 0.0; // milk total
    VELBROOK_PROPERTY(double, avg) = 0.0;    // daily average
    std::optional<int> dim;                  // days in milk

    int dimOrZero() const { return dim.value_or(0); }

    static std::optional<CowSagmalDonem> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const CowSagmalDonem&) const = default;
};
BOOST_DESCRIBE_STRUCT(CowSagmalDonem, (), (hid, bastrh, sontrh, sutmik, avg, dim))
template <>
inline constexpr auto jsonRules<CowSagmalDonem> = std::tuple{
    required(&CowSagmalDonem::hid), required(&CowSagmalDonem::bastrh), required(&CowSagmalDonem::sontrh)};

// The answer of "cowdetails"; every part may be missing.
struct CowDetails {
    std::optional<CowDetay> detay;
    std::optional<QList<CowImage>> images;
    std::optional<QList<CowEvent>> events;
    std::optional<CowRasyon> rasyon;
    std::optional<QList<CowIcon>> icons;
    std::optional<QList<CowNotif>> notifs;
    std::optional<QList<CowCalf>> calves;
    std::optional<QList<CowSagmalDonem>> milk;

    static std::optional<CowDetails> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const CowDetails&) const = default;
};
BOOST_DESCRIBE_STRUCT(CowDetails, (), (detay, images, events, rasyon, icons, notifs, calves, milk))

// The answer of "detaydam": the dam's id while she is in the herd, her record once she has left it.
struct CowDamInfo {
    std::optional<qint64> hid;
    std::optional<DisposedCow> discow;

    static std::optional<CowDamInfo> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const CowDamInfo&) const = default;
};
BOOST_DESCRIBE_STRUCT(CowDamInfo, (), (hid, discow))

// One state card of the detail pane, built from the animal's state codes.
class CowStateData {
    Q_GADGET
    QML_VALUE_TYPE(cowStateData)

public:
    VELBROOK_PROPERTY(QString, icon); // asset path
    VELBROOK_PROPERTY(QString, title);
    VELBROOK_PROPERTY(QString, text);

    bool operator==(const CowStateData&) const = default;
};
BOOST_DESCRIBE_STRUCT(CowStateData, (), (icon, title, text))

// Weight statistics of the detail pane, in kilograms per day.
struct CowKiloData {
    QList<CowEvent> kiloEvents; // the KO and BA events, by date text ascending
    double lastGain = 0.0;      // between the last two weighings
    double avgGain = 0.0;       // between the first and the last

    // From the animal's events; a span of 0 days, or a date that does not read, leaves its gain at 0.
    static CowKiloData fromEvents(const QList<CowEvent>& events);
};
