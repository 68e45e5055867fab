#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Texts of the calendar leaves in the interface language and the event date-time that the date and time
// pills of an event row produce.
class CalendarRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CalendarRules(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString hourMin(const QDateTime& d);    // "07:05"
    Q_INVOKABLE static QString shortDay(const QDateTime& d);   // "9", no leading zero
    // The short month and year: "Oca 24", "Jan 24".
    Q_INVOKABLE static QString monAndYear(const QDateTime& d, const QString& localeName);
    // One day number for the same day, else "start-end" (the months are not shown).
    Q_INVOKABLE static QString dayString(const QDateTime& start, const QDateTime& end);

    // The event's moment with the picked day, keeping its hour and minute; seconds dropped.
    Q_INVOKABLE static QDateTime withDate(const QDateTime& moment, const QDateTime& pickedDay);
    // The event's day with the picked hour and minute; seconds dropped.
    Q_INVOKABLE static QDateTime withTime(const QDateTime& moment, int hour, int minute);
};

// Measures of the chip row of AppPicker.
namespace AppPickerSize {
Q_NAMESPACE
QML_ELEMENT

enum Value { Regular, Small };
Q_ENUM_NS(Value)

// "AppPickerSize.regular", "AppPickerSize.small".
QString toString(Value value);

} // namespace AppPickerSize

class PickerMeasures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PickerMeasures(QObject* parent = nullptr) : QObject(parent) {}
    // rowHeight, fontSize, spacing, padding, iconGap of a size.
    Q_INVOKABLE static QVariantMap of(int size);
};

// The event categories as the drop-down shows them.
class EventCatTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit EventCatTexts(QObject* parent = nullptr) : QObject(parent) {}
    // `localeName` only makes a binding follow a language change.
    Q_INVOKABLE static QString title(int category, const QString& localeName);
    Q_INVOKABLE static QString icon(int category);
    Q_INVOKABLE static QString code(int category);
};
