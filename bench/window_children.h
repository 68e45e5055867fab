// What the window benchmarks share: the empty Material window they compare the app with, and the app's own
// start-up as its main does it, each run in a child process of the benchmark.
#pragma once

#include "app_runtime.h"
#include "app_storage.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>
#include <functional>

namespace BenchWindows {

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
