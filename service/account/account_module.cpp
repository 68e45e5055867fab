/*
 * Connects the account domain to the server: one call fans endpoint registration out to four
 * parts, the other adds the user-information route. A request on that route has its method
 * checked, then its bearer token looked up through the database, and the reply is the user as JSON
 * or an invalid_token error. The route keeps a reference to the database, so the database must
 * outlive the route table.
 */
#include "account_module.h"

#include "http_request.h"
#include "provider_check.h"
#include "route_table.h"
#include "service_log.h"

#include <exception>

namespace velbrook::service {

namespace {

using Status = QHttpServerResponse::StatusCode;

QHttpServerResponse jsonResponse(const nlohmann::ordered_json& body, Status status = Status::Ok) {
    // Bytes that are not valid UTF-8 become the replacement character here; with the default
    // handler dump would throw. The QByteArray below copies the text, so the local string may go
    // out of scope.
    const std::string text = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return QHttpServerResponse(QByteArrayLiteral("application/json; charset=utf-8"),
                               QByteArray(text.data(), qsizetype(text.size())), status);
}

// The provider's user-information endpoint: the access token only in the Authorization header.
QHttpServerResponse userInfo(Database& db, const HttpRequest& request) {
    if (request.method() != HttpRequest::Method::Get)
        return emptyResponse(Status::MethodNotAllowed, "GET");
    const QByteArray header = request.value("Authorization").trimmed();
    std::optional<ProviderUser> user;
    const qsizetype space = header.indexOf(' ');
    // The scheme matches in any case and the second trim allows extra blanks, so "bearer  abc"
    // gives the token "abc". A bare "Bearer" has no space left after trimming, leaves user empty
    // and gets the 401.
    if (space > 0 && header.left(space).compare("Bearer", Qt::CaseInsensitive) == 0)
        user = providerUserForToken(db, header.mid(space + 1).trimmed());
    if (!user) {
        nlohmann::ordered_json error = nlohmann::ordered_json::object();
        error["error"] = "invalid_token";
        QHttpServerResponse response = jsonResponse(error, Status::Unauthorized);
        response.setHeader("WWW-Authenticate", "Bearer error=\"invalid_token\"");
        return response;
    }
    return jsonResponse(user->userInfo());
}

} // namespace

void registerAccountEndpoints(EndpointTable& endpoints) {
    registerSessionEndpoints(endpoints);
    registerSettingsEndpoints(endpoints);
    registerJoinEndpoints(endpoints);
    registerMemberEndpoints(endpoints);
}

void registerAccountRoutes(RouteTable& routes, Database& db) {
    routes.exact(QStringLiteral("/oauth2/v1/userinfo"),
                 [&db](const HttpRequest& request, QStringView, CallNote& note) -> QHttpServerResponse {
                     note.area = QStringLiteral("userinfo");
                     try {
                         return userInfo(db, request);
                     } catch (const std::exception& fault) {
                         qCCritical(lcSvcHttp).noquote() << "internal fault in userinfo -" << fault.what();
                         return emptyResponse(Status::InternalServerError);
                     }
                 });
}

} // namespace velbrook::service
