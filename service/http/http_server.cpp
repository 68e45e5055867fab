#include "http_server.h"

#include "guarded_listener.h"
#include "http_request.h"
#include "service_log.h"

#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <memory>

using namespace std::chrono_literals;

namespace velbrook::service {

namespace {

void logCall(const CallNote& note, int status, qint64 ms) {
    if (!lcSvcHttp().isInfoEnabled())
        return;
    QString line = note.area;
    if (note.call) {
        line += QLatin1Char(' ');
        line += note.callerId ? QString::number(note.callerId) : QStringLiteral("-");
    }
    line += QLatin1Char(' ') + QString::number(status);
    if (note.call) {
        line += QLatin1Char(' ');
        line += note.error.empty() ? QStringLiteral("-") : QString::fromStdString(note.error);
    }
    line += QLatin1Char(' ') + QString::number(ms) + QStringLiteral(" ms");
    // One line per call; bodies, passwords and tokens never reach the log.
    qCInfo(lcSvcHttp).noquote() << line;
}

} // namespace

QString loggable(QStringView text) {
    QString out = text.left(64).toString();
    for (QChar& c : out) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            c = QLatin1Char('?');
    }
    return out;
}

struct HttpServer::Waiting {
    QHttpServerResponder responder;
    QPointer<QTcpSocket> socket;
    QElapsedTimer clock;
};

HttpServer::HttpServer(const RouteTable& routes, QObject* writer, QObject* parent)
    : QObject(parent), m_routes(routes), m_writer(writer), m_http(this) {
    // Every path goes through the route table; QHttpServer's own router is not used.
    m_http.setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        handle(request, std::move(responder));
    });
}

HttpServer::~HttpServer() = default;

quint16 HttpServer::listen(const QHostAddress& address, quint16 port) {
    m_listener = new GuardedListener(
        GuardedListener::Limits(), [this](QStringView path) { return m_routes.bodyLimit(path); }, this);
    if (!m_listener->start(address, port)) {
        qCCritical(lcSvcHttp).noquote()
            << "cannot listen on" << address.toString() << port << "-" << m_listener->errorString();
        return 0;
    }
    m_http.bind(m_listener);
    return m_listener->serverPort();
}

void HttpServer::stop() {
    m_stopped = true;
}

void HttpServer::handle(const QHttpServerRequest& incoming, QHttpServerResponder&& responder) {
    QElapsedTimer clock;
    clock.start();
    QTcpSocket* socket = responder.socket();
    if (m_stopped) {
        socket->abort();
        return;
    }
    const HttpRequest request(incoming);
    const QString path = request.url().path();
    QStringView tail;
    CallNote note;
    const RouteTable::Route* route = m_routes.find(path, &tail);
    QHttpServerResponse response = emptyResponse(QHttpServerResponse::StatusCode::NotFound);
    if (!route) {
        note.area = QStringLiteral("unknown path");
    } else if (route->runs == RouteTable::Runs::Writer && m_writer) {
        // The whole route runs on the writer; the tail is copied, as the path goes with this function.
        note.answerLater = [writer = m_writer, handler = &route->handler, request, tail = tail.toString(),
                            note](CallNote::Answer answer) {
            QMetaObject::invokeMethod(writer, [handler, request, tail, note, answer]() mutable {
                QHttpServerResponse answered = (*handler)(request, tail, note);
                if (note.answerLater)
                    note.answerLater(std::move(answer));
                else
                    answer(std::move(answered), note);
            });
        };
    } else {
        response = route->handler(request, tail, note);
    }

    if (note.answerLater) {
        // The responder only writes to the socket; it waits here until the answer is ready, and is dropped
        // unused when the client has gone meanwhile.
        const quint64 id = ++m_nextId;
        m_waiting.emplace(id, std::make_unique<Waiting>(Waiting{std::move(responder), socket, clock}));
        // The server outlives every call under way: the service stops it and drains its calls before it goes.
        note.answerLater([server = this, id](QHttpServerResponse&& answer, const CallNote& done) {
            auto kept = std::make_shared<QHttpServerResponse>(std::move(answer));
            QMetaObject::invokeMethod(server,
                                      [server, id, kept, done] { server->send(id, std::move(*kept), done); });
        });
        return;
    }
    response.write(std::move(responder));
    if (m_listener)
        m_listener->answered(socket);
    logCall(note, int(response.statusCode()), clock.elapsed());
}

void HttpServer::send(quint64 id, QHttpServerResponse&& response, const CallNote& note) {
    const auto it = m_waiting.find(id);
    if (it == m_waiting.end())
        return;
    const std::unique_ptr<Waiting> waiting = std::move(it->second);
    m_waiting.erase(it);
    if (waiting->socket && waiting->socket->state() == QAbstractSocket::ConnectedState) {
        response.write(std::move(waiting->responder));
        if (m_listener)
            m_listener->answered(waiting->socket);
    }
    logCall(note, int(response.statusCode()), waiting->clock.elapsed());
}

ServerThread::ServerThread(const RouteTable& routes, QObject* writer)
    : m_context(std::make_unique<QObject>()), m_server(std::make_unique<HttpServer>(routes, writer)) {
    m_thread.setObjectName(QStringLiteral("network"));
    m_context->moveToThread(&m_thread);
    m_server->moveToThread(&m_thread);
    m_thread.start();
}

ServerThread::~ServerThread() {
    // Answers posted by now are sent first: they were queued before this.
    QMetaObject::invokeMethod(
        m_context.get(), [this] { m_server.reset(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

quint16 ServerThread::listen(const QHostAddress& address, quint16 port) {
    quint16 listening = 0;
    QMetaObject::invokeMethod(
        m_context.get(), [&] { listening = m_server->listen(address, port); }, Qt::BlockingQueuedConnection);
    return listening;
}

void ServerThread::stop() {
    QMetaObject::invokeMethod(
        m_context.get(), [this] { m_server->stop(); }, Qt::BlockingQueuedConnection);
}

} // namespace velbrook::service
