/*
 * Brings the app's runtime up and down around a Qt Quick test run. runQuickTests hands the setup
 * object to Qt Quick Test, which calls its slots by name: applicationAvailable before the QML
 * files run, qmlEngineAvailable for an engine and cleanupTestCase at the end.
 */
#include "quick_test_setup.h"

#include "app_runtime.h"
#include "app_storage.h"
#include "drawn.h"
#include "pointer.h"
#include "localization.h"
#include "screen_test_helper.h"

#include <QApplication>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQuickTest>

QuickTestSetup::QuickTestSetup(std::function<void()> extra) : extra_(std::move(extra)) {}

void QuickTestSetup::applicationAvailable() {
    // Checked before the stores open: without test mode, standard paths would lead to the user's
    // own folders.
    if (!QStandardPaths::isTestModeEnabled()) {
        qFatal("link velbrook_testmode into the test executable");
    }
    AppRuntime::configureApplication();
    const QString error = AppStorage::initAndWait(dir_.path());
    if (!error.isEmpty()) {
        qFatal("cannot open the test stores: %s", qPrintable(error));
    }
    AppRuntime::start();
    Drawn::registerType();
    Pointer::registerType();
    TestScreen::registerType();
    // Runs last, when the stores are open and the runtime has started.
    if (extra_) {
        extra_();
    }
}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine* engine) {
    AppRuntime::prepareEngine(*engine);
}

void QuickTestSetup::cleanupTestCase() {
    Localization::instance().setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    AppRuntime::stop();
}

int runQuickTests(int argc, char** argv, const char* name, const char* sourceDir,
                  std::function<void()> extra) {
    // Made first, because Qt Quick Test creates its own application, without widgets, only where
    // none exists.
    QApplication app(argc, argv);
    QuickTestSetup setup(std::move(extra));
    return quick_test_main_with_setup(argc, argv, name, sourceDir, &setup);
}
