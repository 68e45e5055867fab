/*
 * Answers the service's HTTP requests and logs what became of them. A single name under /app1/
 * goes through handleApp1 to answer, which applies the method and size limits and then dispatches
 * to the endpoint table. What matches no such route reaches handleOther, which chooses by path
 * between the feed catalogue, the user information and the folder files, and falls back to 404.
 * The constructor sets up both ways in; connections arrive only once listen has succeeded.
 */
#include "http_server.h"

#include "endpoints.h"
#include "feed_list.h"
#include "file_folders.h"
#include "idle_tcp_server.h"
#include "provider_check.h"
#include "service_context.h"
#include "service_log.h"
#include "session_store.h"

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
constexpr auto kFeedList = "/app1/feedlist/";
constexpr auto kUserInfo = "/oauth2/v1/userinfo";
const QByteArray kJsonType = QByteArrayLiteral("application/json; charset=utf-8");

// Names come from the URL: only printable ASCII reaches the log, and not much of it.
QString loggable(const QString& text) {
    // Cutting first bounds the loop below to 64 characters, however long the name is.
    QString out = text.left(64);
    for (QChar& c : out) {
        // Line breaks lie below 0x20, so a name cannot begin a log line of its own. A letter such
        // as ü (0xfc) lies above 0x7e and becomes a question mark too.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            c = QLatin1Char('?');
    }
    return out;
}

// A 405 has to name the methods that are allowed. The default suits the /app1/ endpoints; the
// routes that are only read pass GET.
QHttpServerResponse emptyResponse(Status status, const QByteArray& allow = QByteArrayLiteral("POST")) {
    QHttpServerResponse response(QByteArray(), QByteArray(), status);
    if (status == Status::MethodNotAllowed)
        response.setHeader("Allow", allow);
    return response;
}

QHttpServerResponse jsonResponse(const nlohmann::ordered_json& body, Status status = Status::Ok) {
    // With the replace handler, invalid UTF-8 in a string becomes U+FFFD; the default handler
    // would throw and the answer would be lost.
    const std::string text = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return QHttpServerResponse(kJsonType, QByteArray(text.data(), qsizetype(text.size())), status);
}

// The provider's user-information endpoint: the access token only in the Authorization header.
QHttpServerResponse userInfo(Database& db, const QHttpServerRequest& request) {
    if (request.method() != QHttpServerRequest::Method::Get)
        return emptyResponse(Status::MethodNotAllowed, "GET");
    const QByteArray header = request.value("Authorization").trimmed();
    std::optional<ProviderUser> user;
    const qsizetype space = header.indexOf(' ');
    // For "bearer abc" the space is at 6, the scheme matches in any case and the token is "abc".
    // Without a header indexOf gives -1 and no user is looked up.
    if (space > 0 && header.left(space).compare("Bearer", Qt::CaseInsensitive) == 0)
        user = providerUserForToken(db, header.mid(space + 1).trimmed());
    // A missing header, another scheme and a token that finds no user all end in the same 401.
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

HttpServer::HttpServer(const Endpoints& endpoints, ServiceContext& service, QObject* parent)
    : QObject(parent), m_endpoints(endpoints), m_service(service) {
    // The argument matches one path segment without a slash, so /app1/a/b and /app1/feedlist/x do
    // not come here but to the missing handler.
    m_http.route(QStringLiteral("/app1/<arg>"),
                 [this](const QString& name, const QHttpServerRequest& request) -> QHttpServerResponse {
                     return handleApp1(name, request);
                 });
    m_http.setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        handleOther(request).write(std::move(responder));
    });
}

// 0 can stand for failure because a listening socket never has port 0. The listener is a child of
// this object and goes with it.
quint16 HttpServer::listen(const QHostAddress& address, quint16 port) {
    m_listener = new IdleTcpServer(60s, this);
    if (!m_listener->listen(address, port)) {
        qCCritical(lcSvcHttp).noquote()
            << "cannot listen on" << address.toString() << port << "-" << m_listener->errorString();
        return 0;
    }
    // QHttpServer expects a server that is already listening, so the bind follows the successful
    // listen.
    m_http.bind(m_listener);
    return m_listener->serverPort();
}

