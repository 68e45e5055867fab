/*
 * Starts the quick tests with a callback that registers the UiTest singleton, whose object the QML
 * engine then owns.
 */
#include "control_test_support.h"
#include "quick_test_setup.h"

#include <QQmlEngine>

int main(int argc, char** argv) {
    return runQuickTests(argc, argv, "ui_controls", QUICK_TEST_SOURCE_DIR, [] {
        qmlRegisterSingletonType<UiTestSupport>("UiTest", 1, 0, "UiTest",
                                                [](QQmlEngine*, QJSEngine*) { return new UiTestSupport; });
    });
}
