#include "app_controller.h"
#include "app_storage.h"
#include "cattle_vm.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "service_quick_tests.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QJsonDocument>
#include <QQmlEngine>

// The dashboard page against the real stand-in: the test signs accounts in, reads the service's own
// summary beside the page, and sets the remembered accounts and the farm's currency.
class SummaryTest : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
    Q_PROPERTY(CattleVM* vm READ vm CONSTANT)
public:
    explicit SummaryTest(ServiceProcess& service) : service_(service) {}
    // A fresh build has no screenshot folder yet.
    QString screenshotDir() const {
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        return QStringLiteral(SCREENSHOT_DIR);
    }
    CattleVM* vm() const { return Registry::instance().find<CattleVM>(); }

    Q_INVOKABLE qint64 loadedSid() const { return vm() ? vm()->loadedSid() : 0; }
    Q_INVOKABLE void setLocale(const QString& name) {
        Localization::instance().setCurrentLocale(QLocale(name));
    }
    // Signs the account in through the sign-in form's operation; true once the account is current.
    Q_INVOKABLE bool signIn(const QString& email, const QString& password) {
        LoginController* login = Registry::instance().find<LoginController>();
        AppController* app = Registry::instance().find<AppController>();
        if (!login || !app)
            return false;
        QCoro::waitFor(login->userLogin(email, password));
        return app->isSignedIn() && app->user().email == email;
    }
    // The "data" of the service's summary for the account's farm, asked with a session of its own.
    Q_INVOKABLE QVariantMap serviceSummary(const QString& email, const QString& password, qint64 farm) {
        ServiceCalls calls(service_);
        const QByteArray token = calls.token(email, password);
        ServiceCalls::Json body = ServiceCalls::Json::object();
        body["sid"] = farm;
        body["email"] = email.toStdString();
        body["yetki"] = ServiceCalls::Json::object();
        const ServiceCalls::Json envelope = calls.call(QStringLiteral("summary"), body, token);
        return QJsonDocument::fromJson(QByteArray::fromStdString(envelope["data"].dump()))
            .toVariant()
            .toMap();
    }
    Q_INVOKABLE void setQuickLoginJson(const QString& json) {
        AppStorage::instance()->setQuickLoginJson(json);
    }
    Q_INVOKABLE void setCurrency(const QString& code) {
        QCoro::waitFor(AppStorage::write(QStringLiteral("user_currency"), code));
    }

private:
    ServiceProcess& service_;
};

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    return runQuickTestsWithService(argc, argv, "summary_view", QUICK_TEST_SOURCE_DIR, service,
                                    [](ServiceProcess& s) {
                                        qmlRegisterSingletonType<SummaryTest>(
                                            "SummaryTest", 1, 0, "SummaryTest",
                                            [&s](QQmlEngine*, QJSEngine*) { return new SummaryTest(s); });
                                    });
}

#include "tst_summary_view.moc"
