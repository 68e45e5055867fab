#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace velbrook::service {

// What a handler answers: success with data, or a refusal with an error key and no data.
struct Reply {
    std::string error;           // "" on success
    nlohmann::ordered_json data; // null on a refusal

    static Reply ok(nlohmann::ordered_json data);
    static Reply refuse(std::string_view errorKey);

    bool succeeded() const { return error.empty(); }
    // {"error": ..., "data": ...}: both keys always, in this order.
    QByteArray envelope() const;
};

} // namespace velbrook::service
