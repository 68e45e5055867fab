#include "pointer.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

namespace {

void click(QQuickWindow* window, const QPointF& local, int timestamp) {
    if (!window)
        return;
    const QPointF global = window->mapToGlobal(local);
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, timestamp);
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, timestamp);
    QCoreApplication::processEvents();
}

} // namespace

void Pointer::firstClick(QQuickItem* item, qreal x, qreal y) {
    // Well after anything the test functions sent, so that only the second click pairs with this one.
    QTest::lastMouseTimestamp += 10 * QTest::mouseDoubleClickInterval;
    lastTime_ = QTest::lastMouseTimestamp;
    window_ = item ? item->window() : nullptr;
    place_ = item ? item->mapToScene(QPointF(x, y)) : QPointF();
    click(window_, place_, lastTime_);
}

void Pointer::secondClick() {
    clickAgainAfter(100);
}

void Pointer::clickAgainAfter(int ms) {
    // After the test functions' own events, if they sent any since.
    if (QTest::lastMouseTimestamp > lastTime_ + 10 * QTest::mouseDoubleClickInterval)
        lastTime_ = QTest::lastMouseTimestamp;
    const int time = lastTime_ + ms;
    lastTime_ = time;
    click(window_, place_, time);
    // Nothing later pairs with these two.
    QTest::lastMouseTimestamp = time + 10 * QTest::mouseDoubleClickInterval;
}

void Pointer::registerType() {
    qmlRegisterSingletonType<Pointer>("VelbrookTest", 1, 0, "Pointer",
                                      [](QQmlEngine*, QJSEngine*) { return new Pointer; });
}
