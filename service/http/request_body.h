#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>
#include <optional>

namespace velbrook::service {

// The request body as a JSON object, whatever the Content-Type said. Nothing when the body is not JSON, is
// not an object, or holds a NUL character in any text (keys included).
std::optional<nlohmann::ordered_json> parseRequestObject(const QByteArray& body);

} // namespace velbrook::service
