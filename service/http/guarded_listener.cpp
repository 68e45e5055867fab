#include "guarded_listener.h"

#include "service_log.h"

#include <QDir>
#include <QTcpSocket>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velbrook::service {

namespace {

constexpr int kSweepMs = 250;
// A refused request's rest is read and dropped this long, so the client gets to read the refusal.
constexpr qint64 kLingerMs = 2000;
// Descriptors kept free for the database, served files, uploads and the worker threads.
constexpr int kReservedDescriptors = 16;
constexpr int kMaxBackoffMs = 1000;
constexpr qsizetype kMaxChunkLine = 1024;

// What the descriptor limit leaves for connections once the process's own descriptors are counted.
int descriptorRoom() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<int>::max();
    const qsizetype open =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size();
    return int(std::min<rlim_t>(limit.rlim_cur, 1 << 20)) - int(open) - kReservedDescriptors;
}

QByteArray statusLine(int status, const char* reason) {
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// Takes bytes away before the HTTP server sees them; its own read transaction is ended first so that
// nothing stays buffered for a rollback.
void drain(QTcpSocket* socket) {
    if (socket->isTransactionStarted())
        socket->commitTransaction();
    socket->skip(socket->bytesAvailable());
}

// Bytes the system still holds for the peer (not yet acknowledged).
int systemQueued(const QTcpSocket* socket) {
    int queued = 0;
    if (socket->socketDescriptor() < 0 || ::ioctl(int(socket->socketDescriptor()), SIOCOUTQ, &queued) != 0)
        return 0;
    return queued;
}

bool holdsAnswer(const QTcpSocket* socket) {
    return socket->bytesToWrite() > 0 || systemQueued(socket) > 0;
}

std::optional<qint64> decimal(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return QByteArray(text.data(), text.size()).toLongLong();
}

} // namespace

GuardedListener::GuardedListener(const Limits& limits, BodyLimit bodyLimit, QObject* parent, int listeners)
    : QTcpServer(parent), m_limits(limits), m_bodyLimit(std::move(bodyLimit)) {
    m_clock.start();
    // Listeners that share a socket share the descriptors (each thread's database connection takes three
    // more of them); within its share, each holds up to the cap. A share of the cap itself would close a
    // client's connection whenever the connections fall unevenly on the threads.
    listeners = std::max(listeners, 1);
    const int share = (descriptorRoom() - 3 * (listeners - 1)) / listeners;
    m_cap = std::max(listeners > 1 ? 2 : 4, std::min(m_limits.maxConnections, share));
    m_sweep.setInterval(kSweepMs);
    connect(&m_sweep, &QTimer::timeout, this, &GuardedListener::sweep);
}

// QTcpServer takes running out of descriptors for a passing condition and tries again at once, which spins
// the event loop on a listening socket that stays readable. So the listener accepts by itself and backs off.
bool GuardedListener::start(const QHostAddress& address, quint16 port) {
    if (!listen(address, port))
        return false;
    return watchAccepting();
}

bool GuardedListener::startShared(qintptr listening) {
    const int copy = ::fcntl(int(listening), F_DUPFD_CLOEXEC, 0);
    if (copy < 0 || !setSocketDescriptor(copy)) {
        if (copy >= 0)
            ::close(copy);
        return false;
    }
    m_acceptBatch = 1;
    return watchAccepting();
}

bool GuardedListener::watchAccepting() {
    pauseAccepting();
    m_acceptor = new QSocketNotifier(socketDescriptor(), QSocketNotifier::Read, this);
    connect(m_acceptor, &QSocketNotifier::activated, this, &GuardedListener::acceptPending);
    return true;
}

void GuardedListener::acceptPending() {
    for (int i = 0; i < m_acceptBatch; ++i) {
        const int descriptor =
            ::accept4(int(socketDescriptor()), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                backOff();
            break;
        }
        m_backoffMs = 0;
        incomingConnection(descriptor);
    }
}

