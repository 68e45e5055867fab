#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QtGlobal>

// What a screen test's QML helper singleton offers every screen: the language, the window's size and
// screenshots into the test's own folder. A test derives from it for its own probes of the stand-in.
class ScreenTestHelper : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
public:
    explicit ScreenTestHelper(QString screenshotDir, QObject* parent = nullptr);

    // Made on first use, so that a screen may save into it at once.
    QString screenshotDir() const;
    Q_INVOKABLE void setLocale(const QString& name);
    Q_INVOKABLE QString translate(const QString& key) const;
    Q_INVOKABLE bool resizeWindow(QQuickItem* item, int width, int height) const;
    Q_INVOKABLE bool shot(QQuickItem* item, const QString& name) const;

private:
    QString screenshotDir_;
};

// Waits until a press on `itemOrPopup` (an item, or a popup such as a dialog) lands where it shows: it is
// shown with a size in an exposed window (a popup: opened, its enter transition over), no layout at it,
// above it or under it waits for its polish, no view among them is moving, and over one drawn frame
// nothing under it has moved (no row sliding in a transition). An open, a resize, a reload or a new
// height lays a view out at the next polish, and its rows may slide after that: a click sent before
// lands where the row was. False, saying what was still pending, when that did not come within the
// bound (a safety net, times the machine's time factor).
bool waitLaidOut(QObject* itemOrPopup);

// waitLaidOut() for the QML tests of every runner: singleton `TestScreen` of module VelbrookTest,
// `verify(TestScreen.waitLaidOut(list))` before a click on its rows.
class TestScreen : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE bool waitLaidOut(QObject* itemOrPopup) const;
    // waitCallsAnswered() of calls_answered.h: after a click that must send nothing.
    Q_INVOKABLE bool waitCallsAnswered() const;
    static void registerType();
};

// Signs `email` in the way the sign-in page does and waits until the dashboard has loaded its farm (farm
// `sid` when it is not 0); a start-up that cannot is fatal.
void signInAndWaitForFarm(const QString& email, const QString& password, qint64 sid = 0);
