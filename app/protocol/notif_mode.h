#pragma once

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

// The range the reminder page opens with: today, the current week or the viewed month.
namespace NotifMode {
Q_NAMESPACE
QML_ELEMENT

enum Value { day, week, month };
Q_ENUM_NS(Value)

} // namespace NotifMode
