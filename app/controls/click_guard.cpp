#include "click_guard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJSEngine>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWindow>
#include <cmath>

ClickGuard::ClickGuard(QObject* parent) : QObject(parent) {}

ClickGuard& ClickGuard::instance() {
    static ClickGuard* guard = new ClickGuard(QCoreApplication::instance());
    return *guard;
}

ClickGuard* ClickGuard::create(QQmlEngine*, QJSEngine*) {
    ClickGuard& guard = instance();
    QJSEngine::setObjectOwnership(&guard, QJSEngine::CppOwnership);
    return &guard;
}

void ClickGuard::watchApplication() {
    if (watching_ || !QCoreApplication::instance())
        return;
    watching_ = true;
    QCoreApplication::instance()->installEventFilter(this);
}

void ClickGuard::hold() {
    held_ = true;
}

bool ClickGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    // A window hands its events on to its items: each one is judged once, where it enters.
    if (!watched->isWindowType())
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) {
        const QStyleHints* hints = QGuiApplication::styleHints();
        const QPointF pos = mouse->globalPosition();
        const bool secondOfDouble =
            pressed_ && int(mouse->button()) == lastPressButton_ &&
            mouse->timestamp() - lastPressTime_ < quint64(hints->mouseDoubleClickInterval()) &&
            std::abs(pos.x() - lastPressPos_.x()) <= hints->mouseDoubleClickDistance() &&
            std::abs(pos.y() - lastPressPos_.y()) <= hints->mouseDoubleClickDistance();
        pressed_ = true;
        lastPressTime_ = mouse->timestamp();
        lastPressPos_ = pos;
        lastPressButton_ = int(mouse->button());
        swallowing_ = held_ && secondOfDouble;
        held_ = false;
        return swallowing_;
    }
    if (!swallowing_)
        return false;
    if (type == QEvent::MouseButtonRelease && int(mouse->button()) == lastPressButton_)
        swallowing_ = false;
    return true;
}
