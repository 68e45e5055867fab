#pragma once

// The reminder family: a reminder of one animal (CowNotif), a row of the farm's reminder list
// (ListNotif) and the event that a reminder row proposes to record in one step (NotifEvent).

#include "cow_list_records.h"
#include "event_records.h"
#include "json_fields.h"
#include "record_json_fwd.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// A reminder of one animal. Derived reminders carry translation keys as title and text.
class CowNotif {
    Q_GADGET
    QML_VALUE_TYPE(cowNotif)
    Q_PROPERTY(QString ecat READ ecatText)
    Q_PROPERTY(QString edate READ edateText)

public:
    VELBROOK_PROPERTY(qint64, id) = 0;
    VELBROOK_PROPERTY(qint64, eid) = 0; // the event it was derived from; 0 for one entered by hand
    std::optional<QString> ecat;        // that event's category code
    std::optional<QString> edate;       // that event's date
    VELBROOK_PROPERTY(QString, title);
    VELBROOK_PROPERTY(QString, text);
    VELBROOK_PROPERTY(QString, start); // first due day, "yyyy-MM-dd"
    VELBROOK_PROPERTY(QString, end);   // last due day
    VELBROOK_PROPERTY(int, done) = 0;  // 1 done

    QString ecatText() const { return ecat.value_or(QString()); }
    QString edateText() const { return edate.value_or(QString()); }

    static std::optional<CowNotif> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const CowNotif&) const = default;
};
BOOST_DESCRIBE_STRUCT(CowNotif, (), (id, eid, ecat, edate, title, text, start, end, done))
template <>
inline constexpr auto jsonRules<CowNotif> =
    std::tuple{required(&CowNotif::id),    required(&CowNotif::eid),   required(&CowNotif::title),
               required(&CowNotif::text),  required(&CowNotif::start), required(&CowNotif::end)};

// A row of the farm's reminder list: an animal's reminder, or a task of the farm (hid 0). Its integers
// may also come as numeric texts.
class ListNotif {
    Q_GADGET
    QML_VALUE_TYPE(listNotif)
    Q_PROPERTY(QString start READ startText)
    Q_PROPERTY(QString end READ endText)
    Q_PROPERTY(ListImage image READ imageOrNone)
    Q_PROPERTY(bool hasImage READ hasImage)
    Q_PROPERTY(QString icon READ icon)

public:
    VELBROOK_PROPERTY(qint64, id) = 0;
    VELBROOK_PROPERTY(qint64, hid) = 0; // 0 for a task of the farm
    VELBROOK_PROPERTY(QString, kupe);
    VELBROOK_PROPERTY(QString, name);
    VELBROOK_PROPERTY(qint64, eid) = 0;
    VELBROOK_PROPERTY(QString, ecat);
    VELBROOK_PROPERTY(QString, edate);
    VELBROOK_PROPERTY(QString, title);
    VELBROOK_PROPERTY(QString, text);
    std::optional<QString> start;
    std::optional<QString> end;
    VELBROOK_PROPERTY(int, done) = 0;
    VELBROOK_PROPERTY(qint64, cusid) = 0; // the farm's reminder rule that made it, 0 for none
    std::optional<ListImage> image;

    QString startText() const { return start.value_or(QString()); }
    QString endText() const { return end.value_or(QString()); }
    ListImage imageOrNone() const { return image.value_or(ListImage{}); }
    bool hasImage() const { return image.has_value(); }
    QString icon() const;

    static std::optional<ListNotif> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const ListNotif&) const = default;
};
BOOST_DESCRIBE_STRUCT(ListNotif, (),
                      (id, hid, kupe, name, eid, ecat, edate, title, text, start, end, done, cusid, image))
template <>
inline constexpr auto jsonRules<ListNotif> =
    std::tuple{lenient(&ListNotif::id),    lenient(&ListNotif::hid),   lenient(&ListNotif::eid),
               required(&ListNotif::title), required(&ListNotif::text), lenient(&ListNotif::done),
               lenient(&ListNotif::cusid)};

// The event a reminder row proposes (weaning, dry-off or pregnancy check); built on screen, never sent.
struct NotifEvent {
    qint64 hid = 0;
    qint64 notifId = 0; // marked done once the event is saved
    EventCat::Value eventCat = EventCat::SK;
    QString label; // already translated

    bool operator==(const NotifEvent&) const = default;
};
