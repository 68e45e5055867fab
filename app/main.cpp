#include "app_storage.h"
#include "initial_binding.h"
#include "localization.h"
#include "registry.h"
#include "window_setup.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Velbrook_TextPlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_ProtocolPlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_CorePlugin)
Q_IMPORT_QML_PLUGIN(Velbrook_UiPlugin)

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

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velbrook"));
    QApplication::setOrganizationName(QStringLiteral("Velbrook"));
    QApplication::setApplicationVersion(QStringLiteral(VELBROOK_VERSION));

    // Formatting without an explicit locale, and the toolkit's own labels, stay en_US.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    const QString dir = QDir::currentPath();
    if (!AppStorage::lock(dir)) {
        return refuseSecondInstance();
    }
    if (const QString error = AppStorage::initAndWait(dir); !error.isEmpty()) {
        qCritical().noquote() << "Cannot open the local stores:" << error;
        return 1;
    }

    // Translations start in Turkish with the English table as fallback; qsTr() reads the tables.
    Localization::instance().attachToApplication();
    InitialBinding::dependencies();

    int rc = 0;
    {
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        Localization::instance().attachEngine(&engine);
        engine.load(QUrl(QStringLiteral("qrc:/Velbrook/Ui/Main.qml")));
        auto* window = engine.rootObjects().isEmpty()
                           ? nullptr
                           : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        if (!window) {
            qCritical() << "The main view could not be loaded";
            return 1;
        }
        WindowSetup::apply(window);
        rc = QApplication::exec();
    }
    Registry::instance().clear();
    AppStorage::shutdown();
    return rc;
}
