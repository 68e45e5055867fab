#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Height of a text field: Large is the normal input height, Medium and Small the dense one.
namespace FieldSize {
Q_NAMESPACE
QML_ELEMENT

enum Value { Large, Medium, Small };
Q_ENUM_NS(Value)

// "FieldSize.large", "FieldSize.medium", "FieldSize.small" for diagnostics.
QString toString(Value value);

} // namespace FieldSize
