#pragma once

#include "route_table.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QObject>

class QHttpServerResponder;

namespace velbrook::service {

class GuardedListener;

// The HTTP face of the service: hands every request to its route, answers 404 where none matches, and
// logs one line per call (area or endpoint, caller, status, error key, milliseconds).
class HttpServer : public QObject {
    Q_OBJECT
public:
    explicit HttpServer(const RouteTable& routes, QObject* parent = nullptr);

    // Listens on `address` (port 0: any free port). Returns the port, or 0 when listening failed.
    quint16 listen(const QHostAddress& address, quint16 port);

private:
    void handle(const QHttpServerRequest& request, QHttpServerResponder&& responder);

    const RouteTable& m_routes;
    QHttpServer m_http;
    GuardedListener* m_listener = nullptr;
};

// Names come from the URL: only printable ASCII reaches the log, and not much of it.
QString loggable(QStringView text);

} // namespace velbrook::service
