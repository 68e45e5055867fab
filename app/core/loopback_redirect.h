#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrlQuery>

class QTcpSocket;

// The listener on 127.0.0.1 to which the browser comes back from the identity provider. It waits for the
// first request whose query carries "code" or "error" and holds that connection until it is answered;
// other requests (a site icon, a stray page) get 404. Nothing listens on another interface.
class LoopbackRedirect : public QObject {
    Q_OBJECT
public:
    explicit LoopbackRedirect(QObject* parent = nullptr);
    ~LoopbackRedirect() override;

    // Listens on the IPv4 loopback with a port the system picks.
    bool listen();
    quint16 port() const { return server_.serverPort(); }
    // "http://127.0.0.1:<port>": the literal address, so that a browser that resolves "localhost" to the
    // IPv6 loopback still reaches this listener.
    QString redirectUri() const;

    // Answers the held redirect request with an HTML page, then stops listening and drops every other
    // connection.
    void answer(int status, const QByteArray& html);
    void close();
    // Stops waiting: closes, and unless the redirect already came, reports an empty query.
    void giveUp();

Q_SIGNALS:
    // The redirect came back: its query, decoded (never empty); empty when the wait was given up.
    void redirected(const QUrlQuery& query);

private:
    void accept();
    void readFrom(QTcpSocket* socket);

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QPointer<QTcpSocket> held_;
    bool arrived_ = false;
};
