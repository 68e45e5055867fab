#pragma once

#include "envelope.h"
#include "session_cache.h"

#include <QByteArray>
#include <string_view>

namespace velbrook::service {

class Database;
class EndpointTable;
class RouteTable;
struct RunSettings;

// One /app1/ call as it arrived.
struct IncomingCall {
    std::string_view name;
    QByteArray body;
    QByteArray contentType;
    QByteArray authorization; // the raw Authorization header value; never logged
};

struct DispatchResult {
    Reply reply;
    qint64 callerId = 0; // 0: no valid session
};

// The one place where every /app1/ call passes the same checks, in their fixed order, before its handler.
class Dispatcher {
public:
    static constexpr qsizetype kMaxJsonBody = 4 * 1024 * 1024;
    static constexpr qsizetype kMaxMultipartBody = 11 * 1024 * 1024;

    Dispatcher(const EndpointTable& endpoints, Database& db, const RunSettings& settings)
        : m_endpoints(endpoints), m_db(db), m_settings(settings) {}

    // May throw on an internal fault (the handler's transaction has rolled back by then).
    DispatchResult dispatch(const IncomingCall& call) const;

    // Registers /app1/<name>: POST only, the body limits, the envelope, 500 on an internal fault.
    void registerRoute(RouteTable& routes) const;

private:
    const EndpointTable& m_endpoints;
    Database& m_db;
    const RunSettings& m_settings;
    mutable SessionCache m_sessions;
};

} // namespace velbrook::service
