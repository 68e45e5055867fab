#include "app_controller.h"
#include "app_runtime.h"
#include "app_storage.h"
#include "registry.h"
#include "window_setup.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The output of one of the display server's tools (x11-utils), empty when it fails.
QByteArray x11(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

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
        window_->resize(300, 200);
        WindowSetup::apply(window_);
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QCOMPARE(window_->windowStates(), Qt::WindowStates(Qt::WindowNoState));

        // What the display server holds, read by its own tools: the drawn size, the title and the
        // minimum-size hint that a window manager enforces.
        const QString id = QString::number(window_->winId());
        QTRY_VERIFY(x11("xwininfo", {QStringLiteral("-id"), id}).contains("Width: 1000"));
        const QByteArray geometry = x11("xwininfo", {QStringLiteral("-id"), id});
        QVERIFY2(geometry.contains("Height: 720"), geometry.constData());
        QVERIFY(geometry.contains("Map State: IsViewable"));
        const QByteArray props = x11("xprop", {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_NAME"),
                                               QStringLiteral("WM_NORMAL_HINTS")});
        QVERIFY2(props.contains("_NET_WM_NAME(UTF8_STRING) = \"Velbrook App\""), props.constData());
        QVERIFY2(props.contains("program specified minimum size: 600 by 640"), props.constData());
    }

    void splashThenSignInAreDrawn() {
        AppController* app = Registry::instance().find<AppController>();
        QVERIFY(app);
        if (app->screen() == AppScreen::Splash) {
            // Drawn once its picture is in.
            QImage splash;
            QTRY_VERIFY_WITH_TIMEOUT(distinctColours(splash = window_->grabWindow()) > 2, 10000);
            save(splash, QStringLiteral("splash.png"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(app->screen(), AppScreen::Login, 10000);
        // Drawn once its pictures and texts are in.
        QTRY_VERIFY2(distinctColours(window_->grabWindow()) > 8, "the sign-in screen looks blank");
        const QImage login = window_->grabWindow();
        save(login, QStringLiteral("login.png"));
        QCOMPARE(login.size(), QSize(1000, 720) * window_->devicePixelRatio());
        QVERIFY2(distinctColours(login) > 8, "the sign-in screen looks blank");
        // Texts come from the Turkish table.
        auto* text = window_->findChild<QObject*>(QStringLiteral("loginTitle"));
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
