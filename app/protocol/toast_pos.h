#pragma once

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

// Where the global toast is shown.
namespace ToastPos {
Q_NAMESPACE
QML_ELEMENT

enum Value { top, bottom };
Q_ENUM_NS(Value)

} // namespace ToastPos
