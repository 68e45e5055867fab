#include "click_guard.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

Q_LOGGING_CATEGORY(lcClickGuard, "velbrook.click", QtWarningMsg)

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

void ClickGuard::hold(QQuickItem* area) {
    if (!window_)
        return;
    if (area) {
        if (area->window() != window_.data() || !area->isVisible())
            return;
        if (!area->contains(area->mapFromScene(place_)))
            return;
    }
    heldAt_ = place_;
    heldWindow_ = window_;
    ++holds_;
    setHeld(true);
    qCDebug(lcClickGuard) << "held at" << place_ << "over" << area;
}

namespace {

// The topmost visible item at `scene`, in the order the window hands a press on: later siblings and a
// higher z first, children before their parent. A clipping item hides what lies outside it.
QQuickItem* topmostAt(QQuickItem* item, const QPointF& scene) {
    if (!item->isVisible())
        return nullptr;
    const bool inside = item->contains(item->mapFromScene(scene));
    if (item->clip() && !inside)
        return nullptr;
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (QQuickItem* hit = topmostAt(*child, scene))
            return hit;
    }
    return inside ? item : nullptr;
}

// The row of a list view at `scene`, as the view itself finds it: among the rows it shows, not those it
// keeps hidden for reuse.
std::optional<QQuickItem*> rowAt(QQuickItem* view, const QPointF& scene) {
    const int method = view->metaObject()->indexOfMethod("itemAt(qreal,qreal)");
    auto* content = view->property("contentItem").value<QQuickItem*>();
    if (method < 0 || !content)
        return std::nullopt;
    const QPointF place = content->mapFromScene(scene);
    QQuickItem* row = nullptr;
    view->metaObject()->method(method).invoke(view, Qt::DirectConnection, Q_RETURN_ARG(QQuickItem*, row),
                                              Q_ARG(qreal, place.x()), Q_ARG(qreal, place.y()));
    return row;
}

} // namespace

ClickGuard::Look ClickGuard::lookAt(QQuickItem* area) const {
    if (!area || !window_ || area->window() != window_.data() || !area->isVisible() ||
        !area->contains(area->mapFromScene(place_)))
        return {};
    QQuickItem* from = area;
    if (const std::optional<QQuickItem*> row = rowAt(area, place_)) {
        if (!*row)
            return {};
        from = *row;
    }
    QQuickItem* item = topmostAt(from, place_);
    if (!item)
        item = from;
    if (!item)
        return {};
    return {item, item->mapRectToScene(item->boundingRect())};
}

void ClickGuard::holdUnlessKept(QQuickItem* area, const Look& before) {
    const quint64 earlier = holds_;
    hold(area);
    if (holds_ == earlier || !before.item)
        return;
    auto* window = qobject_cast<QQuickWindow*>(area->window());
    if (!window)
        return;
    rechecks_.append({area, before, holds_});
    if (!frame_)
        frame_ = connect(window, &QQuickWindow::afterAnimating, this, &ClickGuard::recheck);
    // A change that draws nothing still lets the views lay out at a frame.
    window->update();
}

void ClickGuard::recheck() {
    // The views have laid their changes out by now (the frame polished them).
    disconnect(frame_);
    frame_ = {};
    const QList<Recheck> rechecks = std::exchange(rechecks_, {});
    for (const Recheck& check : rechecks) {
        if (!held_ || check.hold != holds_)
            continue;
        if (check.area && lookAt(check.area) == check.before) {
            qCDebug(lcClickGuard) << "let go: the same item under the pointer" << check.before.item;
            setHeld(false);
        }
    }
}

