#pragma once

#include "event_log_records.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// One group of the event log: how many events of one category it lists. The legend shows the category's
// own icon, the pie's badge the icon of the group's first event.
class EventGroup {
    Q_GADGET
    QML_VALUE_TYPE(eventGroup)
    Q_PROPERTY(QString code READ code)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString icon READ icon)
    Q_PROPERTY(QString badge READ badge)
    Q_PROPERTY(int count READ count)

public:
    EventCat::Value cat = EventCat::DD;
    int events = 0;
    QString firstIcon;

    QString code() const { return EventCat::name(cat); }
    QString title() const { return EventCat::title(cat); }
    QString icon() const { return EventCat::icon(cat); }
    QString badge() const { return events == 0 ? icon() : firstIcon; }
    int count() const { return events; }

    bool operator==(const EventGroup&) const = default;
};
