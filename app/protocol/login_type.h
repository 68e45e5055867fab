#pragma once

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

// How an account signs in; the integer code is what travels in "login".
namespace LoginType {
Q_NAMESPACE
QML_ELEMENT

enum Value { velbrook = 0, google = 1, apple = 2 };
Q_ENUM_NS(Value)

int code(Value value);
// An unknown code reads as velbrook.
Value fromRawValue(qint64 code);

} // namespace LoginType