void ClickGuard::watch(QQuickItem* view) {
    if (!view || view->findChild<ClickGuardWatch*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new ClickGuardWatch(view);
}

void ClickGuard::holdOver(QQuickItem* box) {
    if (!box || !window_ || box->window() != window_.data())
        return;
    if (!box->mapRectToScene(box->boundingRect()).contains(place_))
        return;
    heldAt_ = place_;
    heldWindow_ = window_;
    ++holds_;
    setHeld(true);
    qCDebug(lcClickGuard) << "held at" << place_ << "over popup" << box;
}

void ClickGuard::watchPopup(QObject* popup) {
    if (!popup || popup->findChild<ClickGuardWatch*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new ClickGuardWatch(popup);
}

void ClickGuard::setHeld(bool held) {
    if (held_ == held)
        return;
    held_ = held;
    Q_EMIT holdingChanged();
}

bool ClickGuard::nearHeldPlace(QWindow* window, const QPointF& place) const {
    // The platform's own "same place" of two clicks: a hand resting on the mouse stays within it.
    const int jitter = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    return window == heldWindow_.data() && std::abs(place.x() - heldAt_.x()) <= jitter &&
           std::abs(place.y() - heldAt_.y()) <= jitter;
}

void ClickGuard::pointerAt(QWindow* window, const QPointF& place) {
    window_ = window;
    place_ = place;
    if (held_ && !nearHeldPlace(window, place))
        setHeld(false);
}

bool ClickGuard::eventFilter(QObject* watched, QEvent* event) {
    // A window hands its events on to its items: each one is judged once, where it enters.
    if (!watched->isWindowType())
        return false;
    auto* window = static_cast<QWindow*>(watched);
    switch (event->type()) {
    case QEvent::MouseMove:
        pointerAt(window, static_cast<QMouseEvent*>(event)->position());
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (swallowing_)
            return true;
        pointerAt(window, mouse->position());
        if (!held_)
            return false;
        swallowing_ = int(mouse->button());
        qCDebug(lcClickGuard) << "dropped a press at" << mouse->position();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (swallowing_) {
            if (int(mouse->button()) == swallowing_)
                swallowing_ = 0;
            return true;
        }
        pointerAt(window, mouse->position());
        return false;
    }
    case QEvent::Leave:
        if (window == window_.data()) {
            window_ = nullptr;
            setHeld(false);
        }
        return false;
    default:
        return false;
    }
}

ClickGuardWatch::ClickGuardWatch(QQuickItem* view) : QObject(view), view_(view) {
    const QMetaObject* meta = view->metaObject();
    const int property = meta->indexOfProperty("model");
    if (property < 0)
        return;
    const QMetaMethod notify = meta->property(property).notifySignal();
    if (notify.isValid())
        connect(view, notify, this, metaObject()->method(metaObject()->indexOfSlot("followModel()")));
    followModel();
}

ClickGuardWatch::ClickGuardWatch(QObject* popup) : QObject(popup), popup_(popup) {
    const QMetaObject* meta = popup->metaObject();
    const QMetaMethod changed = metaObject()->method(metaObject()->indexOfSlot("popupChanged()"));
    // Shown: placed by then. About to hide: still where it was.
    for (const char* signal : {"visibleChanged()", "aboutToHide()"}) {
        const int index = meta->indexOfSignal(signal);
        if (index >= 0)
            connect(popup, meta->method(index), this, changed);
    }
}

void ClickGuardWatch::popupChanged() {
    // The popup's own item holds its content and background and stands where it is drawn.
    auto* content = popup_->property("contentItem").value<QQuickItem*>();
    QQuickItem* box = content ? content->parentItem() : nullptr;
    if (box)
        ClickGuard::instance().holdOver(box);
}

void ClickGuardWatch::followModel() {
    for (const QMetaObject::Connection& connection : std::as_const(connections_))
        disconnect(connection);
    connections_.clear();
    const bool first = !followed_;
    followed_ = true;
    auto* model = qobject_cast<QAbstractItemModel*>(view_->property("model").value<QObject*>());
    if (model) {
        const auto about = [this] { aboutToChange(); };
        const auto changed = [this] { this->changed(); };
        connections_ = {
            connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, about),
            connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, about),
            connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, about),
            connect(model, &QAbstractItemModel::modelAboutToBeReset, this, about),
            connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, about),
            connect(model, &QAbstractItemModel::rowsInserted, this, changed),
            connect(model, &QAbstractItemModel::rowsRemoved, this, changed),
            connect(model, &QAbstractItemModel::rowsMoved, this, changed),
            connect(model, &QAbstractItemModel::modelReset, this, changed),
            connect(model, &QAbstractItemModel::layoutChanged, this, changed),
        };
    }
    // A list given as a value (an array, a count) changes by being given anew.
    if (!first)
        changed();
}

QQuickItem* ClickGuardWatch::area() const {
    // A Repeater has no size of its own: its rows lie in its parent.
    if (view_->width() > 0 && view_->height() > 0)
        return view_;
    return view_->parentItem() ? view_->parentItem() : view_;
}

void ClickGuardWatch::aboutToChange() {
    // The first step of a change that comes in several keeps what lay there before all of them.
    if (!before_)
        before_ = ClickGuard::instance().lookAt(area());
}

void ClickGuardWatch::changed() {
    ClickGuard& guard = ClickGuard::instance();
    // A list given anew has no look from before: whatever it shows now may be new.
    guard.holdUnlessKept(area(), before_.value_or(ClickGuard::Look{}));
    before_.reset();
}
