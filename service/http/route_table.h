#pragma once

#include <QHttpServerResponse>
#include <QString>
#include <QStringView>
#include <functional>
#include <string>
#include <vector>

class QHttpServerRequest;

namespace velbrook::service {

// What a route tells the server for the call's log line. Never a body, a token or a photo name.
struct CallNote {
    QString area;      // the endpoint name or the route's area
    bool call = false; // an /app1/ call: the line also names the caller and the error key
    qint64 callerId = 0;
    std::string error;
};

// The paths the server answers, registered by the modules that own them. A request goes to the exact path
// when one is registered, otherwise to the longest matching prefix whose tail fits; nothing matching is 404.
class RouteTable {
public:
    // `tail` is the rest of the path after the prefix (empty for exact routes).
    using Handler =
        std::function<QHttpServerResponse(const QHttpServerRequest&, QStringView tail, CallNote&)>;
    enum class Tail { OneSegment, Any };

    void exact(const QString& path, Handler handler);
    void prefix(const QString& prefix, Tail tail, Handler handler);

    // The answer of the matching route; nullptr when none matches.
    const Handler* find(QStringView path, QStringView* tail) const;

private:
    struct Route {
        QString path;
        bool exact = false;
        Tail tail = Tail::Any;
        Handler handler;
    };
    std::vector<Route> m_routes;
};

// Answers without a body: the transport statuses (404, 405 with its Allow header, 413, 500).
QHttpServerResponse emptyResponse(QHttpServerResponse::StatusCode status, const QByteArray& allow = {});

} // namespace velbrook::service
