#include "app_runtime.h"

#include "app_storage.h"
#include "click_guard.h"
#include "cow_image_provider.h"
#include "cow_images_cache.h"
#include "image_reader_shutdown.h"
#include "initial_binding.h"
#include "localization.h"
#include "picture_provider.h"
#include "sign_provider.h"
#include "registry.h"
#include "rest_api.h"
#include "window_setup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

// The static QML modules; this file is linked wherever the run-time is set up.
Q_IMPORT_QML_PLUGIN(Velbrook_TextPlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_ProtocolPlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_CorePlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_StylePlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_HerdPlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_CattlePlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_EventsPlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_MilkPlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_FinancePlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_AccountPlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_SiresPlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_ShellPlugin)

namespace {

// A second instance in the same folder would share the stores: it says so briefly and leaves.
int refuseSecondInstance() {
    const QString text = QStringLiteral("Velbrook bu klasörde zaten çalışıyor.\n"
                                        "Velbrook is already running in this folder.");
    qWarning().noquote() << text;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Velbrook"), text, QMessageBox::Ok);
    QTimer::singleShot(5000, &box, &QMessageBox::accept);
    box.exec();
    return 0;
}

} // namespace

void AppRuntime::configureApplication() {
    // The version that the shell's header shows and the update check sends.
    QCoreApplication::setApplicationVersion(QStringLiteral(VELBROOK_VERSION));
    // The default locale is the language's from the start (the lookup keeps it so on every change), so
    // that the toolkit's labels and any formatting without an explicit locale read as the texts do.
    Localization::instance();
    // Our style draws the plain controls with the theme's roles; Material draws the rest.
    QQuickStyle::setStyle(QStringLiteral("Velbrook.Style"));
    QQuickStyle::setFallbackStyle(QStringLiteral("Material"));
    // Before any window takes a press, so that the guard knows the first one of a double click.
    ClickGuard::instance().watchApplication();
}

void AppRuntime::start(const QUrl& serviceUrl) {
    // Translations start in Turkish with the English table as fallback; qsTr() reads the tables.
    Localization::instance().attachToApplication();
    InitialBinding::dependencies(serviceUrl);
}

void AppRuntime::start() {
    start(RestApi::configuredServiceUrl());
}

void AppRuntime::prepareEngine(QQmlEngine& engine) {
    // Qt 6.4 does not look for modules under qrc:/qt/qml.
    engine.addImportPath(QStringLiteral("qrc:/"));
    Localization::instance().attachEngine(&engine);
    ImageReaderShutdown::arm(engine);
    // The engine owns the provider; every provider serves from the run's one cache.
    engine.addImageProvider(QString::fromLatin1(CowImageProvider::id),
                            new CowImageProvider(&CowImagesCache::instance()));
    engine.addImageProvider(QString::fromLatin1(PictureProvider::id), new PictureProvider);
    engine.addImageProvider(QString::fromLatin1(SignProvider::id), new SignProvider);
}

QUrl AppRuntime::mainWindowUrl() {
    return QUrl(QStringLiteral("qrc:/Velbrook/Shell/Main.qml"));
}

QQuickWindow* AppRuntime::loadMainWindow(QQmlApplicationEngine& engine) {
    prepareEngine(engine);
    engine.load(mainWindowUrl());
    auto* window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (window)
        WindowSetup::apply(window);
    return window;
}

void AppRuntime::stop() {
    Registry::instance().clear();
    AppStorage::shutdown();
}

int AppRuntime::run(const QUrl& serviceUrl) {
    QApplication::setApplicationName(QStringLiteral("Velbrook"));
    QApplication::setOrganizationName(QStringLiteral("Velbrook"));
    configureApplication();

    const QString dir = QDir::currentPath();
    if (!AppStorage::lock(dir))
        return refuseSecondInstance();
    if (const QString error = AppStorage::initAndWait(dir); !error.isEmpty()) {
        qCritical().noquote() << "Cannot open the local stores:" << error;
        return 1;
    }

    start(serviceUrl);
    int rc = 1;
    {
        QQmlApplicationEngine engine;
        if (loadMainWindow(engine))
            rc = QApplication::exec();
        else
            qCritical() << "The main view could not be loaded";
    }
    stop();
    return rc;
}
