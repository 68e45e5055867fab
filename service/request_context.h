#pragma once

#include "caller.h"
#include "multipart_form.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace velbrook::service {

class Database;
struct ServiceContext;

// Everything a handler gets about one /app1/ call.
struct RequestContext {
    std::string endpoint;
    nlohmann::ordered_json body; // the request object; empty for uploads and for endpoints that ignore it
    MultipartForm form;          // uploads only
    const ServiceContext& service;
    Database& db;
    std::optional<Caller> caller; // set once the session token passed (optional only for "dgetuser")
    qint64 signedIn = 0;          // set by the sign-in handlers, for the log line
};

} // namespace velbrook::service
