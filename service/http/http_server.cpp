#include "http_server.h"

#include "guarded_listener.h"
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

HttpServer::HttpServer(const RouteTable& routes, QObject* parent) : QObject(parent), m_routes(routes) {
    // Every path goes through the route table; QHttpServer's own router is not used.
    m_http.setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        handle(request, std::move(responder));
    });
}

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

void HttpServer::handle(const QHttpServerRequest& request, QHttpServerResponder&& responder) {
    QElapsedTimer clock;
    clock.start();
    const QString path = request.url().path();
    QStringView tail;
    CallNote note;
    const RouteTable::Handler* route = m_routes.find(path, &tail);
    QHttpServerResponse response =
        route ? (*route)(request, tail, note) : emptyResponse(QHttpServerResponse::StatusCode::NotFound);
    if (!route)
        note.area = QStringLiteral("unknown path");
    QTcpSocket* socket = responder.socket();

    if (note.answerLater) {
        // The responder only writes to the socket; it is kept until the answer is ready, and dropped
        // unused when the client has gone meanwhile.
        auto kept = std::make_shared<QHttpServerResponder>(std::move(responder));
        QPointer<QTcpSocket> alive(socket);
        QPointer<GuardedListener> listener(m_listener);
        note.answerLater(
            [kept, alive, listener, clock](const QHttpServerResponse& answer, const CallNote& done) {
                if (alive && alive->state() == QAbstractSocket::ConnectedState) {
                    answer.write(std::move(*kept));
                    if (listener)
                        listener->answered(alive);
                }
                logCall(done, int(answer.statusCode()), clock.elapsed());
            });
        return;
    }
    response.write(std::move(responder));
    if (m_listener)
        m_listener->answered(socket);
    logCall(note, int(response.statusCode()), clock.elapsed());
}

} // namespace velbrook::service
