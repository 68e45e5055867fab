#include "dispatcher.h"
#include "endpoint_table.h"
#include "http_request.h"
#include "http_server.h"
#include "route_table.h"
#include "service_log.h"

#include <exception>

namespace velbrook::service {

namespace {

using Status = QHttpServerResponse::StatusCode;

const QByteArray kJsonType = QByteArrayLiteral("application/json; charset=utf-8");
const QString kApp1 = QStringLiteral("/app1/");

// The answer of a dispatched call; the note gets its caller and error key.
QHttpServerResponse answerOf(const DispatchResult& result, const char* fault, CallNote& note) {
    note.callerId = result.callerId;
    if (fault) {
        // The handler's transaction has rolled back; the fault text names no request value.
        qCCritical(lcSvcHttp).noquote() << "internal fault in" << note.area << "-" << fault;
        return emptyResponse(Status::InternalServerError);
    }
    note.error = result.reply.error;
    if (result.reply.spooled) {
        note.spooled = result.reply.spooled;
        return QHttpServerResponse(kJsonType, QByteArray());
    }
    return QHttpServerResponse(kJsonType, result.reply.envelope());
}

} // namespace

void Dispatcher::registerRoute(RouteTable& routes) const {
    routes.limitBodies([this](QStringView path) {
        const Endpoint* endpoint = path.startsWith(kApp1)
                                       ? m_endpoints.find(path.mid(kApp1.size()).toString().toStdString())
                                       : nullptr;
        return endpoint && endpoint->body == Body::Multipart ? kMaxMultipartBody : kMaxJsonBody;
    });
    // Deeper paths under /app1/ name no endpoint either; they get the same treatment as unknown names.
    // The route only frames the call on the thread that reads requests; the dispatcher runs it elsewhere.
    routes.prefix(
        kApp1, RouteTable::Tail::Any,
        [this](const HttpRequest& request, QStringView tail, CallNote& note) -> QHttpServerResponse {
            note.call = true;
            std::string name = tail.toString().toStdString();
            const Endpoint* endpoint = m_endpoints.find(name);
            // Only names of the table reach the log: a path may carry anything, a token included.
            note.area = endpoint ? QString::fromUtf8(endpoint->name.data(), qsizetype(endpoint->name.size()))
                                 : QStringLiteral("unknown endpoint");
            if (request.method() != HttpRequest::Method::Post)
                return emptyResponse(endpoint ? Status::MethodNotAllowed : Status::NotFound, "POST");
            const bool upload = endpoint && endpoint->body == Body::Multipart;
            if (request.body().size() > (upload ? kMaxMultipartBody : kMaxJsonBody))
                return emptyResponse(Status::PayloadTooLarge);
            IncomingCall call{std::move(name), request.body(), request.value("Content-Type"),
                              request.value("Authorization")};
            note.answerLater = [this, call = std::move(call), note](CallNote::Answer answer) mutable {
                start(std::move(call), [answer = std::move(answer), note](const DispatchResult& done,
                                                                          const char* fault) mutable {
                    answer(answerOf(done, fault, note), note);
                });
            };
            return emptyResponse(Status::InternalServerError); // not sent: the answer comes later
        },
        RouteTable::Runs::Network);
    routes.atThreadEnd([this] { closeThreadReader(); });
}

} // namespace velbrook::service
