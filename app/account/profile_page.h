#pragma once

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

// The sub-pages of the profile page, in the picker's order.
namespace ProfilePage {
Q_NAMESPACE
QML_ELEMENT

enum Value { Profile, Settings, Custom };
Q_ENUM_NS(Value)

} // namespace ProfilePage
