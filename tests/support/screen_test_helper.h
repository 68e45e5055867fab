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

// Signs `email` in the way the sign-in page does and waits until the dashboard has loaded its farm (farm
// `sid` when it is not 0); a start-up that cannot is fatal.
void signInAndWaitForFarm(const QString& email, const QString& password, qint64 sid = 0);
