#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QUrl>

// Counts the replies of one service that the client in this process has read and let go of. The client
// deletes a finished exchange's reply object later, on the event loop, after its caller has taken what it
// needed from it; so a reply that was to be ignored has been ignored once it is counted here. This lets a
// test wait for a late answer to have been dropped instead of waiting a fixed time.
class TakenReplies : public QObject {
    Q_OBJECT
public:
    explicit TakenReplies(QUrl service, QObject* parent = nullptr);
    ~TakenReplies() override;

    // All replies, or those of one endpoint (the path's last segment).
    int count(const QByteArray& endpoint = {}) const;
    // Waits (running the event loop) until `count` replies (of `endpoint`) have been taken.
    bool waitFor(int count, const QByteArray& endpoint = {}, int timeoutMs = 10000);

signals:
    void taken();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QUrl m_service;
    int m_all = 0;
    QHash<QByteArray, int> m_byEndpoint;
};