void GuardedListener::backOff() {
    // Out of descriptors: free one, and try again after a pause that grows while the shortage lasts.
    const int error = errno;
    m_backoffMs = std::min(kMaxBackoffMs, m_backoffMs == 0 ? 50 : m_backoffMs * 2);
    qCWarning(lcSvcHttp).noquote() << "accepting failed:" << qt_error_string(error) << "- pausing"
                                   << m_backoffMs << "ms";
    makeRoom();
    m_acceptor->setEnabled(false);
    QTimer::singleShot(m_backoffMs, this, [this] { m_acceptor->setEnabled(true); });
}

void GuardedListener::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    if (m_connections.size() >= m_cap && !makeRoom()) {
        // Every connection is busy with a request: this one gets a refusal rather than a wait.
        socket->write(statusLine(503, "Service Unavailable"));
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        return;
    }
    const qint64 now = m_clock.elapsed();
    Connection& c = m_connections[socket];
    c = Connection();
    c.socket = socket;
    c.since = now;
    c.lastActive = now;
    // Connected before the HTTP server connects its own reader, so the framing is read first.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { inspect(socket); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
        const auto it = m_connections.find(socket);
        if (it != m_connections.end())
            it->lastActive = it->lastWritten = m_clock.elapsed();
    });
    connect(socket, &QObject::destroyed, this, [this, socket] { m_connections.remove(socket); });
    if (!m_sweep.isActive())
        m_sweep.start();
    addPendingConnection(socket);
}

QTcpSocket* GuardedListener::nextPendingConnection() {
    // Only one notifier may watch the listening socket at a time.
    const bool accepting = m_acceptor && m_acceptor->isEnabled();
    if (accepting)
        m_acceptor->setEnabled(false);
    QTcpSocket* socket = QTcpServer::nextPendingConnection();
    if (m_acceptor)
        pauseAccepting();
    if (accepting)
        m_acceptor->setEnabled(true);
    return socket;
}

void GuardedListener::inspect(QTcpSocket* socket) {
    const auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    Connection& c = *it;
    c.lastActive = m_clock.elapsed();
    if (c.phase == Phase::Closing) {
        drain(socket);
        return;
    }
    if (c.phase == Phase::Handling || c.phase == Phase::Writing) {
        // A request before the answer to the last one: requests are not pipelined here.
        drain(socket);
        c.closeAfterAnswer = true;
        return;
    }
    const qint64 available = socket->bytesAvailable();
    if (c.phase == Phase::Body && available <= c.bodyLeft) {
        // The common case of a large body: only counted, never copied.
        c.bodyLeft -= available;
        if (c.bodyLeft == 0)
            complete(c);
        return;
    }
    frame(c, socket->peek(available));
}

void GuardedListener::frame(Connection& c, QByteArrayView data) {
    while (!data.isEmpty() && c.phase != Phase::Closing && c.phase != Phase::Handling &&
           c.phase != Phase::Writing) {
        switch (c.phase) {
        case Phase::Idle:
            c.phase = Phase::Head;
            c.since = m_clock.elapsed();
            c.head.clear();
            break;
        case Phase::Head: {
            const qsizetype before = c.head.size();
            c.head += QByteArray(data.data(), std::min<qsizetype>(data.size(), m_limits.maxHead + 4));
            const qsizetype end = c.head.indexOf("\r\n\r\n", std::max<qsizetype>(0, before - 3));
            if (end < 0) {
                if (c.head.size() > m_limits.maxHead)
                    refuse(c, 431, "Request Header Fields Too Large");
                return;
            }
            if (end + 4 > m_limits.maxHead) {
                refuse(c, 431, "Request Header Fields Too Large");
                return;
            }
            data = data.sliced(end + 4 - before);
            c.head.truncate(end);
            if (!startBody(c))
                return;
            break;
        }
        case Phase::Body: {
            const qint64 used = std::min<qint64>(c.bodyLeft, data.size());
            c.bodyLeft -= used;
            data = data.sliced(used);
            if (c.bodyLeft == 0)
                complete(c);
            break;
        }
        case Phase::Chunked: {
            const qsizetype used = feedChunked(c, data);
            if (used < 0)
                return;
            data = data.sliced(used);
            break;
        }
        case Phase::Handling:
        case Phase::Writing:
        case Phase::Closing:
            return;
        }
    }
    if (!data.isEmpty() && c.phase == Phase::Handling)
        c.closeAfterAnswer = true; // the next request came with this one
}

