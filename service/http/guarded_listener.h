#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTimer>
#include <chrono>
#include <functional>

class QTcpSocket;

namespace velbrook::service {

// The listener in front of the HTTP server. It reads the framing of every request before the server does,
// so that a request is refused by its head (a body over its limit, a head too long) before its body is
// buffered, and it bounds what a connection may hold: a request must arrive whole within a deadline, an
// idle keep-alive connection closes after a quiet spell, the open connections are capped below the
// descriptor limit (the longest-idle one makes room for a new one), and accepting backs off instead of
// spinning when descriptors run out.
class GuardedListener : public QTcpServer {
    Q_OBJECT
public:
    struct Limits {
        std::chrono::milliseconds requestDeadline{5000}; // from a request's first byte to its last
        std::chrono::milliseconds idleLimit{60000};      // silence between requests
        // A request whose answer never comes, and an answer the client stops taking: the time without a
        // byte taken, not since the request, so that a slow but steady reader gets a long answer whole.
        std::chrono::milliseconds answerDeadline{30000};
        int maxConnections = 200;                        // lowered to fit the descriptor limit
        qsizetype maxHead = 16 * 1024;
    };
    // The largest body the path accepts.
    using BodyLimit = std::function<qint64(QStringView path)>;

    // One of `listeners` that share one listening socket: each holds its part of the descriptors.
    GuardedListener(const Limits& limits, BodyLimit bodyLimit, QObject* parent = nullptr, int listeners = 1);

    // Listens, and from then on accepts by itself (see acceptPending()).
    bool start(const QHostAddress& address, quint16 port);
    // Accepts on a copy of the listening socket another listener started: each takes one connection at a
    // time, so the connections spread over the threads that are free to take them.
    bool startShared(qintptr listening);

    // The answer of the socket's request starts going out: until answered(), its deadline counts from the
    // last byte the client took, and the connection is never closed to make room for another.
    void writing(QTcpSocket* socket);
    // The answer of the socket's request has been taken by the client to its last byte: the connection
    // waits for its next request.
    void answered(QTcpSocket* socket);
    // Accepts no further connection; the open ones stay.
    void stopAccepting();
    // Connections with answer bytes the client has not taken yet, in the socket's buffer or the system's.
    int unsent() const;
    // Closes at once and drops what the client has not taken: a cut answer never reaches the client in
    // part as if whole.
    static void reset(QTcpSocket* socket);

    int connectionCap() const { return m_cap; }

    // QTcpServer switches its own accepting back on when a connection is taken; this keeps it off.
    QTcpSocket* nextPendingConnection() override;

signals:
    // The listener closes a connection whose answer is not out yet (`why`: which deadline passed).
    void cutting(QTcpSocket* socket, const char* why);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    enum class Phase { Idle, Head, Body, Chunked, Handling, Writing, Closing };
    enum class Chunk { Size, Data, DataEnd, Trailer };
    struct Connection {
        QPointer<QTcpSocket> socket;
        Phase phase = Phase::Idle;
        qint64 since = 0;      // start of the phase (ms of m_clock)
        qint64 lastActive = 0; // last traffic either way
        qint64 lastWritten = 0; // the last bytes the client took
        QByteArray head;
        qint64 bodyLeft = 0;  // Content-Length bodies
        qint64 bodyLimit = 0; // chunked bodies
        qint64 bodySeen = 0;
        Chunk chunk = Chunk::Size;
        qint64 chunkLeft = 0;
        QByteArray line;
        bool closeAfterAnswer = false;
    };

    void inspect(QTcpSocket* socket);
    // Consumes `data` (the bytes the server has not read yet) against the request framing.
    void frame(Connection& c, QByteArrayView data);
    bool startBody(Connection& c);
    qsizetype feedChunked(Connection& c, QByteArrayView data);
    void complete(Connection& c);
    // Answers with a bodyless status, takes the rest of the request away from the server and closes.
    void refuse(Connection& c, int status, const char* reason);
    void sweep();
    bool makeRoom();
    void closeNow(Connection& c);
    void acceptPending();
    void backOff();
    bool watchAccepting();

    Limits m_limits;
    BodyLimit m_bodyLimit;
    int m_cap = 0;
    int m_acceptBatch = 64;
    QElapsedTimer m_clock;
    QHash<QTcpSocket*, Connection> m_connections;
    QTimer m_sweep;
    QSocketNotifier* m_acceptor = nullptr;
    int m_backoffMs = 0;
};

} // namespace velbrook::service
