/*
 * Records the timers of one owner from the events that pass through the application. The
 * constructor takes in the named timers already there; the filter adds an entry for each later
 * child and counts firings as they are delivered. Queries first call refresh, which copies name
 * and interval from a timer that still exists, so an entry keeps its last known values once its
 * timer is gone. waitFired runs the event loop until these counts reach the number asked for.
 */
#include "timer_watch.h"

#include "test_time.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QtCore/qtestsupport_core.h>
#include <QtDebug>

TimerWatch::TimerWatch(QObject* owner) : owner_(owner) {
    for (QObject* child : owner->children()) {
        if (qobject_cast<QTimer*>(child) && !child->objectName().isEmpty())
            seen_.emplace_back(child);
    }
    // An application-wide filter sees the owner's new children and every firing of their timers.
    QCoreApplication::instance()->installEventFilter(this);
}

TimerWatch::~TimerWatch() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

// A new child is not yet a timer when it is added (it is still being made); it is read later, by when it
// has its name and has been started.
bool TimerWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded && watched == owner_) {
        // A child that proves to be no timer keeps an empty name, so ran(), armed() and describe()
        // leave it out.
        seen_.emplace_back(static_cast<QChildEvent*>(event)->child());
    } else if (event->type() == QEvent::Timer) {
        for (Seen& seen : seen_) {
            // The pointer of a deleted timer reads null, so a new object at the same address is
            // not mistaken for it.
            if (seen.object == watched) {
                // Counted before the timer takes the event: the test reads it only after its work has run.
                refresh(seen);
                seen.ran = true;
                ++seen.fired;
                break;
            }
        }
    }
    // False lets the event go on to its receiver; true would keep the timer from doing its work.
    return false;
}

void TimerWatch::refresh(Seen& seen) const {
    const auto* timer = qobject_cast<QTimer*>(seen.object.data());
    if (!timer)
        return;
    seen.name = timer->objectName();
    seen.interval = timer->interval();
    // Once true it stays true: a single-shot timer is inactive again after firing, but it did run.
    seen.ran = seen.ran || timer->isActive();
}

QList<int> TimerWatch::intervals(const QString& name) const {
    QList<int> result;
    for (Seen& seen : seen_) {
        refresh(seen);
        if (seen.ran && seen.name == name)
            result.append(seen.interval);
    }
    return result;
}

int TimerWatch::fired(const QString& name) const {
    int count = 0;
    for (Seen& seen : seen_) {
        refresh(seen);
        if (seen.name == name)
            count += seen.fired;
    }
    return count;
}

QStringList TimerWatch::ran() const {
    QStringList names;
    for (Seen& seen : seen_) {
        refresh(seen);
        if (seen.ran && !seen.name.isEmpty())
            names.append(seen.name);
    }
    return names;
}

QStringList TimerWatch::armed() const {
    QStringList names;
    for (Seen& seen : seen_) {
        refresh(seen);
        const auto* timer = qobject_cast<QTimer*>(seen.object.data());
        if (timer && timer->isActive() && !seen.name.isEmpty())
            names.append(seen.name);
    }
    return names;
}

bool TimerWatch::waitFired(const QString& name, int count) {
    if (QTest::qWaitFor([&] { return fired(name) >= count; }, TestTime::scaled(60000))) {
        // One more round of the event loop delivers what the timer's work has queued.
        QCoreApplication::processEvents();
        return true;
    }
    qWarning().noquote() << "timer" << name << "fired" << fired(name) << "of" << count << "times;"
                         << describe();
    return false;
}

QString TimerWatch::describe() const {
    QStringList parts;
    for (Seen& seen : seen_) {
        refresh(seen);
        if (seen.name.isEmpty())
            continue;
        const auto* timer = qobject_cast<QTimer*>(seen.object.data());
        const QString state = !timer              ? QStringLiteral("gone")
                              : timer->isActive() ? QStringLiteral("armed")
                                                  : QStringLiteral("idle");
        parts.append(QStringLiteral("%1 (%2 ms, fired %3, %4)")
                         .arg(seen.name)
                         .arg(seen.interval)
                         .arg(seen.fired)
                         .arg(state));
    }
    return QStringLiteral("timers seen: ") + (parts.isEmpty() ? QStringLiteral("none") : parts.join(u", "));
}
