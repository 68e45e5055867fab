#include "app_controller.h"
#include "quick_test_setup.h"
#include "registry.h"

#include <QQmlEngine>

// Moves the root view between its screens as the sign-in flows will; views cannot.
class RootTest : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void showScreen(int screen) {
        Registry::instance().find<AppController>()->setScreen(AppScreen::Value(screen));
    }
};

int main(int argc, char** argv) {
    return runQuickTests(argc, argv, "root_views", QUICK_TEST_SOURCE_DIR, [] {
        qmlRegisterSingletonType<RootTest>("RootTest", 1, 0, "RootTest",
                                           [](QQmlEngine*, QJSEngine*) { return new RootTest; });
    });
}

#include "tst_root_views.moc"
