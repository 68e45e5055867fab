#include "app_controller.h"
#include "cattle_vm.h"
#include "cow_list_records.h"
#include "enum_text.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "open_detail.h"
#include "service_db.h"
#include "service_process.h"
#include "service_quick_tests.h"
#include "taken_replies.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QQmlEngine>
#include <QTest>
#include <memory>
#include <optional>

// The cattle page against the real stand-in's demo farm, signed in as its owner.
class CattleTest : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
public:
    QString screenshotDir() const {
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        return QStringLiteral(SCREENSHOT_DIR);
    }
    // The stand-in's database beside it, for what no endpoint does: clear a stored field, read one back.
    Q_INVOKABLE bool exec(const QString& sql, const QVariantList& values) const {
        return ServiceDb(dataDir).exec(sql, values);
    }
    Q_INVOKABLE QVariant scalar(const QString& sql, const QVariantList& values) const {
        return ServiceDb(dataDir).scalar(sql, values);
    }
    QString dataDir;

    Q_INVOKABLE void setLocale(const QString& name) {
        Localization::instance().setCurrentLocale(QLocale(name));
    }
    // The signed-in account's herd-write and ration rights as the screens read them; the service keeps
    // its own.
    Q_INVOKABLE void setRights(int hw, int ras) {
        AppController* app = Registry::instance().find<AppController>();
        VelbrookUser user = app->user();
        user.yetki.hw = hw;
        user.yetki.ras = ras;
        app->setUser(user);
    }
    // QML reaches only capitalised enumeration values: a list selection by its name.
    Q_INVOKABLE int selection(const QString& name) const;

    // Called before an animal is opened: readsAnswered() then tells whether its details are in and the
    // reads that follow them unawaited (dam, calves, lactations) are answered.
    Q_INVOKABLE void markReads() { reads_.emplace(*service); }
    Q_INVOKABLE bool readsAnswered() const {
        const CowDetayCtrl* detail = Registry::instance().find<CowDetayCtrl>();
        return reads_ && detail && reads_->answered(*detail);
    }
    // Replies of one endpoint (the path's last segment) the client has read and let go of: a reload's
    // answer is on the screen's models once it is counted.
    Q_INVOKABLE int taken(const QString& endpoint) const { return taken_ ? taken_->count(endpoint.toUtf8()) : 0; }
    ServiceProcess* service = nullptr;
    std::unique_ptr<TakenReplies> taken_;

private:
    std::optional<DetailReads> reads_;
};

int CattleTest::selection(const QString& name) const {
    return int(enumFromKey<ListSelect::Value>(name).value_or(ListSelect::all));
}

int main(int argc, char** argv) {
    ServiceProcess* service = nullptr;
    return runQuickTestsWithService(
        argc, argv, "cattle_screens", QUICK_TEST_SOURCE_DIR, service, [](ServiceProcess& s) {
            QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(
                QStringLiteral("owner@example.com"), QStringLiteral("Demo1234")));
            CattleVM* vm = Registry::instance().find<CattleVM>();
            if (!QTest::qWaitFor([vm] { return vm->allCowCount() > 0 && !vm->isLoading(); }, 10000))
                qFatal("the demo farm did not load");
            qmlRegisterSingletonType<CattleTest>("CattleTest", 1, 0, "CattleTest",
                                                 [&s](QQmlEngine*, QJSEngine*) {
                                                     auto* helper = new CattleTest;
                                                     helper->dataDir = s.dataDir();
                                                     helper->service = &s;
                                                     helper->taken_ = std::make_unique<TakenReplies>(s.baseUrl());
                                                     return helper;
                                                 });
        },
        {}, /*captureOutput=*/true);
}

#include "tst_cattle_screens.moc"
