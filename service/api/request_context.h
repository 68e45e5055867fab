#pragma once

#include "caller.h"
#include "multipart_form.h"
#include "refusal.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace velbrook::service {

class Database;
struct RunSettings;

// Everything a handler gets about one /app1/ call.
struct RequestContext {
    std::string_view endpoint;
    nlohmann::ordered_json body; // the request object; empty for uploads and for endpoints that ignore it
    MultipartForm form;          // uploads only
    const RunSettings& settings;
    Database& db;
    std::optional<Caller> caller; // set once the session token passed (optional only for "dgetuser")
    qint64 signedIn = 0;          // set by the sign-in handlers, for the log line

    // For rights that depend on what the request asks (an animal reminder rather than a farm task): refuses
    // with the right's own key unless the caller holds it.
    void require(Right right) const {
        if (!caller || !caller->holds(right))
            throw Refusal(missingRightKey(right));
    }
    void requireAny(const RightSet& rights) const {
        if (!caller || !caller->holdsAny(rights))
            throw Refusal(rights.refusalKey());
    }
};

} // namespace velbrook::service
