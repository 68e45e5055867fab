/*
 * Gathers formatted log lines in one buffer and writes them to standard error in batches. Qt's
 * message handler formats a line and hands it to the active sink, which either writes at once or
 * arms a timer in its own thread. One mutex covers both buffering and writing, so lines from
 * several threads stay whole and in order.
 */
#include "service_log.h"

#include <QThread>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSvcHttp, "velbrook.service.http", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSvcDb, "velbrook.service.db", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSvcSeed, "velbrook.service.seed", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSvcMain, "velbrook.service", QtInfoMsg)

namespace velbrook::service {

namespace {

void writeAll(const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write(2) may take only part of the bytes, so the loop moves on by what was accepted.
        const ssize_t written = ::write(STDERR_FILENO, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return; // nowhere to log to; the service keeps serving
        data += written;
        left -= written;
    }
}

} // namespace

BufferedLog* BufferedLog::s_active = nullptr;

BufferedLog::BufferedLog(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kFlushMs);
    connect(&m_timer, &QTimer::timeout, this, &BufferedLog::flush);
    // Set before the handler is installed, so the first message already finds its sink.
    s_active = this;
    m_previous = qInstallMessageHandler(&BufferedLog::handle);
}

BufferedLog::~BufferedLog() {
    // The handler goes back first, so later messages bypass this object before the last flush.
    qInstallMessageHandler(m_previous);
    s_active = nullptr;
    flush();
}

void BufferedLog::flush() {
    m_timer.stop();
    const QMutexLocker locked(&m_lock);
    flushLocked();
}

// The caller must hold m_lock.
void BufferedLog::flushLocked() {
    if (m_pending.isEmpty())
        return;
    writeAll(m_pending);
    m_pending.clear();
}

void BufferedLog::handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit();
    line += '\n';
    if (s_active)
        s_active->append(type, line);
    else
        writeAll(line);
}

void BufferedLog::append(QtMsgType type, const QByteArray& line) {
    {
        const QMutexLocker locked(&m_lock);
        m_pending += line;
        // Faults are written at once: the process may be about to end.
        if ((type != QtInfoMsg && type != QtDebugMsg) || m_pending.size() >= kFlushBytes) {
            flushLocked();
            return;
        }
    }
    // A QTimer may be started only from its own thread. A running timer is left alone, so steady
    // logging cannot keep postponing the flush.
    if (thread() == QThread::currentThread()) {
        if (!m_timer.isActive())
            m_timer.start();
    } else {
        QMetaObject::invokeMethod(this, [this] {
            if (!m_timer.isActive())
                m_timer.start();
        });
    }
}

} // namespace velbrook::service
