/*
 * Counts network replies at the moment their deferred deletion is delivered. The constructor puts
 * an event filter on the application object; the filter matches finished replies by the service's
 * host and port and raises the total and a per-endpoint count. waitFor runs nested event loops
 * that the taken() signal wakes, and compares the count again after each.
 */
#include "taken_replies.h"
#include "test_time.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QNetworkReply>
#include <QTimer>
#include <QtDebug>
#include <utility>

TakenReplies::TakenReplies(QUrl service, QObject* parent) : QObject(parent), m_service(std::move(service)) {
    // The client's replies are deleted on this thread: an application-wide filter sees every one go.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TakenReplies::~TakenReplies() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

int TakenReplies::count(const QByteArray& endpoint) const {
    return endpoint.isEmpty() ? m_all : m_byEndpoint.value(endpoint);
}

bool TakenReplies::eventFilter(QObject* watched, QEvent* event) {
    // Only deleteLater() leads to this event; a reply destroyed by a plain delete is not counted.
    if (event->type() == QEvent::DeferredDelete) {
        const auto* reply = qobject_cast<QNetworkReply*>(watched);
        if (reply && reply->isFinished()) {
            const QUrl url = reply->url();
            if (url.host() == m_service.host() && url.port() == m_service.port()) {
                ++m_all;
                const QString path = url.path();
                // "/app1/cowlist1" counts under "cowlist1". Without a slash lastIndexOf gives -1,
                // and mid(0) keeps the whole path.
                ++m_byEndpoint[path.mid(path.lastIndexOf(u'/') + 1).toUtf8()];
                emit taken();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TakenReplies::waitFor(int count, const QByteArray& endpoint, int timeoutMs) {
    const QDeadlineTimer deadline(TestTime::scaled(timeoutMs));
    while (this->count(endpoint) < count && !deadline.hasExpired()) {
        QEventLoop loop;
        connect(this, &TakenReplies::taken, &loop, &QEventLoop::quit);
        // Wakes the loop at the deadline if no reply is taken; at least 1 ms, as the remaining
        // time may have reached 0.
        QTimer::singleShot(int(qMax<qint64>(1, deadline.remainingTime())), &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (this->count(endpoint) < count)
        qWarning() << "waited for" << count << "taken replies" << endpoint << "; taken:" << this->count(endpoint);
    return this->count(endpoint) >= count;
}
