#pragma once

// The farm event log: its rows, and the bulk entry's animals with the state flags by which the dialog
// groups them.

#include "event_records.h"
#include "json_fields.h"
#include "record_json_fwd.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// One row of the event log. The note travels as "not", a C++ keyword, so the row reads and writes its
// JSON by hand. Title and icon follow the current language and never fail.
class ListCowEvent {
    Q_GADGET
    QML_VALUE_TYPE(listCowEvent)
    Q_PROPERTY(QString cat READ catName)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString icon READ icon)

public:
    std::optional<qint64> id;
    std::optional<qint64> hid;
    std::optional<EventCat::Value> cat; // an unknown code reads as DD
    std::optional<QString> date;
    VELBROOK_PROPERTY(int, deger) = 0;
    VELBROOK_PROPERTY(QString, info);
    VELBROOK_PROPERTY(QString, not_); // the note
    VELBROOK_PROPERTY(QString, kupe);
    VELBROOK_PROPERTY(QString, name);

    QString catName() const; // "" without a category
    QString title() const;
    QString icon() const;

    static std::optional<ListCowEvent> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const ListCowEvent&) const = default;
};
BOOST_DESCRIBE_STRUCT(ListCowEvent, (), (id, hid, cat, date, deger, info, not_, kupe, name))

// An animal offered for bulk entry. The dialog owns the list and changes only `selected` and `evtDeger`,
// which are never read from the service. Never written.
struct EventCow {
    qint64 id = 0;
    qint64 hid = 0; // what the bulk request sends
    QString kupe;
    int gender = 0; // 1 male
    QString name;
    int snf = 0;
    int gebe = 0;
    int sagmal = 0;
    int kuru = 0;
    int fresh = 0;
    int open = 0; // 0 for an open animal: the service sends this flag the other way round
    int besi = 0;
    bool selected = false;
    int evtDeger = 0; // this animal's own value for the chosen event

    // `tohum` comes too and is only checked to be an integer.
    static std::optional<EventCow> fromJson(simdjson::dom::element json);

    bool operator==(const EventCow&) const = default;
};
BOOST_DESCRIBE_STRUCT(EventCow, (), (id, hid, kupe, gender, name, snf, gebe, sagmal, kuru, fresh, open, besi))
