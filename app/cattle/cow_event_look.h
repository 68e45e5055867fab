#pragma once

#include "event_records.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// What the event card reads of its events: the row's marks, the sire of the latest insemination and
// whether a saved calving offers to enter its calf.
namespace CowEventCard {

inline constexpr int kCalfOfferDays = 14;

// The sire text of the latest insemination of a list kept newest first; "" without one.
QString latestSire(const QList<CowEvent>& events);
// A calving (once stored) that is not a stillbirth, dated less than 14 calendar days before `now` (or later).
bool offersCalf(const CowEvent& event, const QDateTime& now);

} // namespace CowEventCard

class CowEventLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CowEventLook(QObject* parent = nullptr) : QObject(parent) {}

    // The EventCat of a code, -1 for none.
    Q_INVOKABLE static int category(const QString& code);
    // The event's moment; an invalid one when its text cannot be read.
    Q_INVOKABLE static QDateTime moment(const QString& date);
    Q_INVOKABLE static bool isNatural(int deger);
    // The DogumScore of the stored code.
    Q_INVOKABLE static int calvingScore(int deger);
    Q_INVOKABLE static QString latestSire(QObject* events); // the controller's cowEvents
    Q_INVOKABLE static bool offersCalf(const QVariant& event);
};
