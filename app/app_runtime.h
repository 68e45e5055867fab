#pragma once

#include <QUrl>

class QQmlApplicationEngine;
class QQmlEngine;
class QQuickWindow;

// The one run-time set-up of the app, used by main and by every test that loads the app's QML: the
// static QML modules, the style, the locales, the translations, the start-up registrations and each
// engine's import path.
namespace AppRuntime {
// Process-wide settings, before any QML engine exists.
void configureApplication();
// Translations and the start-up registrations, with the farm service at `serviceUrl`. The local stores
// must be open.
void start(const QUrl& serviceUrl);
void start();
// Import path and translations of one engine.
void prepareEngine(QQmlEngine& engine);
// The window of the app.
QUrl mainWindowUrl();
// Prepares `engine`, loads the window into it and gives it its start-up size, title and focus; none when
// the view could not be loaded.
QQuickWindow* loadMainWindow(QQmlApplicationEngine& engine);
// Removes every controller and closes the local stores (end of run, end of a test).
void stop();
// The app's whole run in the working directory, once the application object exists: the stores, the
// start-up against the farm service at `serviceUrl`, the window until it is closed, and the shut-down;
// gives the process's exit code. A second run in the same folder says so and leaves.
int run(const QUrl& serviceUrl);
} // namespace AppRuntime
