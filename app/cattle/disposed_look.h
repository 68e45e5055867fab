#pragma once

#include "archive_records.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the archive's screens show for a value: the reason chart's colours, the date and age texts, the
// restore window, the calving icon of an event and the reasons of the dispose form.
class DisposedLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr int kRestoreDays = 365;

    // The reason chart's palette wraps after its seven colours.
    Q_INVOKABLE static QColor sliceColor(int index);
    Q_INVOKABLE static QVariantList palette();
    // A disposal or birth date in the user's form; the text as sent when it does not read; "" for none.
    Q_INVOKABLE static QString shownDate(const QString& text);
    // The age at the disposal (today without a readable disposal date); "" without a readable birth date.
    Q_INVOKABLE static QString exitAge(const DisposedCow& cow);
    // Offered only for a readable disposal date after now − 365 days.
    Q_INVOKABLE static bool canBringBack(const DisposedCow& cow);
    Q_INVOKABLE static QString genderKey(const DisposedCow& cow);
    // An event's date in the short numeric form of the interface locale, "" when it does not read.
    Q_INVOKABLE static QString eventDate(const QString& text);
    // The icon of a calving's difficulty code: "normal", "guc" or "olu" (an unknown code is normal).
    Q_INVOKABLE static QString calvingScore(int deger);
    // A day as the service takes it, "yyyy-MM-dd"; the time of day is dropped.
    Q_INVOKABLE static QString dayText(const QDateTime& date);
    // The reason keys of the dispose form, in its order.
    Q_INVOKABLE static QStringList reasonKeys();
};
