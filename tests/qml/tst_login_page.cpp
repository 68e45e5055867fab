#include "initial_binding.h"
#include "localization.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "service_process.h"

#include <QQmlEngine>

// The sign-in page against the real stand-in: the test moves between languages; the page signs in.
class LoginTest : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
public:
    QString screenshotDir() const { return QStringLiteral(SCREENSHOT_DIR); }
    Q_INVOKABLE void setLocale(const QString& name) { Localization::instance().setCurrentLocale(QLocale(name)); }
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    const int result = runQuickTests(argc, argv, "login_page", QUICK_TEST_SOURCE_DIR, [&service] {
        service = new ServiceProcess;
        if (!service->start())
            qFatal("the farm service did not start");
        // The app's registrations, bound to this service.
        Registry::instance().clear();
        InitialBinding::dependencies(service->baseUrl());
        qmlRegisterSingletonType<LoginTest>("LoginTest", 1, 0, "LoginTest",
                                            [](QQmlEngine*, QJSEngine*) { return new LoginTest; });
    });
    delete service;
    return result;
}

#include "tst_login_page.moc"