bool GuardedListener::startBody(Connection& c) {
    const QList<QByteArray> lines = c.head.split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        refuse(c, 400, "Bad Request");
        return false;
    }
    std::optional<qint64> length;
    bool chunked = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            const std::optional<qint64> given = decimal(value);
            // A second, different length makes the end of the body ambiguous.
            if (!given || (length && *length != *given)) {
                refuse(c, 400, "Bad Request");
                return false;
            }
            length = given;
        } else if (name == "transfer-encoding") {
            chunked = true;
        }
    }
    if (chunked && length) {
        refuse(c, 400, "Bad Request");
        return false;
    }
    const QString path = QUrl::fromEncoded(requestLine[1]).path();
    const qint64 limit = m_bodyLimit ? m_bodyLimit(path) : 0;
    if (length && *length > limit) {
        refuse(c, 413, "Payload Too Large");
        return false;
    }
    if (chunked) {
        c.phase = Phase::Chunked;
        c.chunk = Chunk::Size;
        c.bodyLimit = limit;
        c.bodySeen = 0;
        c.line.clear();
    } else if (length && *length > 0) {
        c.phase = Phase::Body;
        c.bodyLeft = *length;
    } else {
        complete(c);
    }
    c.head.clear();
    return true;
}

// Follows the chunk framing only to count the body and find its end; the server decodes it.
qsizetype GuardedListener::feedChunked(Connection& c, QByteArrayView data) {
    qsizetype pos = 0;
    while (pos < data.size() && c.phase == Phase::Chunked) {
        if (c.chunk == Chunk::Data) {
            const qint64 used = std::min<qint64>(c.chunkLeft, data.size() - pos);
            c.chunkLeft -= used;
            pos += used;
            if (c.chunkLeft == 0)
                c.chunk = Chunk::DataEnd;
            continue;
        }
        const char byte = data[pos++];
        if (byte != '\n') {
            c.line += byte;
            if (c.line.size() > kMaxChunkLine) {
                refuse(c, 400, "Bad Request");
                return -1;
            }
            continue;
        }
        const QByteArray line = std::exchange(c.line, QByteArray()).trimmed();
        switch (c.chunk) {
        case Chunk::Size: {
            const QByteArray digits =
                line.left(line.indexOf(';') < 0 ? line.size() : line.indexOf(';')).trimmed();
            bool ok = false;
            const qint64 size = digits.size() <= 12 ? digits.toLongLong(&ok, 16) : -1;
            if (!ok || size < 0) {
                refuse(c, 400, "Bad Request");
                return -1;
            }
            c.bodySeen += size;
            if (c.bodySeen > c.bodyLimit) {
                refuse(c, 413, "Payload Too Large");
                return -1;
            }
            c.chunkLeft = size;
            c.chunk = size == 0 ? Chunk::Trailer : Chunk::Data;
            break;
        }
        case Chunk::DataEnd:
            c.chunk = Chunk::Size;
            break;
        case Chunk::Trailer:
            if (line.isEmpty())
                complete(c);
            break;
        case Chunk::Data:
            break;
        }
    }
    return pos;
}

void GuardedListener::complete(Connection& c) {
    c.phase = Phase::Handling;
    c.since = m_clock.elapsed();
}

void GuardedListener::writing(QTcpSocket* socket) {
    const auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->phase != Phase::Handling)
        return;
    it->phase = Phase::Writing;
    it->since = it->lastWritten = m_clock.elapsed();
}

void GuardedListener::answered(QTcpSocket* socket) {
    const auto it = m_connections.find(socket);
    if (it == m_connections.end() || (it->phase != Phase::Handling && it->phase != Phase::Writing))
        return;
    const qint64 now = m_clock.elapsed();
    it->phase = Phase::Idle;
    it->since = now;
    it->lastActive = now;
    if (it->closeAfterAnswer)
        socket->disconnectFromHost();
}

int GuardedListener::unsent() const {
    return int(std::count_if(m_connections.begin(), m_connections.end(), [](const Connection& c) {
        return c.socket && c.socket->state() == QAbstractSocket::ConnectedState && holdsAnswer(c.socket);
    }));
}

