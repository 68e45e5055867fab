#pragma once

// The animal group a ration is made for; travels as the value's name.

#include "json_fields.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace RasyonType {
Q_NAMESPACE
QML_ELEMENT

enum Value { sagmal, kuru, duve, besi };
Q_ENUM_NS(Value)

QString name(Value value);
// Exact, case-sensitive match of the name; anything else reads as sagmal.
Value fromString(const QString& text);
// The translation of "RasType_" followed by the name.
QString text(Value value);

} // namespace RasyonType

template <> struct JsonEnum<RasyonType::Value> {
    static constexpr auto decode = &RasyonType::fromString;
    static constexpr auto encode = &RasyonType::name;
};
