#include "http_server.h"

#include "idle_tcp_server.h"
#include "service_log.h"

#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>

using namespace std::chrono_literals;

namespace velbrook::service {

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
        handle(request).write(std::move(responder));
    });
}

quint16 HttpServer::listen(const QHostAddress& address, quint16 port) {
    m_listener = new IdleTcpServer(60s, this);
    if (!m_listener->listen(address, port)) {
        qCCritical(lcSvcHttp).noquote()
            << "cannot listen on" << address.toString() << port << "-" << m_listener->errorString();
        return 0;
    }
    m_http.bind(m_listener);
    return m_listener->serverPort();
}

QHttpServerResponse HttpServer::handle(const QHttpServerRequest& request) {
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
    if (lcSvcHttp().isInfoEnabled()) {
        QString line = note.area;
        if (note.call) {
            line += QLatin1Char(' ');
            line += note.callerId ? QString::number(note.callerId) : QStringLiteral("-");
        }
        line += QLatin1Char(' ') + QString::number(int(response.statusCode()));
        if (note.call) {
            line += QLatin1Char(' ');
            line += note.error.empty() ? QStringLiteral("-") : QString::fromStdString(note.error);
        }
        line += QLatin1Char(' ') + QString::number(clock.elapsed()) + QStringLiteral(" ms");
        // One line per call; bodies, passwords and tokens never reach the log.
        qCInfo(lcSvcHttp).noquote() << line;
    }
    return response;
}

} // namespace velbrook::service
