/*
 * Answers one POST route with fixed bytes from a private thread, so a client can block its own
 * thread and still be served. The constructor moves an anchor object to that thread and builds the
 * server through it with a blocking call, so the port is settled before anyone can ask for it. The
 * destructor takes the same way back.
 */
#pragma once

// A QHttpServer with one constant POST route on its own thread, as the stand-in runs in its own process:
// the floor that the stand-in's own work is measured against.
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QThread>
#include <QUrl>
#include <atomic>

class BareServer {
public:
    // Answers POST `path` ("/app1/dgetuser") with `reply`.
    BareServer(QString path, QByteArray reply) : m_path(std::move(path)), m_reply(std::move(reply)) {
        m_anchor.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_anchor,
            [this] {
                m_http = new QHttpServer;
                const QByteArray body = m_reply;
                m_http->route(m_path, QHttpServerRequest::Method::Post,
                              [body](const QHttpServerRequest&) -> QHttpServerResponse {
                                  return QHttpServerResponse(
                                      QByteArrayLiteral("application/json; charset=utf-8"), body);
                              });
                auto* listener = new QTcpServer(m_http);
                QObject::connect(listener, &QTcpServer::newConnection, [this] { ++m_connections; });
                // Port 0 lets the system pick a free one. If listening fails, m_port stays 0 and
                // isListening() reports it.
                if (listener->listen(QHostAddress::LocalHost, 0)) {
                    m_http->bind(listener);
                    m_port = listener->serverPort();
                }
            },
            Qt::BlockingQueuedConnection);
    }
    ~BareServer() {
        // Deleted on its own thread while that thread's event loop still runs; after quit() this
        // blocking call would never return.
        QMetaObject::invokeMethod(
            &m_anchor, [this] { delete m_http; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    QUrl baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }
    bool isListening() const { return m_port != 0; }
    int connections() const { return m_connections; }

private:
    QString m_path;
    QByteArray m_reply;
    QThread m_thread;
    QObject m_anchor;
    QHttpServer* m_http = nullptr;
    quint16 m_port = 0;
    // Atomic because the server's thread counts while the caller's reads.
    std::atomic<int> m_connections = 0;
};
