#pragma once

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

// The window of a Qt Quick test's item: sized for a case, and grabbed into a screenshot file.
namespace WindowShots {

inline void resize(QQuickItem* item, int width, int height) {
    if (item && item->window())
        item->window()->resize(width, height);
}

inline bool save(QQuickItem* item, const QString& dir, const QString& name) {
    if (!item || !item->window())
        return false;
    QDir().mkpath(dir);
    return item->window()->grabWindow().save(dir + QLatin1Char('/') + name);
}

} // namespace WindowShots
