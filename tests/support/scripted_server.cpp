/*
 * Plays the server side of HTTP for client tests, directly over TCP sockets. Bytes of a connection
 * are gathered until a whole request is there; the request is recorded, and either a reply is
 * chosen for it or, in relay mode, it is forwarded and the service's answer, perhaps spoilt on
 * purpose, becomes the reply. Both ways end in answer(), which alone writes to the client.
 * Everything is driven by the event loop of the owner's thread, so a test has to run that loop,
 * for instance through the wait functions, before anything moves.
 */
#include "scripted_server.h"

#include "taken_replies.h"
#include "test_time.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QtDebug>
#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcLine, "velbrook.test.line")

const char* kindName(ScriptedServer::Reply::Kind kind) {
    // There is no default case, so a compiler can warn when a new kind is not handled here.
    switch (kind) {
    case ScriptedServer::Reply::Kind::Silent:
        return "kept back";
    case ScriptedServer::Reply::Kind::Drop:
        return "broken off";
    case ScriptedServer::Reply::Kind::Held:
        return "held";
    case ScriptedServer::Reply::Kind::Respond:
        break;
    }
    return "passed on";
}

// Names the dynamic property that keeps a socket's unconsumed bytes from one readyRead to the
// next.
constexpr char kBuffer[] = "scriptedBuffer";

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 413:
        return "Payload Too Large";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        // A scripted status may be any number; a filler phrase keeps the status line complete.
        return "Status";
    }
}

} // namespace

QByteArray ScriptedServer::Request::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        // The first match wins when a header was sent twice.
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QJsonObject ScriptedServer::Request::json() const {
    // Broken JSON and a top-level array give an empty object too, so the result alone does not
    // tell them from "{}".
    return QJsonDocument::fromJson(body).object();
}

ScriptedServer::ScriptedServer(QObject* parent) : QObject(parent) {
    m_fallback.body = QByteArrayLiteral(R"({"error":"","data":true})");
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedServer::accept);
    // Port 0 lets the system pick a free port. It is known only after listen(), so baseUrl() must
    // not be taken for TakenReplies any earlier.
    m_server.listen(QHostAddress::LocalHost, 0);
    m_taken = std::make_unique<TakenReplies>(baseUrl());
}

// Defined here because the unique_ptr can delete a TakenReplies only where that type is complete.
ScriptedServer::~ScriptedServer() = default;

int ScriptedServer::takenCount() const {
    return m_taken->count();
}

QUrl ScriptedServer::baseUrl() const {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port());
    return url;
}

