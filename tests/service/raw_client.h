#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

// Requests written by hand and the service process seen from outside, for the tests that probe the
// service as an attacker would.

inline QByteArray rawRequest(const QByteArray& path, const QByteArray& body, const QByteArray& token = {},
                             const QByteArray& contentType = "application/json") {
    QByteArray text = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType +
                      "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (!token.isEmpty())
        text += "Authorization: Bearer " + token + "\r\n";
    return text + "\r\n" + body;
}

inline QByteArray jsonText(const nlohmann::ordered_json& json) {
    return QByteArray::fromStdString(json.dump());
}

// A hand-made HTTP/1.1 client, for what a well-behaved client never sends.
class RawClient {
public:
    explicit RawClient(quint16 port) { m_socket.connectToHost(QHostAddress::LocalHost, port); }

    bool connected() { return m_socket.waitForConnected(3000); }
    void send(const QByteArray& bytes) {
        m_socket.write(bytes);
        while (m_socket.bytesToWrite() > 0 && m_socket.waitForBytesWritten(1000)) {
        }
    }
    // One whole answer (its head and its Content-Length of body); what came when the peer closed or `ms`
    // passed.
    QByteArray answer(int ms) {
        const QDeadlineTimer deadline(ms);
        while (!complete()) {
            if (m_socket.bytesAvailable() == 0 &&
                (m_socket.state() != QAbstractSocket::ConnectedState ||
                 !m_socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))))
                break;
            m_buffer += m_socket.readAll();
            if (deadline.hasExpired())
                break;
        }
        const qsizetype end = answerEnd();
        const QByteArray answer = m_buffer.left(end < 0 ? m_buffer.size() : end);
        m_buffer.remove(0, answer.size());
        return answer;
    }
    // Polls without blocking; true once a whole answer is in.
    bool poll() {
        m_socket.waitForReadyRead(0);
        m_buffer += m_socket.readAll();
        return complete();
    }
    // Waits until the service closes the connection; false when it is still open after `ms`.
    bool closedWithin(int ms) {
        const QDeadlineTimer deadline(ms);
        while (m_socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
            if (m_socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                m_buffer += m_socket.readAll();
        }
        m_buffer += m_socket.readAll();
        return m_socket.state() != QAbstractSocket::ConnectedState;
    }
    QByteArray received() const { return m_buffer; }
    QTcpSocket& socket() { return m_socket; }

    static nlohmann::ordered_json envelopeOf(const QByteArray& answer) {
        const qsizetype head = answer.indexOf("\r\n\r\n");
        if (!answer.startsWith("HTTP/1.1 200") || head < 0)
            return nullptr;
        const nlohmann::ordered_json envelope =
            nlohmann::ordered_json::parse(answer.mid(head + 4).toStdString(), nullptr, false);
        return envelope.is_discarded() ? nlohmann::ordered_json(nullptr) : envelope;
    }

private:
    qsizetype answerEnd() const {
        const qsizetype head = m_buffer.indexOf("\r\n\r\n");
        if (head < 0)
            return -1;
        qint64 length = 0;
        for (const QByteArray& line : m_buffer.left(head).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        return m_buffer.size() >= head + 4 + length ? head + 4 + length : -1;
    }
    bool complete() const { return answerEnd() >= 0; }

    QTcpSocket m_socket;
    QByteArray m_buffer;
};

// A crowd of `count` connections to the service, every second one trickling a request's first line and
// never finishing it, as slow or hostile clients do.
inline std::vector<std::unique_ptr<QTcpSocket>> idleAndTricklingCrowd(quint16 port, int count) {
    std::vector<std::unique_ptr<QTcpSocket>> crowd;
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, port);
        socket->waitForConnected(100);
        if (i % 2 == 1 && socket->state() == QAbstractSocket::ConnectedState) {
            socket->write("POST /app1/ping HTTP/1.1\r\nHost: 127.0.0.1\r\n");
            socket->waitForBytesWritten(100);
        }
        crowd.push_back(std::move(socket));
    }
    return crowd;
}

// A field of /proc/<pid>/status in kB ("VmHWM", "VmRSS").
inline qint64 statusKb(qint64 pid, const QByteArray& field) {
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field + ':')))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// User and system CPU time of a process, in clock ticks.
inline qint64 cpuTicks(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    // The fields after the command name, which may hold spaces, start after its closing parenthesis.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong(); // utime, stime
}

// The CPU time (user and system, in clock ticks) of each thread of a process, by thread id, with the
// thread's name.
struct ThreadTicks {
    QByteArray name;
    qint64 ticks = 0;
};
inline std::map<qint64, ThreadTicks> threadTicks(qint64 pid) {
    std::map<qint64, ThreadTicks> threads;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks + QLatin1Char('/') + tid + QStringLiteral("/stat"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = file.readAll();
        const qsizetype open = stat.indexOf('(');
        const qsizetype close = stat.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        threads[tid.toLongLong()] = {stat.mid(open + 1, close - open - 1),
                                     fields.value(11).toLongLong() + fields.value(12).toLongLong()};
    }
    return threads;
}
