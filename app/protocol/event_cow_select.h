#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

// The animal groups offered by bulk event entry.
namespace EventCowSelect {
Q_NAMESPACE
QML_ELEMENT

enum Value { all, male, female, cows, heifers, calves, pregnant, milking, dry, fresh, open, besi };
Q_ENUM_NS(Value)

// Translation key of the value's label (not always formed from the value's name).
QString labelKey(Value value);
// The label in the current language.
QString label(Value value);

} // namespace EventCowSelect
