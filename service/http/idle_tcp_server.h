#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QTcpServer>
#include <QTimer>
#include <chrono>

class QTcpSocket;

namespace velbrook::service {

// A listener whose connections close after a quiet spell, so idle keep-alive clients do not pile up.
// Traffic only stamps the connection; one sweep a few times per limit closes the quiet ones, so a busy
// connection does not re-arm a timer on every read and write.
class IdleTcpServer : public QTcpServer {
    Q_OBJECT
public:
    explicit IdleTcpServer(std::chrono::milliseconds idleLimit, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void sweep();

    std::chrono::milliseconds m_idleLimit;
    QElapsedTimer m_clock;
    QHash<QTcpSocket*, qint64> m_lastActive; // milliseconds of m_clock
    QTimer m_sweep;
};

} // namespace velbrook::service
