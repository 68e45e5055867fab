#include "dispatcher.h"
#include "endpoint_table.h"
#include "http_server.h"
#include "route_table.h"
#include "service_log.h"

#include <QHttpServerRequest>
#include <exception>

namespace velbrook::service {

namespace {

using Status = QHttpServerResponse::StatusCode;

const QByteArray kJsonType = QByteArrayLiteral("application/json; charset=utf-8");

} // namespace

void Dispatcher::registerRoute(RouteTable& routes) const {
    // Deeper paths under /app1/ name no endpoint either; they get the same treatment as unknown names.
    routes.prefix(
        QStringLiteral("/app1/"), RouteTable::Tail::Any,
        [this](const QHttpServerRequest& request, QStringView tail, CallNote& note) -> QHttpServerResponse {
            note.area = loggable(tail);
            note.call = true;
            const std::string name = tail.toString().toStdString();
            const Endpoint* endpoint = m_endpoints.find(name);
            if (request.method() != QHttpServerRequest::Method::Post)
                return emptyResponse(endpoint ? Status::MethodNotAllowed : Status::NotFound, "POST");
            const bool upload = endpoint && endpoint->body == Body::Multipart;
            if (request.body().size() > (upload ? kMaxMultipartBody : kMaxJsonBody))
                return emptyResponse(Status::PayloadTooLarge);
            try {
                const IncomingCall call{name, request.body(), request.value("Content-Type"),
                                        request.value("Authorization")};
                const DispatchResult result = dispatch(call);
                note.error = result.reply.error;
                note.callerId = result.callerId;
                return QHttpServerResponse(kJsonType, result.reply.envelope());
            } catch (const std::exception& fault) {
                // The handler's transaction has rolled back; the fault text names no request value.
                qCCritical(lcSvcHttp).noquote() << "internal fault in" << note.area << "-" << fault.what();
                return emptyResponse(Status::InternalServerError);
            }
        });
}

} // namespace velbrook::service