QHttpServerResponse HttpServer::handleOther(const QHttpServerRequest& request) {
    QElapsedTimer clock;
    clock.start();
    const QString path = request.url().path();
    QString area;
    std::optional<QHttpServerResponse> response;
    // This test has to precede the one for /app1/, which the same paths also match. A further
    // slash, as in /app1/feedlist/x/y, makes it fail, and handleApp1 then gets the name
    // "feedlist/x/y".
    if (path.startsWith(QLatin1StringView(kFeedList)) && !path.mid(int(qstrlen(kFeedList))).contains('/')) {
        area = QStringLiteral("feedlist");
        if (request.method() != QHttpServerRequest::Method::Get) {
            response = emptyResponse(Status::MethodNotAllowed, "GET");
        } else {
            try {
                response = QHttpServerResponse(
                    kJsonType, feedCatalogue(m_service.db, path.mid(int(qstrlen(kFeedList)))).envelope());
            } catch (const std::exception& fault) {
                qCCritical(lcSvcHttp).noquote() << "internal fault in feedlist -" << fault.what();
                response = emptyResponse(Status::InternalServerError);
            }
        }
    } else if (path.startsWith(QLatin1StringView(kApp1))) {
        // Deeper paths under /app1/ name no endpoint either; they get the same treatment as unknown names.
        return handleApp1(path.mid(int(qstrlen(kApp1))), request);
    } else if (path == QLatin1StringView(kUserInfo)) {
        area = QStringLiteral("userinfo");
        try {
            response = userInfo(m_service.db, request);
        } catch (const std::exception& fault) {
            qCCritical(lcSvcHttp).noquote() << "internal fault in userinfo -" << fault.what();
            response = emptyResponse(Status::InternalServerError);
        }
    } else {
        // Without a result the path belongs to no folder file. With one, section 1 of a path like
        // /a/b.jpg is "a", as section 0 is the empty text before the first slash.
        response = serveFolderFile(m_service.dataDir, request);
        // Photo names are unguessable and work like keys: only the folder reaches the log.
        area = response ? path.section(QLatin1Char('/'), 1, 1) : QStringLiteral("unknown path");
    }
    // Only the folder branch can leave the response empty.
    if (!response)
        response = emptyResponse(Status::NotFound);
    // Calls passed on to handleApp1 have already returned and write their own line there.
    qCInfo(lcSvcHttp).noquote() << area << int(response->statusCode()) << clock.elapsed() << "ms";
    // A QHttpServerResponse can be moved but not copied, hence the move out of the optional.
    return std::move(*response);
}

QHttpServerResponse HttpServer::handleApp1(const QString& name, const QHttpServerRequest& request) {
    QElapsedTimer clock;
    clock.start();
    std::string error;
    qint64 callerId = 0;
    // The two values keep their defaults when answer returns early, and the log then shows a dash
    // for each.
    QHttpServerResponse response = answer(name.toStdString(), request, &error, &callerId);
    // One line per call; bodies, passwords and tokens never reach the log.
    qCInfo(lcSvcHttp).noquote() << loggable(name)
                                << (callerId ? QString::number(callerId) : QStringLiteral("-"))
                                << int(response.statusCode())
                                << (error.empty() ? QStringLiteral("-") : QString::fromStdString(error))
                                << clock.elapsed() << "ms";
    return response;
}

// Runs the checks that need no database first. The out values are set only after dispatch has
// returned, so a transport status or a fault leaves them as they were.
QHttpServerResponse HttpServer::answer(const std::string& name, const QHttpServerRequest& request,
                                       std::string* error, qint64* callerId) {
    const Endpoint* endpoint = m_endpoints.find(name);
    // With another method than POST a known name gets 405 and an unknown one 404. An unknown name
    // sent by POST goes on, and dispatch decides its reply.
    if (request.method() != QHttpServerRequest::Method::Post)
        return emptyResponse(endpoint ? Status::MethodNotAllowed : Status::NotFound);
    const bool upload = endpoint && endpoint->body == Endpoint::Body::Multipart;
    // An unknown name counts as JSON and gets the smaller limit. A body of exactly the limit still
    // passes.
    if (request.body().size() > (upload ? kMaxMultipartBody : kMaxJsonBody))
        return emptyResponse(Status::PayloadTooLarge);
    try {
        const IncomingCall call{name, request.body(), request.value("Content-Type"),
                                request.value("Authorization")};
        const DispatchResult result = m_endpoints.dispatch(call, m_service);
        *error = result.reply.error;
        *callerId = result.callerId;
        // The status is 200 for whatever dispatch returns, a refusal included; its error key
        // travels in the envelope.
        return QHttpServerResponse(kJsonType, result.reply.envelope());
    } catch (const std::exception& fault) {
        // The handler's transaction has rolled back; the fault text names no request value.
        qCCritical(lcSvcHttp).noquote()
            << "internal fault in" << loggable(QString::fromStdString(name)) << "-" << fault.what();
        return emptyResponse(Status::InternalServerError);
    }
}

} // namespace velbrook::service
