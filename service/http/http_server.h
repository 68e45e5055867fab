#pragma once

#include "route_table.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QHttpServer>
#include <QObject>
#include <QThread>
#include <memory>
#include <unordered_map>
#include <vector>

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

    // Listens on `address` (port 0: any free port), as one of `servers` that share the socket. Returns the
    // port, or 0 when listening failed.
    quint16 listen(const QHostAddress& address, quint16 port, int servers = 1);
    // Accepts on a copy of the socket another of `servers` listens on; false when that failed.
    bool share(qintptr listening, int servers);
    // The listening socket, for share().
    qintptr listeningSocket() const;
    // Starts no further call: a request that arrives from now on is dropped with its connection. The
    // answers of calls under way are still sent.
    void stop();

private:
    struct Waiting;
    struct Streaming;

    void handle(const QHttpServerRequest& request, QHttpServerResponder&& responder);
    // Sends a later answer; runs on the server's thread.
    void send(quint64 id, QHttpServerResponse&& response, const CallNote& note);
    // Writes an answer: a long body piece by piece as the client takes it, so that the thread's other
    // connections are served meanwhile and the socket never holds a copy of the whole body. The listener
    // hears of the answer, and the log line is written, once its last byte is handed to the socket.
    void write(QHttpServerResponse&& response, QHttpServerResponder&& responder, QTcpSocket* socket,
               const CallNote& note, const QElapsedTimer& clock);
    void writeMore(Streaming* streaming);

    const RouteTable& m_routes;
    QObject* m_writer;
    QHttpServer m_http;
    GuardedListener* m_listener = nullptr;
    bool m_stopped = false;
    // Requests whose answer comes later, by a number of their own: the responders never leave this thread.
    quint64 m_nextId = 0;
    std::unordered_map<quint64, std::unique_ptr<Waiting>> m_waiting;
    std::unordered_map<Streaming*, std::unique_ptr<Streaming>> m_streaming;
};

// The servers on threads of their own, so that reading requests and sending answers never waits for a
// call's database work. They share one listening socket: a connection stays on the thread that accepted
// it, and each holds its part of the descriptors the connections may take.
class ServerThread {
public:
    ServerThread(const RouteTable& routes, QObject* writer, int threads = 1);
    // Sends what was answered by now, then closes every connection and ends the threads; each thread
    // releases what the routes keep for it (RouteTable::atThreadEnd) on itself before it ends.
    ~ServerThread();
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    quint16 listen(const QHostAddress& address, quint16 port);
    void stop();

private:
    struct Network {
        QThread thread;
        std::unique_ptr<QObject> context; // lives in `thread`, for calls into it
        std::unique_ptr<HttpServer> server;
    };
    const RouteTable& m_routes;
    std::vector<std::unique_ptr<Network>> m_networks;
};

// Names come from the URL: only printable ASCII reaches the log, and not much of it.
QString loggable(QStringView text);

} // namespace velbrook::service
