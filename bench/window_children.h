// What the window benchmarks share: the empty Material window they compare the app with, and the app's own
// start-up as its main does it, each run in a child process of the benchmark.
#pragma once

#include "app_runtime.h"
#include "app_storage.h"
#include "frame_gaps.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>
#include <functional>

namespace BenchWindows {

// Runs the event loop until `done` holds; false after `ms`.
inline bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Milliseconds until `window` shows its next frame.
inline double nextFrame(Frames& frames, QQuickWindow* window) {
    const int before = frames.count;
    QElapsedTimer wait;
    wait.start();
    window->update();
    if (!waitUntil([&] { return frames.count > before; }, 20000))
        qWarning() << "no frame within 20 s";
    return double(wait.nsecsElapsed()) / 1e6;
}

// The window `root` made, counted by `frames` and shown; none, with the reason said, when it is no window
// or never shows.
inline QQuickWindow* shownWindow(QObject* root, const QString& error, Frames& frames) {
    auto* window = qobject_cast<QQuickWindow*>(root);
    if (!window) {
        qWarning() << error;
        return nullptr;
    }
    frames.clock.start();
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { frames.swapped(); });
    if (!waitUntil([window] { return window->isExposed(); }, 20000)) {
        qWarning() << "the list window was never shown";
        return nullptr;
    }
    return window;
}

// An empty Material window with two text fields and a button, at the app's start-up size.
inline const char* const kPlainWindow = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
ApplicationWindow {
    width: 1000; height: 720; visible: true
    Material.theme: Material.Light
    Column {
        anchors.centerIn: parent; spacing: 12
        TextField { width: 300; placeholderText: "E-mail" }
        TextField { width: 300; placeholderText: "Password"; echoMode: TextInput.Password }
        Button { text: "Sign in" }
    }
}
)";

// Shows the plain window, hands it to `shown` and runs the event loop.
inline int runPlain(int argc, char** argv, const std::function<void(QQuickWindow*)>& shown) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData(kPlainWindow);
    auto* window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return 3;
    shown(window);
    return QGuiApplication::exec();
}

// The app's start-up in the working directory, with the farm service at `serviceUrl`: its window is handed
// to `run`, whose result ends the process.
inline int runApp(int argc, char** argv, const QString& serviceUrl,
                  const std::function<int(QQuickWindow*)>& run) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velbrook"));
    QApplication::setOrganizationName(QStringLiteral("Velbrook"));
    AppRuntime::configureApplication();
    const QString dir = QDir::currentPath();
    if (!AppStorage::lock(dir) || !AppStorage::initAndWait(dir).isEmpty())
        return 2;
    AppRuntime::start(QUrl(serviceUrl));
    int rc = 0;
    {
        QQmlApplicationEngine engine;
        QQuickWindow* window = AppRuntime::loadMainWindow(engine);
        if (!window)
            return 3;
        rc = run(window);
    }
    AppRuntime::stop();
    return rc;
}

} // namespace BenchWindows
