#pragma once

// The cattle-list family: an animal as lists show it. So far the sex of an animal and its favourite
// photo.

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// The sex of an animal; on the wire 1 is male and any other integer female.
namespace Gender {
Q_NAMESPACE
QML_ELEMENT

enum Value { female, male };
Q_ENUM_NS(Value)

int code(Value value);
Value fromRawValue(qint64 code);
// "shared_male" or "shared_female", translated.
QString genderTxt(Value value);

} // namespace Gender

template <> struct JsonEnum<Gender::Value> {
    static constexpr auto decode = &Gender::fromRawValue;
    static constexpr auto encode = &Gender::code;
};

// An animal's favourite photo.
class ListImage {
    Q_GADGET
    QML_VALUE_TYPE(listImage)

public:
    VELBROOK_PROPERTY(QString, img);          // file name
    VELBROOK_PROPERTY(bool, exist) = false;   // whether the file is on the server

    static std::optional<ListImage> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const ListImage&) const = default;
};
BOOST_DESCRIBE_STRUCT(ListImage, (), (img, exist))
