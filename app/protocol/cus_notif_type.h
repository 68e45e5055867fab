#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

// What one of the farm's own reminder rules counts from; travels as the value's name.
namespace CusNotifType {
Q_NAMESPACE
QML_ELEMENT

enum Value { afterBirth, afterKG, afterTY, afterDY, beforeDY };
Q_ENUM_NS(Value)

QString name(Value value);
// Exact, case-sensitive match of the name; anything else reads as afterTY.
Value fromString(const QString& text);

} // namespace CusNotifType
