#pragma once

#include "guarded_listener.h"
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

// The HTTP face of the service: hands every request to its route, answers 404 where none matches, and
// logs one line per call (area or endpoint, caller, status, error key, milliseconds). A route that runs on
// the writer is handed over to `writer`'s thread, and its answer comes back here to be sent.
class HttpServer : public QObject {
    Q_OBJECT
public:
    HttpServer(const RouteTable& routes, QObject* writer, const GuardedListener::Limits& limits,
               QObject* parent = nullptr);
    // Cuts (and logs) the answers that are not out yet.
    ~HttpServer() override;

    // Listens on `address` (port 0: any free port), as one of `servers` that share the socket. Returns the
    // port, or 0 when listening failed.
    quint16 listen(const QHostAddress& address, quint16 port, int servers = 1);
    // Accepts on a copy of the socket another of `servers` listens on; false when that failed.
    bool share(qintptr listening, int servers);
    // The listening socket, for share().
    qintptr listeningSocket() const;
    // Accepts no further connection and starts no further call: a request that arrives from now on is
    // dropped with its connection. The answers of calls under way are still sent.
    void stop();
    // Calls whose answer is not yet taken whole by its client.
    int inFlight() const;

private:
    struct Waiting;
    struct Delivery;

    void handle(const QHttpServerRequest& request, QHttpServerResponder&& responder);
    // Sends a later answer; runs on the server's thread.
    void send(quint64 id, QHttpServerResponse&& response, const CallNote& note);
    // Writes an answer: a long body piece by piece as the client takes it, so that the thread's other
    // connections are served meanwhile and the socket never holds a copy of the whole body. The listener
    // hears of the answer, and the log line is written, once the client has taken its last byte; an
    // answer cut before that is logged as cut, with how much of it went out.
    void write(QHttpServerResponse&& response, QHttpServerResponder&& responder, QTcpSocket* socket,
               const CallNote& note, const QElapsedTimer& clock);
    void writeMore(Delivery* delivery);
    void cut(Delivery* delivery, const char* why);
    void watchCuts();

    const RouteTable& m_routes;
    QObject* m_writer;
    GuardedListener::Limits m_limits;
    QHttpServer m_http;
    GuardedListener* m_listener = nullptr;
    bool m_stopped = false;
    // Requests whose answer comes later, by a number of their own: the responders never leave this thread.
    quint64 m_nextId = 0;
    std::unordered_map<quint64, std::unique_ptr<Waiting>> m_waiting;
    std::unordered_map<QTcpSocket*, std::unique_ptr<Delivery>> m_deliveries; // one answer a connection
};

// The servers on threads of their own, so that reading requests and sending answers never waits for a
// call's database work. They share one listening socket: a connection stays on the thread that accepted
// it, and each holds its part of the descriptors the connections may take.
class ServerThread {
public:
    ServerThread(const RouteTable& routes, QObject* writer, int threads = 1,
                 const GuardedListener::Limits& limits = {});
    // Cuts what is still going out, then closes every connection and ends the threads; each thread
    // releases what the routes keep for it (RouteTable::atThreadEnd) on itself before it ends.
    ~ServerThread();
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    quint16 listen(const QHostAddress& address, quint16 port);
    // Stops accepting and starting calls (HttpServer::stop()).
    void stop();
    // Waits until every answer under way has been taken by its client, at most `bound`; the wait and what
    // it left are logged. False when answers are left (the destructor cuts them).
    bool drain(std::chrono::milliseconds bound);

private:
    int inFlight() const;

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
