#pragma once

#include "route_table.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QObject>
#include <QThread>
#include <memory>
#include <unordered_map>

class QHttpServerResponder;

namespace velbrook::service {

class GuardedListener;

// The HTTP face of the service: hands every request to its route, answers 404 where none matches, and
// logs one line per call (area or endpoint, caller, status, error key, milliseconds). A route that runs on
// the writer is handed over to `writer`'s thread, and its answer comes back here to be sent.
class HttpServer : public QObject {
    Q_OBJECT
public:
    explicit HttpServer(const RouteTable& routes, QObject* writer = nullptr, QObject* parent = nullptr);
    ~HttpServer() override;

    // Listens on `address` (port 0: any free port). Returns the port, or 0 when listening failed.
    quint16 listen(const QHostAddress& address, quint16 port);
    // Starts no further call: a request that arrives from now on is dropped with its connection. The
    // answers of calls under way are still sent.
    void stop();

private:
    struct Waiting;

    void handle(const QHttpServerRequest& request, QHttpServerResponder&& responder);
    // Sends a later answer; runs on the server's thread.
    void send(quint64 id, QHttpServerResponse&& response, const CallNote& note);

    const RouteTable& m_routes;
    QObject* m_writer;
    QHttpServer m_http;
    GuardedListener* m_listener = nullptr;
    bool m_stopped = false;
    // Requests whose answer comes later, by a number of their own: the responders never leave this thread.
    quint64 m_nextId = 0;
    std::unordered_map<quint64, std::unique_ptr<Waiting>> m_waiting;
};

// The server on a thread of its own, so that reading requests and sending answers never waits for a call's
// database work.
class ServerThread {
public:
    ServerThread(const RouteTable& routes, QObject* writer);
    // Sends what was answered by now, then closes every connection and ends the thread.
    ~ServerThread();
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    quint16 listen(const QHostAddress& address, quint16 port);
    void stop();

private:
    QThread m_thread;
    std::unique_ptr<QObject> m_context; // lives in m_thread, for calls into it
    std::unique_ptr<HttpServer> m_server;
};

// Names come from the URL: only printable ASCII reaches the log, and not much of it.
QString loggable(QStringView text);

} // namespace velbrook::service
