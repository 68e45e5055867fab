#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Reading the sire screens' texts.
class SireLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // An insemination's date-time read with the shared date reader (ISO first, then the day-first forms);
    // invalid when it does not read.
    Q_INVOKABLE static QDateTime eventDate(const QString& text);
};
