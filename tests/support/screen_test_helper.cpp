#include "screen_test_helper.h"

#include "cattle_vm.h"
#include "localization.h"
#include "login_controller.h"
#include "registry.h"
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
    if (!QTest::qWaitFor([vm, sid] { return (sid == 0 || vm->loadedSid() == sid) && !vm->isLoading(); },
                         10000))
        qFatal("the farm did not load");
}