void GuardedListener::reset(QTcpSocket* socket) {
    const linger drop{1, 0};
    if (socket->socketDescriptor() >= 0)
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &drop, sizeof drop);
    socket->abort();
}

void GuardedListener::stopAccepting() {
    delete std::exchange(m_acceptor, nullptr);
    close();
}

void GuardedListener::refuse(Connection& c, int status, const char* reason) {
    QTcpSocket* socket = c.socket;
    c.phase = Phase::Closing;
    c.since = m_clock.elapsed();
    c.head.clear();
    if (!socket)
        return;
    qCInfo(lcSvcHttp).noquote() << "request refused" << status;
    socket->write(statusLine(status, reason));
    drain(socket);
}

void GuardedListener::closeNow(Connection& c) {
    c.phase = Phase::Closing;
    if (QTcpSocket* socket = c.socket) {
        // Not from inside the socket's own signal: the HTTP server's reader may still run after ours.
        QMetaObject::invokeMethod(
            socket,
            [socket] {
                socket->abort();
                socket->deleteLater();
            },
            Qt::QueuedConnection);
    }
}

void GuardedListener::sweep() {
    const qint64 now = m_clock.elapsed();
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        Connection& c = *it;
        if (!c.socket) {
            it = m_connections.erase(it);
            continue;
        }
        switch (c.phase) {
        case Phase::Idle:
            if (now - c.lastActive >= m_limits.idleLimit.count()) {
                if (c.socket->bytesToWrite() > 0)
                    closeNow(c); // a client that does not read its answer
                else
                    c.socket->disconnectFromHost();
                c.phase = Phase::Closing;
                c.since = now;
            }
            break;
        case Phase::Head:
        case Phase::Body:
        case Phase::Chunked:
            if (now - c.since >= m_limits.requestDeadline.count())
                refuse(c, 408, "Request Timeout");
            break;
        case Phase::Handling:
            if (now - c.since >= m_limits.answerDeadline.count()) {
                emit cutting(c.socket, "answer deadline");
                closeNow(c);
            }
            break;
        case Phase::Writing:
            if (now - std::max(c.since, c.lastWritten) >= m_limits.answerDeadline.count()) {
                emit cutting(c.socket, "client took nothing within the answer deadline");
                c.phase = Phase::Closing;
                QMetaObject::invokeMethod(
                    c.socket.data(),
                    [socket = c.socket] {
                        if (socket) {
                            reset(socket);
                            socket->deleteLater();
                        }
                    },
                    Qt::QueuedConnection);
            }
            break;
        case Phase::Closing:
            if (now - c.since >= kLingerMs)
                closeNow(c);
            else if (c.socket->bytesToWrite() == 0 && c.socket->state() == QAbstractSocket::ConnectedState)
                ::shutdown(int(c.socket->socketDescriptor()), SHUT_WR); // the refusal is out: end our side
            break;
        }
        ++it;
    }
    if (m_connections.isEmpty())
        m_sweep.stop();
}

// Closes the connection that has waited longest without a request in progress, or failing that the one
// whose request has been arriving longest. A request being answered, and an answer the client has not
// taken whole, are never cut for room.
bool GuardedListener::makeRoom() {
    Connection* oldest = nullptr;
    const auto rank = [](const Connection& c) {
        return c.phase == Phase::Closing ? 0 : c.phase == Phase::Idle ? 1 : 2;
    };
    for (Connection& c : m_connections) {
        if (!c.socket || c.phase == Phase::Handling || c.phase == Phase::Writing)
            continue;
        if (c.phase == Phase::Idle && holdsAnswer(c.socket))
            continue;
        if (!oldest || rank(c) < rank(*oldest) || (rank(c) == rank(*oldest) && c.since < oldest->since))
            oldest = &c;
    }
    if (!oldest)
        return false;
    QTcpSocket* socket = oldest->socket;
    m_connections.remove(socket);
    // At once: the descriptor is what the new connection needs.
    socket->abort();
    socket->deleteLater();
    return true;
}

} // namespace velbrook::service
