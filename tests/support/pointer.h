#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

// Mouse clicks as the platform sends them, for what the test functions cannot make: a double click
// whose two clicks are a frame apart, as a hand makes them. Its press times lie within the double-click
// interval, so the application makes the double click of them itself. Registered as the singleton
// Pointer of the module VelbrookTest in every Qt Quick test.
class Pointer : public QObject {
    Q_OBJECT
public:
    // The first click of a double click at (x, y) of `item`.
    Q_INVOKABLE void firstClick(QQuickItem* item, qreal x, qreal y);
    // The second click at the same place, a tenth of a second after the first, whatever lies there now.
    Q_INVOKABLE void secondClick();
    // Another click at the same place, `ms` after the one before by the events' times: within the
    // double-click interval it makes a double click with it, later it is a click of its own.
    Q_INVOKABLE void clickAgainAfter(int ms);

    static void registerType();

private:
    QPointer<QQuickWindow> window_;
    QPointF place_;
    int lastTime_ = 0;
};
