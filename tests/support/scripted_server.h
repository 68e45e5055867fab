#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class TakenReplies;

class QTcpSocket;

// A tiny HTTP/1.1 server on 127.0.0.1 (free port) that answers each request with the next scripted reply:
// for client tests that need answers the real service never gives (odd statuses, broken bodies, silence).
class ScriptedServer : public QObject {
    Q_OBJECT
public:
    struct Reply {
        // Silent: never answers. Drop: sends the status line, headers and part of the body, then drops the
        // connection (a connection closed before any answer is simply resent once by QNetworkAccessManager).
        // Held: answered as Respond once releaseHeld() is called.
        enum class Kind { Respond, Silent, Drop, Held };
        Kind kind = Kind::Respond;
        int status = 200;
        QByteArray body;
        QByteArray contentType = QByteArrayLiteral("application/json; charset=utf-8");
        QList<std::pair<QByteArray, QByteArray>> headers;
        int delayMs = 0; // a Respond reply is sent this long after the request arrived
        // A Respond body goes out in parts of this many bytes, each once the one before has been written,
        // so that the client gets it piece by piece; 0 sends it at once.
        qsizetype partBytes = 0;

        static Reply respond(int status, const QByteArray& body) {
            Reply reply;
            reply.status = status;
            reply.body = body;
            return reply;
        }
        static Reply ofKind(Kind kind) {
            Reply reply;
            reply.kind = kind;
            return reply;
        }
        static Reply held(const QByteArray& body) {
            Reply reply = respond(200, body);
            reply.kind = Kind::Held;
            return reply;
        }
    };
    struct Request {
        QByteArray method;
        QByteArray path; // with the query, as sent
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        QByteArray header(const QByteArray& name) const; // "" when absent; case-insensitive
        // The body as a JSON object; empty when it is none.
        QJsonObject json() const;
    };

    explicit ScriptedServer(QObject* parent = nullptr);
    ~ScriptedServer() override;

    // The service's envelope of a successful answer: {"error":"","data":<data>}.
    static QByteArray envelope(const QByteArray& data) { return R"({"error":"","data":)" + data + "}"; }

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QUrl baseUrl() const;

    // Scripted replies are used in order, one per request; once they run out, `fallback` answers (by default
    // 200 with the envelope {"error":"","data":true}).
    void enqueue(const Reply& reply) { m_script.enqueue(reply); }
    void respond(int status, const QByteArray& body) { enqueue(Reply::respond(status, body)); }
    void respondLater(int delayMs, int status, const QByteArray& body) {
        Reply reply = Reply::respond(status, body);
        reply.delayMs = delayMs;
        enqueue(reply);
    }
    void staySilent() { enqueue(Reply::ofKind(Reply::Kind::Silent)); }
    void dropMidReply() { enqueue(Reply::ofKind(Reply::Kind::Drop)); }
    void setFallback(const Reply& reply) { m_fallback = reply; }
    // Asked first for each request: a reply for it, or none to leave it to the script.
    using Responder = std::function<std::optional<Reply>(const Request&)>;
    void setResponder(Responder responder) { m_responder = std::move(responder); }
    // Answers every held reply now, in the order they were held.
    void releaseHeld();
    int heldCount() const { return int(m_held.size()); }
    // Answers to one endpoint (the path's last segment) the relay has held so far, released or not.
    int heldTo(const QByteArray& endpoint) const { return m_heldTo.value(endpoint); }

    // Relay: every request goes on to the service at `target` (a real stand-in) and its answer comes back,
    // except for the next request to each endpoint named in loseAnswerTo(): the service takes that one, but
    // its answer is dropped part-way (`Drop`) or never sent (`Silent`), as when the line breaks or stalls
    // after the request went out, or kept until releaseHeld() (`Held`), as a slow line delivers it late. The
    // script is not used while relaying. Each request and what became of its answer is logged
    // ("velbrook.test.line").
    void relayTo(const QUrl& target) { m_relay = target; }
    void loseAnswerTo(const QByteArray& endpoint, Reply::Kind how) { m_lose[endpoint].append(how); }
    // Every answer to `endpoint` is lost until keepAnswersTo(): for calls the client makes side by side,
    // whose order on the line is not fixed.
    void loseAnswersTo(const QByteArray& endpoint, Reply::Kind how) { m_loseAll.insert(endpoint, how); }
    void keepAnswersTo(const QByteArray& endpoint) { m_loseAll.remove(endpoint); }
    // Every answer to a request whose path starts with `prefix` ("/cowimages/"): files, not endpoints.
    void loseAnswersUnder(const QByteArray& prefix, Reply::Kind how) { m_loseUnder.insert(prefix, how); }
    // Answers the service gave that were then lost.
    int lostCount() const { return m_lost; }

    // Every complete request received so far, in order.
    const QList<Request>& requests() const { return m_requests; }
    // The JSON bodies of the requests to one endpoint (the path's last segment), in order.
    QList<QJsonObject> bodiesTo(const QByteArray& endpoint) const;
    // Waits (running the event loop) until `count` requests have arrived.
    bool waitForRequests(int count, int timeoutMs = 10000);
    // Replies written out in full (a dropped one counts once its part is out; a silent one never does).
    int answeredCount() const { return m_answered; }
    // Replies of this server that the client in this process has read and let go of (TakenReplies): a
    // late reply that is to be ignored has been ignored once it is taken.
    int takenCount() const;
    // Waits until `count` replies have been taken; `count` < 0: as many as requests have arrived.
    bool waitForTaken(int count = -1, int timeoutMs = 10000);

signals:
    void requestReceived();
    void answered();

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Reply& reply);
    void relay(QTcpSocket* socket, const Request& request);

    QTcpServer m_server;
    QQueue<Reply> m_script;
    Reply m_fallback;
    Responder m_responder;
    QList<std::pair<QPointer<QTcpSocket>, Reply>> m_held;
    QList<Request> m_requests;
    int m_answered = 0;
    std::unique_ptr<TakenReplies> m_taken;
    QUrl m_relay;
    QHash<QByteArray, QList<Reply::Kind>> m_lose;
    QHash<QByteArray, Reply::Kind> m_loseAll;
    QHash<QByteArray, Reply::Kind> m_loseUnder;
    QHash<QByteArray, int> m_heldTo;
    QNetworkAccessManager m_network;
    int m_lost = 0;
};
