#include "screen_test_helper.h"

#include "cattle_vm.h"
#include "localization.h"
#include "login_controller.h"
#include "registry.h"
#include "test_time.h"
#include "window_shots.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QTest>
#include <utility>

ScreenTestHelper::ScreenTestHelper(QString screenshotDir, QObject* parent)
    : QObject(parent), screenshotDir_(std::move(screenshotDir)) {}

QString ScreenTestHelper::screenshotDir() const {
    QDir().mkpath(screenshotDir_);
    return screenshotDir_;
}

void ScreenTestHelper::setLocale(const QString& name) {
    Localization::instance().setCurrentLocale(QLocale(name));
}

QString ScreenTestHelper::translate(const QString& key) const {
    return Localization::instance().translate(key);
}

bool ScreenTestHelper::resizeWindow(QQuickItem* item, int width, int height) const {
    return WindowShots::resize(item, width, height);
}

bool ScreenTestHelper::shot(QQuickItem* item, const QString& name) const {
    return WindowShots::save(item, screenshotDir(), name);
}

void signInAndWaitForFarm(const QString& email, const QString& password, qint64 sid) {
    QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(email, password));
    CattleVM* vm = Registry::instance().find<CattleVM>();
    const int boundMs = TestTime::scaled(60000);
    if (!QTest::qWaitFor([vm, sid] { return (sid == 0 || vm->loadedSid() == sid) && !vm->isLoading(); },
                         boundMs))
        qFatal("waited %d s after signing %s in for the dashboard to load farm %lld; it has farm %lld, %s",
               boundMs / 1000, qPrintable(email), static_cast<long long>(sid),
               static_cast<long long>(vm->loadedSid()), vm->isLoading() ? "still loading" : "not loading");
}
