#pragma once

#include <QHostAddress>
#include <QHttpServer>
#include <QObject>
#include <string>

namespace velbrook::service {

class Endpoints;
class IdleTcpServer;
struct ServiceContext;

// The HTTP face of the service: routes /app1/ calls to the endpoint table, enforces the transport limits
// and writes every answer as the envelope; serves the feed catalogue, the photo and logo folders and the
// identity provider's user-information endpoint.
class HttpServer : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxJsonBody = 4 * 1024 * 1024;
    static constexpr qsizetype kMaxMultipartBody = 11 * 1024 * 1024;

    HttpServer(const Endpoints& endpoints, ServiceContext& service, QObject* parent = nullptr);

    // Listens on `address` (port 0: any free port). Returns the port, or 0 when listening failed.
    quint16 listen(const QHostAddress& address, quint16 port);

private:
    QHttpServerResponse handleApp1(const QString& name, const QHttpServerRequest& request);
    // The response, with the envelope's error key in `error` ("" for success or a transport status) and
    // the caller's id in `callerId` (0 for none).
    QHttpServerResponse answer(const std::string& name, const QHttpServerRequest& request, std::string* error,
                               qint64* callerId);
    QHttpServerResponse handleOther(const QHttpServerRequest& request);

    const Endpoints& m_endpoints;
    ServiceContext& m_service;
    QHttpServer m_http;
    IdleTcpServer* m_listener = nullptr;
};

} // namespace velbrook::service