void ScriptedServer::accept() {
    // Several connections may be waiting by the time this runs, so the queue is emptied.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // A socket lives only until its connection ends. Whatever answers later than the current
        // call therefore holds it in a QPointer.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// Reads a request with a Content-Length body (what the client sends) and gives it the next reply.
void ScriptedServer::readFrom(QTcpSocket* socket) {
    // TCP keeps no message boundaries: a request may arrive in pieces, so what was left over last
    // time goes in front.
    QByteArray buffer = socket->property(kBuffer).toByteArray() + socket->readAll();
    while (true) {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            break;
        // Splitting at '\n' leaves a '\r' on each line, which the trimmed() calls below take off.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request request;
        request.method = requestLine.value(0);
        request.path = requestLine.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray key = lines[i].left(colon).trimmed();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            request.headers.append({key, value});
            if (key.compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
        }
        // The body is not complete yet. The buffer stays untouched, and the head is parsed again
        // when more bytes come. With headerEnd 120 and a length of 30, 120 + 4 + 30 = 154 bytes
        // are needed.
        if (buffer.size() < headerEnd + 4 + length)
            break;
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        // Recorded before requestReceived() goes out, as waitForRequests() counts this list when
        // the signal wakes it.
        m_requests.append(request);
        if (m_relay.isValid()) {
            emit requestReceived();
            relay(socket, request);
            break;
        }
        std::optional<Reply> chosen = m_responder ? m_responder(request) : std::nullopt;
        // The responder comes first, then the script, then the fallback. The script is dequeued
        // only when the responder gave nothing, so a responder's reply uses up no scripted one.
        const Reply reply = chosen ? *chosen : m_script.isEmpty() ? m_fallback : m_script.dequeue();
        emit requestReceived();
        answer(socket, reply);
        break; // one request per connection: every answer closes it
    }
    // An answer may already have ended the connection, but deleteLater() puts off the deletion, so
    // the socket still exists here.
    socket->setProperty(kBuffer, buffer);
}

void ScriptedServer::answer(QTcpSocket* socket, const Reply& reply) {
    switch (reply.kind) {
    case Reply::Kind::Silent:
        // Keep the connection open and never answer: the client's time-out has to fire.
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        return;
    case Reply::Kind::Drop:
        // The header promises 100 bytes and only 8 follow, so the client can tell that the body is
        // cut short.
        socket->write(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"error\"");
        // abort() discards whatever is still buffered, so the part has to be pushed out first.
        socket->flush();
        socket->abort();
        ++m_answered;
        emit answered();
        return;
    case Reply::Kind::Held:
        // Not counted as answered yet; that happens when releaseHeld() sends it through here again
        // as a Respond.
        m_held.append({QPointer<QTcpSocket>(socket), reply});
        return;
    case Reply::Kind::Respond:
        break;
    }
    // The copy has its delay set to 0, or the second pass would wait again. For a held reply the
    // delay starts at its release, since the Held case returns before this point.
    if (reply.delayMs > 0) {
        Reply now = reply;
        now.delayMs = 0;
        QPointer<QTcpSocket> target(socket);
        QTimer::singleShot(reply.delayMs, this, [this, target, now] {
            if (target)
                answer(target, now);
        });
        return;
    }
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty())
        out += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto& [key, value] : reply.headers)
        out += key + ": " + value + "\r\n";
    // This is the size of the whole body, also when it goes out in parts.
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    ++m_answered;
    emit answered();
    if (reply.partBytes <= 0) {
        out += reply.body;
        socket->write(out);
        // Closes only after the buffered bytes are written, unlike abort().
        socket->disconnectFromHost();
        return;
    }
    socket->write(out);
    // The lambda is copied into the connection below; the shared offset lets that copy and the
    // local one advance the same position.
    auto sent = std::make_shared<qsizetype>(0);
    const auto next = [socket, body = reply.body, part = reply.partBytes, sent] {
        // bytesWritten can fire while part of the data is still buffered, so the next part waits
        // until the buffer is empty. A body of 10 bytes in parts of 4 goes out as 4, 4 and 2; the
        // offset is then 12, and the next call closes the connection.
        if (socket->bytesToWrite() > 0)
            return;
        if (*sent >= body.size()) {
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid(*sent, part));
        *sent += part;
    };
    // With the socket as context the connection ends along with it, so the raw pointer in the
    // lambda never outlives it.
    connect(socket, &QTcpSocket::bytesWritten, socket, next);
    // Does nothing while the head is still buffered; bytesWritten then starts the first part.
    next();
}

