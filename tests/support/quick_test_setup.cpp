#include "quick_test_setup.h"

#include "app_storage.h"
#include "initial_binding.h"
#include "localization.h"
#include "registry.h"

#include <QApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Velbrook_TextPlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_ProtocolPlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_CorePlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_UiPlugin)

QuickTestSetup::QuickTestSetup(std::function<void()> extra) : extra_(std::move(extra)) {}

void QuickTestSetup::applicationAvailable() {
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const QString error = AppStorage::initAndWait(dir_.path());
    if (!error.isEmpty()) {
        qFatal("cannot open the test stores: %s", qPrintable(error));
    }
    Localization::instance().attachToApplication();
    InitialBinding::dependencies();
    if (extra_) {
        extra_();
    }
}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral("qrc:/"));
    Localization::instance().attachEngine(engine);
}

void QuickTestSetup::cleanupTestCase() {
    Localization::instance().setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    Registry::instance().clear();
    AppStorage::shutdown();
}

int runQuickTests(int argc, char** argv, const char* name, const char* sourceDir,
                  std::function<void()> extra) {
    QApplication app(argc, argv);
    QuickTestSetup setup(std::move(extra));
    return quick_test_main_with_setup(argc, argv, name, sourceDir, &setup);
}
