#include "http_server.h"

#include "endpoints.h"
#include "idle_tcp_server.h"
#include "service_log.h"

#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <exception>

using namespace std::chrono_literals;

namespace velbrook::service {

namespace {

using Status = QHttpServerResponse::StatusCode;

constexpr auto kApp1 = "/app1/";

// Names come from the URL: only printable ASCII reaches the log, and not much of it.
QString loggable(const QString& text) {
    QString out = text.left(64);
    for (QChar& c : out) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            c = QLatin1Char('?');
    }
    return out;
}

QHttpServerResponse emptyResponse(Status status) {
    QHttpServerResponse response(QByteArray(), QByteArray(), status);
    if (status == Status::MethodNotAllowed)
        response.setHeader("Allow", "POST");
    return response;
}

} // namespace

HttpServer::HttpServer(const Endpoints& endpoints, Database& db, QObject* parent)
    : QObject(parent), m_endpoints(endpoints), m_db(db) {
    m_http.route(QStringLiteral("/app1/<arg>"),
                 [this](const QString& name, const QHttpServerRequest& request) -> QHttpServerResponse {
                     return handleApp1(name, request);
                 });
    m_http.setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        const QString path = request.url().path();
        // Deeper paths under /app1/ name no endpoint either; they get the same treatment as unknown names.
        if (path.startsWith(QLatin1StringView(kApp1))) {
            handleApp1(path.mid(int(qstrlen(kApp1))), request).write(std::move(responder));
            return;
        }
        qCInfo(lcSvcHttp).noquote() << "unknown path" << loggable(path) << 404;
        emptyResponse(Status::NotFound).write(std::move(responder));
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

QHttpServerResponse HttpServer::handleApp1(const QString& name, const QHttpServerRequest& request) {
    QElapsedTimer clock;
    clock.start();
    std::string error;
    QHttpServerResponse response = answer(name.toStdString(), request, &error);
    // One line per call; bodies, passwords and tokens never reach the log.
    qCInfo(lcSvcHttp).noquote() << loggable(name) << int(response.statusCode())
                                << (error.empty() ? QStringLiteral("-") : QString::fromStdString(error))
                                << clock.elapsed() << "ms";
    return response;
}

QHttpServerResponse HttpServer::answer(const std::string& name, const QHttpServerRequest& request,
                                       std::string* error) {
    const Endpoint* endpoint = m_endpoints.find(name);
    if (request.method() != QHttpServerRequest::Method::Post)
        return emptyResponse(endpoint ? Status::MethodNotAllowed : Status::NotFound);
    if (request.body().size() > kMaxJsonBody)
        return emptyResponse(Status::PayloadTooLarge);
    try {
        const Reply reply = m_endpoints.dispatch(name, request.body(), request.value("Authorization"), m_db);
        *error = reply.error;
        return QHttpServerResponse(QByteArrayLiteral("application/json; charset=utf-8"), reply.envelope());
    } catch (const std::exception& fault) {
        // The handler's transaction has rolled back; the fault text names no request value.
        qCCritical(lcSvcHttp).noquote()
            << "internal fault in" << loggable(QString::fromStdString(name)) << "-" << fault.what();
        return emptyResponse(Status::InternalServerError);
    }
}

} // namespace velbrook::service
