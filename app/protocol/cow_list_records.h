#pragma once

// The cattle-list family: an animal as lists show it. So far its photograph (ListImage).

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// The animal's favourite photograph in a list row.
class ListImage {
    Q_GADGET
    QML_VALUE_TYPE(listImage)

public:
    VELBROOK_PROPERTY(QString, img);         // file name on the server
    VELBROOK_PROPERTY(bool, exist) = false; // whether the file exists there

    static std::optional<ListImage> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const ListImage&) const = default;
};
BOOST_DESCRIBE_STRUCT(ListImage, (), (img, exist))
