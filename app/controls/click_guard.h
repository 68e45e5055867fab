#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QJSEngine;
class QQmlEngine;
class QWindow;

// A press acts only where the farmer aimed. When what lies under a still pointer changes — a row removed
// or inserted above it, a line turned to its editor or back, a list reloaded or re-sorted, a dialog or
// menu opened or closed over it — the control now under the pointer is one the farmer has not seen yet:
// presses at that place are dropped, with their double click and release, until the pointer has moved
// farther than a hand's jitter. Then the farmer sees what is under it, and the next press counts.
class ClickGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Presses at the pointer's place are being dropped.
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged)

public:
    static ClickGuard& instance();
    static ClickGuard* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // Starts watching the application's windows; once, before the first window takes input.
    void watchApplication();

    // What lies under the pointer changed inside `area` (anywhere in the pointer's window without one):
    // a pointer resting there, in sight, holds until it moves. A change elsewhere holds nothing.
    Q_INVOKABLE void hold(QQuickItem* area = nullptr);
    // Holds over `view` whenever the rows of its model are inserted, removed, moved, reset or re-sorted,
    // and when it is given another model; for a view without a size of its own (a Repeater), over its
    // parent.
    Q_INVOKABLE void watch(QQuickItem* view);
    // Holds while the pointer lies over `box`, shown or not: a popup about to open or to close there.
    Q_INVOKABLE void holdOver(QQuickItem* box);
    // Holds over `popup`'s box when it opens there or closes from there (a dialog, a menu, a picker).
    Q_INVOKABLE void watchPopup(QObject* popup);

    bool holding() const { return held_; }

    // The topmost item under the pointer inside `area` and where it stands in the scene.
    struct Look {
        QPointer<QQuickItem> item;
        QRectF place;
        bool operator==(const Look& other) const { return item == other.item && place == other.place; }
    };
    Look lookAt(QQuickItem* area) const;
    // Holds over `area` as hold() does, and lets go at the window's next frame when the same item stands
    // at the same place under the pointer as `before`: the change left what the farmer aims at alone.
    void holdUnlessKept(QQuickItem* area, const Look& before);

Q_SIGNALS:
    void holdingChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ClickGuard(QObject* parent);
    void setHeld(bool held);
    // The pointer is at `place` of `window`: farther than the jitter from where it was held lets go.
    void pointerAt(QWindow* window, const QPointF& place);
    bool nearHeldPlace(QWindow* window, const QPointF& place) const;
    void recheck();

    bool watching_ = false;
    // Where the pointer was last seen, in its window's coordinates.
    QPointer<QWindow> window_;
    QPointF place_;
    bool held_ = false;
    QPointer<QWindow> heldWindow_;
    QPointF heldAt_;
    // A dropped press's button, until its release.
    int swallowing_ = 0;
    // Counts the holds, so that a look at a later frame lets go only of the hold it was made for.
    quint64 holds_ = 0;
    struct Recheck {
        QPointer<QQuickItem> area;
        Look before;
        quint64 hold = 0;
    };
    QList<Recheck> rechecks_;
    QMetaObject::Connection frame_;
};

// Follows one view's model, or one popup's opening and closing, for the guard: their child, gone with
// them.
class ClickGuardWatch : public QObject {
    Q_OBJECT

public:
    // A list view or a Repeater, through its model.
    explicit ClickGuardWatch(QQuickItem* view);
    // A popup (not an item of its own), through its opening and closing.
    explicit ClickGuardWatch(QObject* popup);

public Q_SLOTS:
    void followModel();
    void popupChanged();

private:
    void aboutToChange();
    void changed();
    QQuickItem* area() const;

    QQuickItem* view_ = nullptr;
    QObject* popup_ = nullptr;
    // What lay under the pointer before the model's change began.
    std::optional<ClickGuard::Look> before_;
    bool followed_ = false;
    QList<QMetaObject::Connection> connections_;
};
