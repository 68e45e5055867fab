#include "http_server.h"

#include "guarded_listener.h"
#include "http_request.h"
#include "service_log.h"
#include "spooled_body.h"

#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace velbrook::service {

namespace {

QString callLine(const CallNote& note, int status, qint64 ms) {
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
    return line;
}

void logCall(const CallNote& note, int status, qint64 ms) {
    if (!lcSvcHttp().isInfoEnabled())
        return;
    // One line per call; bodies, passwords and tokens never reach the log.
    qCInfo(lcSvcHttp).noquote() << callLine(note, status, ms);
}

// The client did not get the whole answer: the line says so, why, and how much of the body went out.
void logCut(const CallNote& note, int status, qint64 ms, const char* why, qint64 sent, qint64 total) {
    qCWarning(lcSvcHttp).noquote() << callLine(note, status, ms)
                                   << QStringLiteral("cut (%1): %2 of %3 body bytes sent")
                                          .arg(QLatin1StringView(why))
                                          .arg(sent)
                                          .arg(total);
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
    const char* cut = nullptr; // why the listener closed the connection meanwhile
};

namespace {
// Bodies from this size on go out piece by piece, a piece whenever the socket holds less than one.
constexpr qsizetype kStreamPiece = 256 * 1024;
} // namespace

// An answer from its first byte handed to the socket until the client has taken the last one.
struct HttpServer::Delivery {
    std::optional<QHttpServerResponder> responder; // while a long body still goes out piece by piece
    QPointer<QTcpSocket> socket;
    QByteArray body; // what is left of a long body to hand over
    std::shared_ptr<SpooledBody> spooled; // or where it is read from
    qsizetype handed = 0; // body bytes handed to the socket
    qsizetype taken = 0;  // of them, those the socket has passed on
    qsizetype total = 0;
    int status = 0;
    CallNote note;
    QElapsedTimer clock;
    QMetaObject::Connection drained;
    QMetaObject::Connection gone;
};

HttpServer::HttpServer(const RouteTable& routes, QObject* writer, const GuardedListener::Limits& limits,
                       QObject* parent)
    : QObject(parent), m_routes(routes), m_writer(writer), m_limits(limits), m_http(this) {
    // Every path goes through the route table; QHttpServer's own router is not used.
    m_http.setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        handle(request, std::move(responder));
    });
}

HttpServer::~HttpServer() {
    // What the drain did not see out is cut: the client gets a closed connection, short of the length
    // its head announced, so no half of a body reads as a whole one.
    if (!m_waiting.empty())
        qCWarning(lcSvcHttp).noquote() << "stopping:" << m_waiting.size() << "calls cut before their answer";
    while (!m_deliveries.empty()) {
        Delivery* delivery = m_deliveries.begin()->second.get();
        QPointer<QTcpSocket> socket = delivery->socket;
        cut(delivery, "the service stops");
        if (socket)
            GuardedListener::reset(socket);
    }
}

quint16 HttpServer::listen(const QHostAddress& address, quint16 port, int servers) {
    m_listener = new GuardedListener(
        m_limits, [this](QStringView path) { return m_routes.bodyLimit(path); }, this,
        servers);
    if (!m_listener->start(address, port)) {
        qCCritical(lcSvcHttp).noquote()
            << "cannot listen on" << address.toString() << port << "-" << m_listener->errorString();
        return 0;
    }
    m_http.bind(m_listener);
    watchCuts();
    return m_listener->serverPort();
}

bool HttpServer::share(qintptr listening, int servers) {
    m_listener = new GuardedListener(
        m_limits, [this](QStringView path) { return m_routes.bodyLimit(path); }, this,
        servers);
    if (!m_listener->startShared(listening)) {
        qCCritical(lcSvcHttp).noquote() << "cannot share the listening socket -" << m_listener->errorString();
        return false;
    }
    m_http.bind(m_listener);
    watchCuts();
    return true;
}

qintptr HttpServer::listeningSocket() const {
    return m_listener ? m_listener->socketDescriptor() : -1;
}

void HttpServer::watchCuts() {
    connect(m_listener, &GuardedListener::cutting, this, [this](QTcpSocket* socket, const char* why) {
        const auto it = m_deliveries.find(socket);
        if (it != m_deliveries.end()) {
            cut(it->second.get(), why);
            return;
        }
        for (auto& [id, waiting] : m_waiting) {
            if (waiting->socket == socket)
                waiting->cut = why;
        }
    });
}

void HttpServer::stop() {
    m_stopped = true;
    if (m_listener)
        m_listener->stopAccepting();
}

