#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QMutex>
#include <QObject>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcSvcHttp)
Q_DECLARE_LOGGING_CATEGORY(lcSvcDb)
Q_DECLARE_LOGGING_CATEGORY(lcSvcSeed)
Q_DECLARE_LOGGING_CATEGORY(lcSvcMain)

namespace velbrook::service {

// Collects the service's log in memory and writes it to standard error in batches, so a busy service does
// not pay one write(2) per call. Lines keep Qt's format (QT_MESSAGE_PATTERN included); warnings and worse
// are written at once, after what was buffered before them. Flushed on a short timer, when the buffer grows
// large, and when the sink is destroyed (the end of main, after a SIGTERM too). Any thread may log; the
// timer belongs to the sink's thread.
class BufferedLog : public QObject {
    Q_OBJECT
public:
    static constexpr int kFlushMs = 100;
    static constexpr qsizetype kFlushBytes = 64 * 1024;

    explicit BufferedLog(QObject* parent = nullptr);
    ~BufferedLog() override;
    BufferedLog(const BufferedLog&) = delete;
    BufferedLog& operator=(const BufferedLog&) = delete;

    void flush();

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    void append(QtMsgType type, const QByteArray& line);

    static BufferedLog* s_active;
    void flushLocked();

    QtMessageHandler m_previous = nullptr;
    QMutex m_lock; // guards m_pending
    QByteArray m_pending;
    QTimer m_timer;
};

} // namespace velbrook::service
