#pragma once

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

// The top-level screen that the root view shows.
namespace AppScreen {
Q_NAMESPACE
QML_ELEMENT

enum Value { Splash, Login, App };
Q_ENUM_NS(Value)

} // namespace AppScreen
