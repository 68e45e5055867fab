#include "app_storage.h"
#include "initial_binding.h"
#include "localization.h"
#include "registry.h"

#include <QApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Velbrook_TextPlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_ProtocolPlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_CorePlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_UiPlugin)

// Opens the stores in a fresh folder and registers the controllers before the views load.
class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        AppStorage::initAndWait(dir_.path());
        Localization::instance().attachToApplication();
        InitialBinding::dependencies();
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        Localization::instance().attachEngine(engine);
    }
    void cleanupTestCase() {
        Registry::instance().clear();
        AppStorage::shutdown();
    }

private:
    QTemporaryDir dir_;
};

int main(int argc, char** argv) {
    // Charts (later screens) need a widgets application.
    QApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "root_views", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_root_views.moc"
