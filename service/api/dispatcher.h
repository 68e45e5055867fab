#pragma once

#include "envelope.h"
#include "session_cache.h"

#include <QByteArray>
#include <QObject>
#include <QThreadPool>
#include <functional>
#include <memory>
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

struct PendingCall;

struct DispatchResult {
    Reply reply;
    qint64 callerId = 0; // 0: no valid session
    // Set when the answer needs work off the event loop; Dispatcher::resume() finishes the call.
    std::shared_ptr<PendingCall> pending;
};

// The one place where every /app1/ call passes the same checks, in their fixed order, before its handler.
class Dispatcher {
public:
    static constexpr qsizetype kMaxJsonBody = 4 * 1024 * 1024;
    static constexpr qsizetype kMaxMultipartBody = 11 * 1024 * 1024;

    Dispatcher(const EndpointTable& endpoints, Database& db, const RunSettings& settings);

    // May throw on an internal fault (the handler's transaction has rolled back by then).
    DispatchResult dispatch(const IncomingCall& call) const;
    // Runs a pending call's work on a worker thread and the rest of it back on the event loop, as often as
    // it defers, then hands over the result there; a reading endpoint's handler runs on a reader thread.
    // `fault` is set (and the result empty) when the rest threw; its transaction has rolled back by then.
    using Done = std::function<void(const DispatchResult& result, const char* fault)>;
    void resume(std::shared_ptr<PendingCall> pending, Done done) const;

    // Registers /app1/<name>: POST only, the body limits, the envelope, 500 on an internal fault.
    void registerRoute(RouteTable& routes) const;

private:
    void read(std::shared_ptr<PendingCall> pending, Done done) const;
    // Back on the event loop with a call's reply (or its fault), as often as it defers.
    void settle(std::shared_ptr<PendingCall> pending, DispatchResult result, const char* fault,
                Done done) const;

    const EndpointTable& m_endpoints;
    Database& m_db;
    const RunSettings& m_settings;
    mutable SessionCache m_sessions;
    // Declared in this order: the pool waits for its workers before the object they report to goes.
    mutable QObject m_loop;
    mutable QThreadPool m_workers;
    // Each reader thread keeps its own read-only connection for as long as the pool lives.
    mutable QThreadPool m_readers;
};

} // namespace velbrook::service
