#pragma once

#include "scripted_server.h"

#include <QObject>
#include <QString>
#include <QUrl>

// The app's line to the stand-in in a screen test: every request is relayed, and the answers of a named
// endpoint can be kept back, as a slow line delivers them late, until released. QML reaches it as the
// singleton Line of module VelbrookTest where the runner made one (runQuickTestsThroughLine).
class HeldLine : public QObject {
    Q_OBJECT
public:
    explicit HeldLine(const QUrl& service, QObject* parent = nullptr);

    QUrl baseUrl() const { return line_.baseUrl(); }

    // Answers of `endpoint` are kept back until released.
    Q_INVOKABLE void holdAnswersTo(const QString& endpoint);
    // Lets every kept answer go, in order, and keeps no more of `endpoint`'s.
    Q_INVOKABLE void releaseAnswersTo(const QString& endpoint);
    Q_INVOKABLE int heldCount() const { return line_.heldCount(); }
    Q_INVOKABLE int requestsTo(const QString& endpoint) const;

private:
    ScriptedServer line_;
};
