#pragma once

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

// The content page of the shell.
namespace ContentScreen {
Q_NAMESPACE
QML_ELEMENT

enum Value {
    Summary,
    CattleList,
    Milk,
    Finance,
    Ration,
    Events,
    Notifs,
    Disposed,
    Settings,
    Profile,
    SireList,
    HerdList,
    Tarla,
    Araclar,
    Notlar,
    Raporlar,
};
Q_ENUM_NS(Value)

} // namespace ContentScreen
