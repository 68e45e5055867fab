#pragma once

// The ration family. So far the animal group a ration is made for.

#include "json_fields.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

// The animal group a ration is made for; travels as the value's name.
namespace RasyonType {
Q_NAMESPACE
QML_ELEMENT

enum Value { sagmal, kuru, duve, besi };
Q_ENUM_NS(Value)

QString name(Value value);
// Exact, case-sensitive match of the name; any other text reads as sagmal.
Value fromString(const QString& text);
QString labelKey(Value value);
QString text(Value value);

} // namespace RasyonType

template <> struct JsonEnum<RasyonType::Value> {
    static constexpr auto decode = &RasyonType::fromString;
    static constexpr auto encode = &RasyonType::name;
};
