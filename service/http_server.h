#pragma once

#include <QHostAddress>
#include <QHttpServer>
#include <QObject>
#include <string>

namespace velbrook::service {

class Database;
class Endpoints;
class IdleTcpServer;

// The HTTP face of the service: routes /app1/ calls to the endpoint table, enforces the transport limits
// and writes every answer as the envelope.
class HttpServer : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxJsonBody = 4 * 1024 * 1024;

    HttpServer(const Endpoints& endpoints, Database& db, QObject* parent = nullptr);

    // Listens on `address` (port 0: any free port). Returns the port, or 0 when listening failed.
    quint16 listen(const QHostAddress& address, quint16 port);

private:
    QHttpServerResponse handleApp1(const QString& name, const QHttpServerRequest& request);
    // The response, with the envelope's error key in `error` ("" for success or a transport status).
    QHttpServerResponse answer(const std::string& name, const QHttpServerRequest& request,
                               std::string* error);

    const Endpoints& m_endpoints;
    Database& m_db;
    QHttpServer m_http;
    IdleTcpServer* m_listener = nullptr;
};

} // namespace velbrook::service