void ScriptedServer::relay(QTcpSocket* socket, const Request& request) {
    QUrl url = m_relay;
    // Qt 6's left() of a negative length is empty, not the whole.
    const qsizetype mark = request.path.indexOf('?');
    const QByteArray path = mark < 0 ? request.path : request.path.left(mark);
    url.setPath(QString::fromUtf8(path));
    if (mark >= 0)
        url.setQuery(QString::fromUtf8(request.path.mid(mark + 1)));
    QNetworkRequest forward(url);
    // Of the client's headers only these two are passed on.
    for (const char* name : {"Authorization", "Content-Type"}) {
        const QByteArray value = request.header(name);
        if (!value.isEmpty())
            forward.setRawHeader(name, value);
    }
    // For "/app1/ping?x=1" this is "ping". split() returns at least one element, so last() also
    // works on an empty path.
    const QByteArray endpoint = path.split('/').last();
    std::optional<Reply::Kind> lose;
    // A standing rule for the endpoint goes before the one-time list, whose entries are not used
    // up meanwhile. The fate is settled when the request arrives, so the order of the service's
    // answers does not change which request is hit.
    if (const auto all = m_loseAll.constFind(endpoint); all != m_loseAll.cend())
        lose = *all;
    else if (const auto it = m_lose.find(endpoint); it != m_lose.end() && !it->isEmpty())
        lose = it->takeFirst();
    // Prefixes count only when no endpoint rule applied. A QHash has no fixed order, so of two
    // overlapping prefixes either may win.
    for (auto under = m_loseUnder.cbegin(); !lose && under != m_loseUnder.cend(); ++under)
        if (path.startsWith(under.key()))
            lose = under.value();
    // readFrom() has already appended this request, so the first one is number 1.
    const int serial = int(m_requests.size());
    qCDebug(lcLine).nospace() << "request " << serial << " (" << endpoint.constData() << ") arrived";
    QNetworkReply* sent = request.method == "GET"
                              ? m_network.get(forward)
                              : m_network.sendCustomRequest(forward, request.method, request.body);
    QPointer<QTcpSocket> target(socket);
    // Runs even if the client has gone, so that the log and the counters still show what the
    // service did.
    connect(sent, &QNetworkReply::finished, this, [this, sent, target, lose, serial, endpoint] {
        sent->deleteLater();
        Reply reply = Reply::respond(sent->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                     sent->readAll());
        reply.contentType = sent->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        // Kept for the log, since the reply may be replaced below.
        const int status = reply.status;
        if (lose == Reply::Kind::Held) {
            // Kept as the service gave it, until releaseHeld().
            reply.kind = Reply::Kind::Held;
        } else if (lose) {
            ++m_lost;
            reply = Reply::ofKind(*lose);
        } else if (reply.status == 0) {
            // Status 0 means that no HTTP answer came from the service; the client gets a 502 with
            // an empty body.
            reply = Reply::respond(502, {});
        }
        qCDebug(lcLine).nospace() << "request " << serial << " (" << endpoint.constData()
                                  << "): service answered " << status << ", " << kindName(reply.kind)
                                  << (target ? "" : ", the client had gone");
        if (reply.kind == Reply::Kind::Held)
            ++m_heldTo[endpoint];
        if (target)
            answer(target, reply);
    });
}

void ScriptedServer::releaseHeld() {
    // The list is emptied first, so a reply that gets held while these go out waits for the next
    // release and does not disturb the loop.
    const QList<std::pair<QPointer<QTcpSocket>, Reply>> held = std::exchange(m_held, {});
    for (const auto& [socket, reply] : held) {
        if (!socket)
            continue;
        Reply now = reply;
        now.kind = Reply::Kind::Respond;
        answer(socket, now);
    }
}

bool ScriptedServer::waitForRequests(int count, int timeoutMs) {
    const QDeadlineTimer deadline(TestTime::scaled(timeoutMs));
    while (m_requests.size() < count && !deadline.hasExpired()) {
        // Each request ends one round, and the count is checked again. No event runs between that
        // check and the connect, so no signal is missed.
        QEventLoop loop;
        connect(this, &ScriptedServer::requestReceived, &loop, &QEventLoop::quit);
        QTimer::singleShot(int(qMax<qint64>(1, deadline.remainingTime())), &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (m_requests.size() < count)
        qWarning() << "waited for" << count << "requests to the scripted server; it had" << m_requests.size();
    return m_requests.size() >= count;
}

bool ScriptedServer::waitForTaken(int count, int timeoutMs) {
    const QDeadlineTimer deadline(TestTime::scaled(timeoutMs));
    // A negative count is worked out afresh each time: with 3 requests the goal is 3, and a fourth
    // arriving during the wait raises it to 4.
    const auto enough = [&] { return m_taken->count() >= (count < 0 ? int(m_requests.size()) : count); };
    while (!enough() && !deadline.hasExpired()) {
        QEventLoop loop;
        connect(m_taken.get(), &TakenReplies::taken, &loop, &QEventLoop::quit);
        connect(this, &ScriptedServer::requestReceived, &loop, &QEventLoop::quit);
        QTimer::singleShot(int(qMax<qint64>(1, deadline.remainingTime())), &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!enough())
        qWarning() << "waited for" << (count < 0 ? int(m_requests.size()) : count)
                   << "replies of the scripted server to be taken; taken:" << m_taken->count();
    return enough();
}

QList<QJsonObject> ScriptedServer::bodiesTo(const QByteArray& endpoint) const {
    // The slash keeps "ping" from matching "/app1/shipping". The stored path includes the query,
    // so a request that has one does not match.
    const QByteArray tail = '/' + endpoint;
    QList<QJsonObject> bodies;
    for (const Request& r : m_requests)
        if (r.path.endsWith(tail))
            bodies.append(r.json());
    return bodies;
}
