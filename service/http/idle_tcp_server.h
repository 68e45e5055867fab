#pragma once

#include <QTcpServer>
#include <chrono>

namespace velbrook::service {

// A listener whose connections close after a quiet spell, so idle keep-alive clients do not pile up.
class IdleTcpServer : public QTcpServer {
    Q_OBJECT
public:
    explicit IdleTcpServer(std::chrono::milliseconds idleLimit, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    std::chrono::milliseconds m_idleLimit;
};

} // namespace velbrook::service
