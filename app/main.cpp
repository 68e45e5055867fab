#include "app_runtime.h"
#include "app_storage.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QQmlApplicationEngine>
#include <QTimer>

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

    AppRuntime::configureApplication();

    const QString dir = QDir::currentPath();
    if (!AppStorage::lock(dir)) {
        return refuseSecondInstance();
    }
    if (const QString error = AppStorage::initAndWait(dir); !error.isEmpty()) {
        qCritical().noquote() << "Cannot open the local stores:" << error;
        return 1;
    }

    AppRuntime::start();

    int rc = 0;
    {
        QQmlApplicationEngine engine;
        if (!AppRuntime::loadMainWindow(engine)) {
            qCritical() << "The main view could not be loaded";
            return 1;
        }
        rc = QApplication::exec();
    }
    AppRuntime::stop();
    return rc;
}
