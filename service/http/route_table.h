#pragma once

#include <QHttpServerResponse>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velbrook::service {

class HttpRequest;
class SpooledBody;

// What a route tells the server for the call's log line. Never a body, a token or a photo name.
struct CallNote {
    QString area;      // the endpoint name or the route's area
    bool call = false; // an /app1/ call: the line also names the caller and the error key
    qint64 callerId = 0;
    std::string error;
    // A body too long to hold: the server sends it from here instead of the response's own body.
    std::shared_ptr<SpooledBody> spooled;

    // Set by a route whose answer comes later: the server ignores the response the route returned, keeps the
    // connection, and calls this with the function that sends the answer and its note. Any thread may call
    // the answer, once.
    using Answer = std::function<void(QHttpServerResponse&& response, const CallNote& note)>;
    std::function<void(Answer)> answerLater;
};

// The paths the server answers, registered by the modules that own them. A request goes to the exact path
// when one is registered, otherwise to the longest matching prefix whose tail fits; nothing matching is 404.
class RouteTable {
public:
    // `tail` is the rest of the path after the prefix (empty for exact routes).
    using Handler = std::function<QHttpServerResponse(const HttpRequest&, QStringView tail, CallNote&)>;
    enum class Tail { OneSegment, Any };
    // Where a route's handler runs. On the writer (the thread that owns the service's database connection)
    // unless the route says it touches no connection of the writer's and is quick: then on the thread that
    // reads the requests.
    enum class Runs { Writer, Network };

    struct Route {
        QString path;
        bool exact = false;
        Tail tail = Tail::Any;
        Handler handler;
        Runs runs = Runs::Writer;
    };

    void exact(const QString& path, Handler handler, Runs runs = Runs::Writer);
    void prefix(const QString& prefix, Tail tail, Handler handler, Runs runs = Runs::Writer);

    // The matching route; nullptr when none matches.
    const Route* find(QStringView path, QStringView* tail) const;

    // The largest request body of a path, checked by its head before the body is read: 4 MiB unless the
    // owner of the path says otherwise.
    static constexpr qint64 kDefaultBodyLimit = 4 * 1024 * 1024;
    void limitBodies(std::function<qint64(QStringView path)> limit) { m_bodyLimit = std::move(limit); }
    qint64 bodyLimit(QStringView path) const { return m_bodyLimit ? m_bodyLimit(path) : kDefaultBodyLimit; }

    // Run on each network thread as it ends, after its last call: what a route keeps per thread is released
    // on that thread.
    void atThreadEnd(std::function<void()> release) { m_threadEnd.push_back(std::move(release)); }
    void threadEnded() const {
        for (const auto& release : m_threadEnd)
            release();
    }

private:
    std::vector<Route> m_routes;
    std::vector<std::function<void()>> m_threadEnd;
    std::function<qint64(QStringView path)> m_bodyLimit;
};

// Answers without a body: the transport statuses (404, 405 with its Allow header, 413, 500).
QHttpServerResponse emptyResponse(QHttpServerResponse::StatusCode status, const QByteArray& allow = {});

} // namespace velbrook::service
