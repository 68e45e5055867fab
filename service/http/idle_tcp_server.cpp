/*
 * Closes TCP connections that have carried no traffic for the idle limit. Each accepted socket
 * gets a time in m_lastActive, its read and write signals renew that time, and one shared timer
 * compares the times with the clock. The timer starts with a connection and stops at a sweep that
 * leaves the table empty.
 */
#include "idle_tcp_server.h"

#include <QTcpSocket>

namespace velbrook::service {

namespace {

// A connection closes between one limit and one limit plus a sweep interval after its last traffic.
constexpr int kSweepsPerLimit = 12;

} // namespace

IdleTcpServer::IdleTcpServer(std::chrono::milliseconds idleLimit, QObject* parent)
    : QTcpServer(parent), m_idleLimit(idleLimit) {
    m_clock.start();
    // A limit of 60 s gives a sweep every 5 s. The floor of 1 ms keeps a limit under 12 ms from
    // dividing down to a zero interval, which would fire on every pass of the event loop.
    m_sweep.setInterval(
        std::max<std::chrono::milliseconds>(idleLimit / kSweepsPerLimit, std::chrono::milliseconds(1)));
    connect(&m_sweep, &QTimer::timeout, this, &IdleTcpServer::sweep);
}

void IdleTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    m_lastActive.insert(socket, m_clock.elapsed());
    // Traffic either way counts as activity.
    const auto stamp = [this, socket] { m_lastActive[socket] = m_clock.elapsed(); };
    connect(socket, &QTcpSocket::readyRead, this, stamp);
    connect(socket, &QTcpSocket::bytesWritten, this, stamp);
    connect(socket, &QObject::destroyed, this, [this, socket] { m_lastActive.remove(socket); });
    if (!m_sweep.isActive())
        m_sweep.start();
    addPendingConnection(socket);
}

void IdleTcpServer::sweep() {
    const qint64 now = m_clock.elapsed();
    // Collected first, because removing entries inside the loop would invalidate its iterator.
    QList<QTcpSocket*> quiet;
    for (auto it = m_lastActive.cbegin(); it != m_lastActive.cend(); ++it) {
        if (now - it.value() >= m_idleLimit.count())
            quiet.append(it.key());
    }
    for (QTcpSocket* socket : quiet) {
        m_lastActive.remove(socket);
        socket->disconnectFromHost();
    }
    if (m_lastActive.isEmpty())
        m_sweep.stop();
}

} // namespace velbrook::service
