#pragma once

#include "event_log_records.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One group of the event log: the events of one category, in the log's order. The legend shows the
// category's own icon, the pie's badge the icon of the group's first event.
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
    QList<ListCowEvent> events;

    QString code() const { return EventCat::name(cat); }
    QString title() const { return EventCat::title(cat); }
    QString icon() const { return EventCat::icon(cat); }
    QString badge() const { return events.isEmpty() ? icon() : events.first().icon(); }
    int count() const { return int(events.size()); }

    bool operator==(const EventGroup&) const = default;
};
