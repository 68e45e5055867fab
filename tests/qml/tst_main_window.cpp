#include "app_controller.h"
#include "app_runtime.h"
#include "app_storage.h"
#include "registry.h"
#include "window_setup.h"

#include <QApplication>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Distinct colours on a coarse grid: a blank or single-colour window has one or two.
int distinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours.size();
}

void save(const QImage& image, const QString& name) {
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    image.save(QStringLiteral(SCREENSHOT_DIR "/") + name);
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        AppRuntime::configureApplication();
        QCOMPARE(AppStorage::initAndWait(dir_.path()), QString());
        AppRuntime::start();
        AppRuntime::prepareEngine(engine_);
        engine_.load(AppRuntime::mainWindowUrl());
        QVERIFY(!engine_.rootObjects().isEmpty());
        window_ = qobject_cast<QQuickWindow*>(engine_.rootObjects().first());
        QVERIFY(window_);
    }

    void startsAsANormalWindowOfFixedSize() {
        // Whatever the platform restored, the window starts normal.
        window_->setWindowStates(Qt::WindowMaximized);
        WindowSetup::apply(window_);
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QCOMPARE(window_->windowStates(), Qt::WindowStates(Qt::WindowNoState));
        QCOMPARE(window_->title(), QStringLiteral("Velbrook App"));
        QTRY_COMPARE(window_->size(), QSize(1000, 720));
        // The minimum is a hint that the window manager enforces; Xvfb runs none.
        QCOMPARE(window_->minimumSize(), QSize(600, 640));
    }

    void splashThenSignInAreDrawn() {
        AppController* app = Registry::instance().find<AppController>();
        QVERIFY(app);
        if (app->screen() == AppScreen::Splash) {
            QTest::qWait(100);
            const QImage splash = window_->grabWindow();
            save(splash, QStringLiteral("splash.png"));
            QVERIFY(distinctColours(splash) > 2);
        }
        QTRY_COMPARE_WITH_TIMEOUT(app->screen(), AppScreen::Login, 3000);
        QTest::qWait(300);
        const QImage login = window_->grabWindow();
        save(login, QStringLiteral("login.png"));
        QCOMPARE(login.size(), QSize(1000, 720) * window_->devicePixelRatio());
        QVERIFY2(distinctColours(login) > 8, "the sign-in screen looks blank");
        // Texts come from the Turkish table.
        auto* text = window_->findChild<QObject*>(QStringLiteral("loginPlaceholderText"));
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), QStringLiteral("Üye Girişi"));
    }

    void cleanupTestCase() { AppRuntime::stop(); }

private:
    QTemporaryDir dir_;
    QQmlApplicationEngine engine_;
    QQuickWindow* window_ = nullptr;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_window.moc"
