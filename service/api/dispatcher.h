#pragma once

#include "envelope.h"
#include "reader_pool.h"
#include "session_cache.h"

#include <QByteArray>
#include <QObject>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace velbrook::service {

class Database;
class EndpointTable;
class RouteTable;
struct RunSettings;

struct Endpoint;

// One /app1/ call as it arrived; it owns its texts, as it is handed to another thread.
struct IncomingCall {
    std::string name;
    QByteArray body;
    QByteArray contentType;
    QByteArray authorization; // the raw Authorization header value; never logged
};

struct PendingCall;

struct DispatchResult {
    Reply reply;
    qint64 callerId = 0; // 0: no valid session
    // Set when the answer needs work off the writer; Dispatcher::resume() finishes the call.
    std::shared_ptr<PendingCall> pending;
};

// The one place where every /app1/ call passes the same checks, in their fixed order, before its handler.
// A call whose row only reads runs on a pool of reader threads, each with its own read-only connection and
// session cache; every other call runs on the writer (the thread that owns the service's connection), in
// the order the calls arrived, so a farm's writes never interleave. A read that turns out to need a write
// (a session's last use to record, a derivation turned stale) runs again on the writer.
class Dispatcher {
public:
    static constexpr qsizetype kMaxJsonBody = 4 * 1024 * 1024;
    static constexpr qsizetype kMaxMultipartBody = 11 * 1024 * 1024;

    // Built on the writer thread, with the writer's connection.
    Dispatcher(const EndpointTable& endpoints, Database& db, const RunSettings& settings);

    // Runs the call where it belongs and calls `done` once, from whichever thread finished it (a quick read
    // on the calling thread, before start() returns). `fault` is set (and the result empty) when the call
    // threw; its transaction has rolled back by then.
    using Done = std::function<void(const DispatchResult& result, const char* fault)>;
    void start(IncomingCall call, Done done) const;
    // Closes the read-only connection the calling thread opened for its quick reads, if any. A network
    // thread calls it before it ends; after drain() a quick read opens none.
    void closeThreadReader() const;
    // Waits until no call is under way on a reader or worker thread, and closes the readers' connections on
    // their own threads. The writer's own calls stop with its event loop.
    void drain() const;
    // An object of the writer thread: what is posted to it runs on the writer, in order with the calls.
    QObject* writer() const { return &m_writer; }

    // Registers /app1/<name>: POST only, the body limits, the envelope, 500 on an internal fault.
    void registerRoute(RouteTable& routes) const;

private:
    // The checks and the handler on `db`; may throw on an internal fault (rolled back by then).
    DispatchResult dispatch(const Endpoint* endpoint, const IncomingCall& call, Database& db,
                            SessionCache& sessions) const;
    void read(const Endpoint* endpoint, std::shared_ptr<const IncomingCall> call,
              ReaderPool::Connection* reader, Done done) const;
    void write(const Endpoint* endpoint, const IncomingCall& call, Done done) const;
    // The calling thread's own read-only connection, opened at its first quick read; null once drained or
    // when it could not be opened (the call then goes to the readers).
    ReaderPool::Connection* threadReader() const;
    // Runs a pending call's work on a worker thread and the rest of it back on the writer, as often as it
    // defers, then hands over the result there. Before the rest runs, the caller's session, farm and rights
    // are checked again: they may have changed while the work ran.
    void resume(std::shared_ptr<PendingCall> pending, Done done) const;
    Reply finishPending(PendingCall& pending) const;

    const EndpointTable& m_endpoints;
    Database& m_db;
    const RunSettings& m_settings;
    mutable SessionCache m_sessions; // the writer's
    // Declared in this order: the pools wait for their threads before the object they report to goes.
    mutable QObject m_writer;
    mutable QThreadPool m_workers;
    mutable ReaderPool m_readers;
    // The network threads' own connections, each opened and closed on its thread.
    mutable std::mutex m_threadReadersMutex;
    mutable std::unordered_map<const void*, std::unique_ptr<ReaderPool::Connection>> m_threadReaders;
    mutable bool m_drained = false;
    mutable int m_threadReadersOpened = 0;
};

} // namespace velbrook::service
