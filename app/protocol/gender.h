#pragma once

// An animal's sex. Writers send 1 for male and 0 for female.

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Gender {
Q_NAMESPACE
QML_ELEMENT

enum Value { female, male };
Q_ENUM_NS(Value)

int code(Value value);
// 1 is male, any other code female.
Value fromCode(qint64 code);
// The translation of "shared_male" or "shared_female".
QString genderTxt(Value value);

// Any JSON value in a gender key: only the number 1 is male; a text, a real or a list is female too.
struct Wire {
    bool male = false;
};
Value fromWire(Wire wire);

} // namespace Gender

// Reads every present value, so a gender never fails its record.
template <class T> struct JsonValue;
template <> struct JsonValue<Gender::Wire> {
    static bool read(simdjson::dom::element e, Gender::Wire& out);
};

template <> struct JsonEnum<Gender::Value> {
    static constexpr auto decode = &Gender::fromWire;
    static constexpr auto encode = &Gender::code;
};
