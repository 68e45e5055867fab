#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <utility>

// A started single-shot timer that is a child of `owner` and bears `name`, and that goes once it has fired
// (or unfired with its owner). Unlike QTimer::singleShot, whose timer is nobody's child, it can be found:
// tests read that it is armed, for how long, and wait for its firing instead of for a time.
inline QTimer* startNamedTimer(QObject* owner, const QString& name, int ms,
                               Qt::TimerType type = Qt::CoarseTimer) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setSingleShot(true);
    timer->setTimerType(type);
    QObject::connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    timer->start(ms);
    return timer;
}

// Runs `action` once, `ms` from now, on such a timer: as QTimer::singleShot with `owner` as its context.
template <typename Action>
void runLater(QObject* owner, const QString& name, int ms, Qt::TimerType type, Action action) {
    QTimer* timer = startNamedTimer(owner, name, ms, type);
    QObject::connect(timer, &QTimer::timeout, owner, std::move(action));
}
