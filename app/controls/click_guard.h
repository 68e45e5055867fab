#pragma once

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Swallows what is left of a double click once what lay under the pointer has changed: a record line
// turned to its editor or back, a dialog closed. Without it the second press of the double click lands
// on whatever appeared in place of the control that took the first (the bin under the save tick, a row
// under a closed dialog). Presses are told apart by the platform's own double-click rule on the events'
// times and places, so that two separate clicks always both count.
class ClickGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ClickGuard& instance();
    static ClickGuard* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // Starts watching the application's windows; once, before the first window takes input.
    void watchApplication();
    // Until the next press: a press that makes a double click with the last one is dropped, with its
    // double click and its release.
    Q_INVOKABLE void hold();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ClickGuard(QObject* parent);

    bool watching_ = false;
    bool held_ = false;
    bool swallowing_ = false;
    bool pressed_ = false; // a press has been seen, so that the last one's time and place mean something
    quint64 lastPressTime_ = 0;
    QPointF lastPressPos_;
    int lastPressButton_ = 0;
};
