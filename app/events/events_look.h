#pragma once

#include "event_log_records.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the event log's screens show for a row: its time and day texts, the calving mark, the info after
// the title, and the pie's palette.
class EventsLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "HH:mm" of the row's date; "" when it has none or it does not read (never the current moment).
    Q_INVOKABLE static QString timeText(const ListCowEvent& event);
    // The row's day in the interface locale's short numeric form; "" when it does not read.
    Q_INVOKABLE static QString dayText(const ListCowEvent& event);
    // A calving's difficulty mark ("normal", "guc", "olu"; an unknown code is normal); "" for other rows.
    Q_INVOKABLE static QString calvingMark(const ListCowEvent& event);
    // " (info)" after the title of a row that is no calving and has an info text.
    Q_INVOKABLE static QString infoSuffix(const ListCowEvent& event);
    // Green, orange, red, purple, lime, blue, teal, amber, blue-grey.
    Q_INVOKABLE static QVariantList palette();
};