int HttpServer::inFlight() const {
    // A delivered answer may still be in the system's buffer, on its way to a slow client.
    const int delivering = m_listener ? std::max<int>(m_listener->unsent(), int(m_deliveries.size()))
                                      : int(m_deliveries.size());
    return int(m_waiting.size()) + delivering;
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
    auto delivery = std::make_unique<Delivery>();
    delivery->socket = socket;
    delivery->status = int(response.statusCode());
    delivery->note = note;
    delivery->clock = clock;
    QByteArray body = response.data();
    delivery->spooled = note.spooled;
    delivery->total = note.spooled ? note.spooled->size() : body.size();
    if (m_listener)
        m_listener->writing(socket);
    if (!delivery->spooled && body.size() < 2 * kStreamPiece) {
        response.write(std::move(responder));
        delivery->handed = delivery->total;
    } else {
        responder.writeStatusLine(response.statusCode());
        responder.writeHeader(QByteArrayLiteral("Content-Type"), response.mimeType());
        responder.writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(delivery->total));
        delivery->responder.emplace(std::move(responder));
        delivery->body = std::move(body);
    }
    Delivery* const key = delivery.get();
    delivery->drained = connect(socket, &QTcpSocket::bytesWritten, this, [this, key] { writeMore(key); });
    delivery->gone =
        connect(socket, &QObject::destroyed, this, [this, key] { cut(key, "the connection closed"); });
    m_deliveries.emplace(socket, std::move(delivery));
    writeMore(key);
}

void HttpServer::writeMore(Delivery* delivery) {
    QTcpSocket* socket = delivery->socket;
    if (!socket)
        return;
    delivery->taken = std::max<qint64>(0, delivery->handed - socket->bytesToWrite());
    if (socket->state() != QAbstractSocket::ConnectedState) {
        cut(delivery, "the client went away");
        return;
    }
    if (delivery->handed < delivery->total && socket->bytesToWrite() < kStreamPiece) {
        const qsizetype piece = std::min(kStreamPiece, delivery->total - delivery->handed);
        if (delivery->spooled) {
            const QByteArray read = delivery->spooled->read(delivery->handed, piece);
            if (read.size() < piece) {
                cut(delivery, "its body could not be read back");
                GuardedListener::reset(socket);
                return;
            }
            delivery->responder->writeBody(read);
        } else {
            delivery->responder->writeBody(delivery->body.constData() + delivery->handed, piece);
        }
        delivery->handed += piece;
        if (delivery->handed == delivery->total) {
            delivery->body = QByteArray();
            delivery->spooled.reset();
        }
    }
    // Delivered once the client has taken the last byte; only then is the connection idle.
    if (delivery->handed < delivery->total || socket->bytesToWrite() > 0)
        return;
    disconnect(delivery->drained);
    disconnect(delivery->gone);
    if (m_listener)
        m_listener->answered(socket);
    logCall(delivery->note, delivery->status, delivery->clock.elapsed());
    const bool large = delivery->total >= 2 * kStreamPiece;
    m_deliveries.erase(socket);
#ifdef __GLIBC__
    // The allocator keeps what a long answer used for the next one; handed back, the service's memory
    // returns to what it was before the answer.
    if (large)
        malloc_trim(0);
#endif
}

void HttpServer::cut(Delivery* delivery, const char* why) {
    disconnect(delivery->drained);
    disconnect(delivery->gone);
    logCut(delivery->note, delivery->status, delivery->clock.elapsed(), why, delivery->taken, delivery->total);
    const auto it = std::find_if(m_deliveries.begin(), m_deliveries.end(),
                                 [delivery](const auto& entry) { return entry.second.get() == delivery; });
    if (it != m_deliveries.end())
        m_deliveries.erase(it);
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
        logCut(note, int(response.statusCode()), waiting->clock.elapsed(),
               waiting->cut ? waiting->cut : "the client went before its answer", 0, response.data().size());
}

ServerThread::ServerThread(const RouteTable& routes, QObject* writer, int threads,
                           const GuardedListener::Limits& limits)
    : m_routes(routes) {
    for (int i = 0; i < std::max(threads, 1); ++i) {
        auto network = std::make_unique<Network>();
        network->context = std::make_unique<QObject>();
        network->server = std::make_unique<HttpServer>(routes, writer, limits);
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

int ServerThread::inFlight() const {
    int count = 0;
    for (const std::unique_ptr<Network>& network : m_networks) {
        QMetaObject::invokeMethod(
            network->context.get(), [&] { count += network->server->inFlight(); }, Qt::BlockingQueuedConnection);
    }
    return count;
}

bool ServerThread::drain(std::chrono::milliseconds bound) {
    constexpr unsigned long kLookMs = 20;
    int left = inFlight();
    if (left == 0)
        return true;
    qCInfo(lcSvcHttp).noquote() << "stopping:" << left << "answers still going out, waiting up to"
                                << bound.count() << "ms";
    QElapsedTimer clock;
    clock.start();
    while (left > 0 && clock.elapsed() < bound.count()) {
        QThread::msleep(kLookMs);
        left = inFlight();
    }
    if (left > 0)
        qCWarning(lcSvcHttp).noquote() << "stopping:" << left << "answers not out after" << clock.elapsed()
                                       << "ms are cut";
    else
        qCInfo(lcSvcHttp).noquote() << "stopping: every answer went out in" << clock.elapsed() << "ms";
    return left == 0;
}

} // namespace velbrook::service
