#include "idle_tcp_server.h"

#include <QTcpSocket>
#include <QTimer>

namespace velbrook::service {

IdleTcpServer::IdleTcpServer(std::chrono::milliseconds idleLimit, QObject* parent)
    : QTcpServer(parent), m_idleLimit(idleLimit) {}

void IdleTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(m_idleLimit);
    connect(idle, &QTimer::timeout, socket, &QTcpSocket::disconnectFromHost);
    // Traffic either way counts as activity; the timer dies with the socket.
    connect(socket, &QTcpSocket::readyRead, idle, qOverload<>(&QTimer::start));
    connect(socket, &QTcpSocket::bytesWritten, idle, qOverload<>(&QTimer::start));
    idle->start();
    addPendingConnection(socket);
}

} // namespace velbrook::service
