/*
 * Serves just enough HTTP on the loopback to catch one browser redirect. accept() gives each
 * socket a buffer, readFrom() fills it until the request head is complete, and the first fitting
 * request sets arrived_, is kept in held_ and is reported by redirected(). The receiver then calls
 * answer(); close() and giveUp() end the wait without a page.
 */
#include "loopback_redirect.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>

namespace {

// A redirect's request head is a few hundred bytes; anything far larger is not one.
constexpr qsizetype kMaxHead = 16 * 1024;

QByteArray response(int status, const QByteArray& reason, const QByteArray& html) {
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n"
           "Content-Length: " +
           QByteArray::number(html.size()) + "\r\n\r\n" + html;
}

} // namespace

LoopbackRedirect::LoopbackRedirect(QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &LoopbackRedirect::accept);
}

LoopbackRedirect::~LoopbackRedirect() {
    close();
}

bool LoopbackRedirect::listen() {
    return server_.listen(QHostAddress::LocalHost, 0);
}

QString LoopbackRedirect::redirectUri() const {
    return QStringLiteral("http://127.0.0.1:") + QString::number(port());
}

void LoopbackRedirect::accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // As a child of this object, not of the server, the socket is found by close() even after
        // it has left pending_.
        socket->setParent(this);
        pending_.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackRedirect::readFrom(QTcpSocket* socket) {
    auto it = pending_.find(socket);
    if (it == pending_.end() || arrived_)
        return;
    *it += socket->readAll();
    const qsizetype end = it->indexOf("\r\n\r\n");
    if (end < 0) {
        // 16384 bytes without a blank line are still waited on, 16385 are not. abort() may run the
        // disconnected handler, which erases the entry, so the iterator is not used again.
        if (it->size() > kMaxHead)
            socket->abort();
        return;
    }
    const QByteArray head = it->left(end);
    pending_.erase(it);
    // "GET /?code=x HTTP/1.1" splits in three and yields the query code=x; another shape or method
    // leaves an empty URL, which has no query and gets the 404.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QUrl target = requestLine.size() == 3 && requestLine[0] == "GET"
                            ? QUrl(QStringLiteral("http://127.0.0.1") + QString::fromLatin1(requestLine[1]))
                            : QUrl();
    const QUrlQuery query(target);
    const bool root = target.path().isEmpty() || target.path() == u"/";
    if (!root ||
        !(query.hasQueryItem(QStringLiteral("code")) || query.hasQueryItem(QStringLiteral("error")))) {
        socket->write(response(404, "Not Found", QByteArray()));
        socket->disconnectFromHost();
        return;
    }
    // Both members are set before the signal, since its receiver may call answer() at once.
    arrived_ = true;
    held_ = socket;
    Q_EMIT redirected(query);
}

void LoopbackRedirect::answer(int status, const QByteArray& html) {
    if (QTcpSocket* socket = held_.data()) {
        // The answer outlives the listener: the socket goes once the page is written.
        held_ = nullptr;
        socket->setParent(nullptr);
        // Cuts the handlers that refer to this object, so the socket needs its own deletion on the
        // next line.
        disconnect(socket, nullptr, this, nullptr);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        socket->write(response(status, status == 200 ? "OK" : "Bad Request", html));
        socket->disconnectFromHost();
    }
    server_.close();
    // keys() is a copy: abort() can erase entries from pending_ during the loop.
    for (QTcpSocket* socket : pending_.keys())
        socket->abort();
    pending_.clear();
}

void LoopbackRedirect::close() {
    server_.close();
    const QList<QTcpSocket*> sockets = findChildren<QTcpSocket*>(QString(), Qt::FindDirectChildrenOnly);
    for (QTcpSocket* socket : sockets) {
        if (socket != held_.data())
            socket->abort();
    }
    if (held_)
        held_->abort();
    pending_.clear();
}

void LoopbackRedirect::giveUp() {
    close();
    if (arrived_)
        return;
    arrived_ = true;
    Q_EMIT redirected(QUrlQuery());
}
