#pragma once

#include "test_time.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>
#include <QtDebug>

// The window of a Qt Quick test's item: sized for a case, and grabbed into a screenshot file.
namespace WindowShots {

// Returns once the window's content has the size (false if it never came): the window reports the asked
// size at once, its content only when the display has answered. A display answer to an earlier request
// that comes after this one can set the window back; the request is then made again.
inline bool resize(QQuickItem* item, int width, int height) {
    if (!item || !item->window())
        return false;
    QQuickWindow* window = item->window();
    const auto sized = [window, width, height] {
        return window->contentItem()->width() == width && window->contentItem()->height() == height;
    };
    const QDeadlineTimer deadline(TestTime::scaled(20000));
    while (!deadline.hasExpired()) {
        window->resize(width, height);
        if (QTest::qWaitFor(sized, 500))
            return true;
    }
    qWarning() << "asked the window for" << width << "x" << height << "; its content stayed at"
               << window->contentItem()->size();
    return false;
}

inline bool save(QQuickItem* item, const QString& dir, const QString& name) {
    if (!item || !item->window())
        return false;
    QDir().mkpath(dir);
    return item->window()->grabWindow().save(dir + QLatin1Char('/') + name);
}

} // namespace WindowShots
