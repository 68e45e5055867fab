#include "http_server.h"

#include "guarded_listener.h"
#include "http_request.h"
#include "service_log.h"

#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>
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

namespace {
// Bodies from this size on go out piece by piece, a piece whenever the socket holds less than one.
constexpr qsizetype kStreamPiece = 256 * 1024;
} // namespace

struct HttpServer::Streaming {
    QHttpServerResponder responder;
    QPointer<QTcpSocket> socket;
    QByteArray body;
    qsizetype sent = 0;
    int status = 0;
    CallNote note;
    QElapsedTimer clock;
    QMetaObject::Connection drained;
    QMetaObject::Connection gone;
};

HttpServer::HttpServer(const RouteTable& routes, QObject* writer, QObject* parent)
    : QObject(parent), m_routes(routes), m_writer(writer), m_http(this) {
    // Every path goes through the route table; QHttpServer's own router is not used.
    m_http.setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        handle(request, std::move(responder));
    });
}

HttpServer::~HttpServer() = default;

quint16 HttpServer::listen(const QHostAddress& address, quint16 port, int servers) {
    m_listener = new GuardedListener(
        GuardedListener::Limits(), [this](QStringView path) { return m_routes.bodyLimit(path); }, this,
        servers);
    if (!m_listener->start(address, port)) {
        qCCritical(lcSvcHttp).noquote()
            << "cannot listen on" << address.toString() << port << "-" << m_listener->errorString();
        return 0;
    }
    m_http.bind(m_listener);
    return m_listener->serverPort();
}

bool HttpServer::share(qintptr listening, int servers) {
    m_listener = new GuardedListener(
        GuardedListener::Limits(), [this](QStringView path) { return m_routes.bodyLimit(path); }, this,
        servers);
    if (!m_listener->startShared(listening)) {
        qCCritical(lcSvcHttp).noquote() << "cannot share the listening socket -" << m_listener->errorString();
        return false;
    }
    m_http.bind(m_listener);
    return true;
}

qintptr HttpServer::listeningSocket() const {
    return m_listener ? m_listener->socketDescriptor() : -1;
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
            // A quick read answers on this thread, before answerLater returns.
            if (QThread::currentThread() == server->thread()) {
                server->send(id, std::move(answer), done);
                return;
            }
            auto kept = std::make_shared<QHttpServerResponse>(std::move(answer));
            QMetaObject::invokeMethod(server,
                                      [server, id, kept, done] { server->send(id, std::move(*kept), done); });
        });
        return;
    }
    write(std::move(response), std::move(responder), socket, note, clock);
}

void HttpServer::write(QHttpServerResponse&& response, QHttpServerResponder&& responder, QTcpSocket* socket,
                       const CallNote& note, const QElapsedTimer& clock) {
    const int status = int(response.statusCode());
    QByteArray body = response.data();
    if (body.size() < 2 * kStreamPiece) {
        response.write(std::move(responder));
        if (m_listener)
            m_listener->answered(socket);
        logCall(note, status, clock.elapsed());
        return;
    }
    responder.writeStatusLine(response.statusCode());
    responder.writeHeader(QByteArrayLiteral("Content-Type"), response.mimeType());
    responder.writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(body.size()));
    auto streaming = std::make_unique<Streaming>(
        Streaming{std::move(responder), socket, std::move(body), 0, status, note, clock, {}, {}});
    Streaming* const key = streaming.get();
    streaming->drained = connect(socket, &QTcpSocket::bytesWritten, this, [this, key] { writeMore(key); });
    // A client gone meanwhile takes the rest of its answer with it.
    streaming->gone = connect(socket, &QObject::destroyed, this, [this, key] { m_streaming.erase(key); });
    m_streaming.emplace(key, std::move(streaming));
    writeMore(key);
}

void HttpServer::writeMore(Streaming* streaming) {
    QTcpSocket* socket = streaming->socket;
    if (!socket || socket->bytesToWrite() >= kStreamPiece)
        return;
    if (socket->state() != QAbstractSocket::ConnectedState) {
        disconnect(streaming->drained);
        disconnect(streaming->gone);
        m_streaming.erase(streaming);
        return;
    }
    const qsizetype piece = std::min(kStreamPiece, streaming->body.size() - streaming->sent);
    streaming->responder.writeBody(streaming->body.constData() + streaming->sent, piece);
    streaming->sent += piece;
    if (streaming->sent < streaming->body.size())
        return;
    disconnect(streaming->drained);
    disconnect(streaming->gone);
    if (m_listener)
        m_listener->answered(socket);
    logCall(streaming->note, streaming->status, streaming->clock.elapsed());
    m_streaming.erase(streaming);
}

void HttpServer::send(quint64 id, QHttpServerResponse&& response, const CallNote& note) {
    const auto it = m_waiting.find(id);
    if (it == m_waiting.end())
        return;
    const std::unique_ptr<Waiting> waiting = std::move(it->second);
    m_waiting.erase(it);
    if (waiting->socket && waiting->socket->state() == QAbstractSocket::ConnectedState)
        write(std::move(response), std::move(waiting->responder), waiting->socket, note, waiting->clock);
    else
        logCall(note, int(response.statusCode()), waiting->clock.elapsed());
}

ServerThread::ServerThread(const RouteTable& routes, QObject* writer, int threads) : m_routes(routes) {
    for (int i = 0; i < std::max(threads, 1); ++i) {
        auto network = std::make_unique<Network>();
        network->context = std::make_unique<QObject>();
        network->server = std::make_unique<HttpServer>(routes, writer);
        network->thread.setObjectName(i == 0 ? QStringLiteral("network")
                                             : QStringLiteral("network-%1").arg(i + 1));
        network->context->moveToThread(&network->thread);
        network->server->moveToThread(&network->thread);
        network->thread.start();
        m_networks.push_back(std::move(network));
    }
}

ServerThread::~ServerThread() {
    for (const std::unique_ptr<Network>& network : m_networks) {
        // Answers posted by now are sent first: they were queued before this.
        QMetaObject::invokeMethod(
            network->context.get(),
            [this, &network] {
                network->server.reset();
                m_routes.threadEnded();
            },
            Qt::BlockingQueuedConnection);
        network->thread.quit();
        network->thread.wait();
    }
}

quint16 ServerThread::listen(const QHostAddress& address, quint16 port) {
    const int servers = int(m_networks.size());
    quint16 listening = 0;
    qintptr socket = -1;
    Network& first = *m_networks.front();
    QMetaObject::invokeMethod(
        first.context.get(),
        [&] {
            listening = first.server->listen(address, port, servers);
            socket = first.server->listeningSocket();
        },
        Qt::BlockingQueuedConnection);
    for (std::size_t i = 1; i < m_networks.size() && listening != 0; ++i) {
        Network& next = *m_networks[i];
        bool shared = false;
        QMetaObject::invokeMethod(
            next.context.get(), [&] { shared = next.server->share(socket, servers); },
            Qt::BlockingQueuedConnection);
        if (!shared)
            listening = 0;
    }
    return listening;
}

void ServerThread::stop() {
    for (const std::unique_ptr<Network>& network : m_networks) {
        QMetaObject::invokeMethod(
            network->context.get(), [&network] { network->server->stop(); }, Qt::BlockingQueuedConnection);
    }
}

} // namespace velbrook::service
