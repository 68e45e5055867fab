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
#include <QTimer>
#include <QUrl>
#include <functional>

namespace BenchWindows {

// Runs the event loop until `done` holds; false after `ms`. It sleeps between events (a poll would put its
// own spinning into the GUI thread's CPU time that the benchmarks measure); a timer wakes it to look.
// Objects given to deleteLater go as they do in the app's loop: processEvents outside a running loop keeps
// them, and a queue of thousands of them made every later pass over the posted events slower.
inline bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Counts `window`'s frames into `frames` from now on: their gaps on the GUI thread, and on the render
// thread which scene sync each shown frame holds and how long it took from that sync to its swap.
inline void followFrames(Frames& frames, QQuickWindow* window) {
    frames.clock.start();
    frames.guiClock = threadCpuClock();
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { frames.swapped(); });
    QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window,
        [&frames] {
            frames.syncBegan.store(frames.clock.nsecsElapsed());
            frames.syncGuiCpu.store(cpuNs(frames.guiClock));
            ++frames.synced;
        },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&frames, window] {
            frames.lastRenderNs.store(frames.clock.nsecsElapsed() - frames.syncBegan.load());
            frames.shownGuiCpu.store(frames.syncGuiCpu.load());
            frames.shownSync.store(frames.synced.load());
            // Wakes the GUI thread's wait, which sleeps until an event comes.
            QMetaObject::invokeMethod(window, [] {}, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

// What one frame made after a change cost: the GUI thread's CPU from the change to that frame's sync (the
// change itself, the polish, the new items), the render thread's time from the sync to its swap, and the wall
// time to the screen, which also holds the wait for the frame's turn (up to a refresh). The GUI thread's CPU
// up to the swap is kept beside it: what it does while the frame renders (making rows beyond the edge ahead
// of time, say) does not hold that frame back.
struct FrameCost {
    double gui = 0;
    double render = 0;
    double toScreen = 0;
    double guiToScreen = 0;
    double work() const { return gui + render; }
};

// Waits until `window` (followed by `frames`) shows a frame whose scene sync began after this call: one
// already on its way does not count. False after `ms`.
inline bool waitShown(Frames& frames, QQuickWindow* window, int ms) {
    // No sync runs while the GUI thread does: each one begun after this line holds what was changed before.
    const int mark = frames.synced.load();
    window->update();
    return waitUntil([&] { return frames.shownSync.load() > mark; }, ms);
}

// The moment a change came from the app itself (a reply that set the rows, say), for frameSince: the GUI
// thread's CPU and the scene syncs begun by then.
struct FrameStart {
    qint64 cpu = 0;
    int synced = 0;
    QElapsedTimer wall;
};

inline FrameStart frameStart(const Frames& frames) {
    FrameStart start;
    start.cpu = threadCpuNs();
    start.synced = frames.synced.load();
    start.wall.start();
    return start;
}

// What the first frame after `start` cost, as timeFrame tells it for a change made by the benchmark.
inline FrameCost frameSince(Frames& frames, QQuickWindow* window, const FrameStart& start) {
    FrameCost cost;
    window->update();
    if (!waitUntil([&] { return frames.shownSync.load() > start.synced; }, 20000))
        qWarning() << "no frame within 20 s";
    cost.toScreen = double(start.wall.nsecsElapsed()) / 1e6;
    cost.guiToScreen = double(threadCpuNs() - start.cpu) / 1e6;
    cost.gui = double(frames.shownGuiCpu.load() - start.cpu) / 1e6;
    cost.render = double(frames.lastRenderNs.load()) / 1e6;
    return cost;
}

// What the first frame after `change` (made here, on the GUI thread) cost.
inline FrameCost timeFrame(Frames& frames, QQuickWindow* window, const std::function<void()>& change) {
    // No sync runs while the GUI thread does: the syncs counted now are those begun before the change.
    const FrameStart start = frameStart(frames);
    change();
    return frameSince(frames, window, start);
}

// Milliseconds until `window` shows a frame made after this call: one already on its way does not count.
inline double nextFrame(Frames& frames, QQuickWindow* window) {
    return timeFrame(frames, window, [] {}).toScreen;
}

// The window `root` made, counted by `frames` and shown; none, with the reason said, when it is no window
// or never shows.
inline QQuickWindow* shownWindow(QObject* root, const QString& error, Frames& frames) {
    auto* window = qobject_cast<QQuickWindow*>(root);
    if (!window) {
        qWarning() << error;
        return nullptr;
    }
    followFrames(frames, window);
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
