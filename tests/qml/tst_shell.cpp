#include "initial_binding.h"
#include "localization.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "service_db.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QDir>
#include <QQmlEngine>

namespace {
ServiceProcess* service = nullptr;
}

// The shell against the real stand-in: the test switches languages and sets the staff member's rights in
// the service's own membership row, which the next sign-in reads.
class ShellTest : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
public:
    // A fresh build has no screenshot folder yet.
    QString screenshotDir() const {
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        return QStringLiteral(SCREENSHOT_DIR);
    }
    Q_INVOKABLE void setLocale(const QString& name) {
        Localization::instance().setCurrentLocale(QLocale(name));
    }
    Q_INVOKABLE bool setStaffRights(int hr, int mr, int fr) {
        const ServiceDb db(service->dataDir());
        return db.exec(QStringLiteral("UPDATE memberships SET hr = ?, mr = ?, fr = ? WHERE account_id = 2"),
                       {hr, mr, fr});
    }
};

int main(int argc, char** argv) {
    return runQuickTestsWithService(argc, argv, "shell", QUICK_TEST_SOURCE_DIR, service, [](ServiceProcess&) {
        qmlRegisterSingletonType<ShellTest>("ShellTest", 1, 0, "ShellTest",
                                            [](QQmlEngine*, QJSEngine*) { return new ShellTest; });
    });
}

#include "tst_shell.moc"
