#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>
#include <string>

namespace velbrook::service {

class Database;

// Everything a handler gets about one /app1/ call.
struct RequestContext {
    std::string endpoint;
    nlohmann::ordered_json body; // the request object; an empty object for endpoints that ignore their body
    QByteArray authorization;    // the raw Authorization header value; never logged
    Database& db;
};

} // namespace velbrook::service
