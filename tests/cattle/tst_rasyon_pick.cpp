#include "app_controller_network_ops.h"
#include "cow_detail_controller.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "service_db.h"
#include "service_process.h"
#include "service_quick_tests.h"
#include "stored_list_row.h"
#include "window_shots.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

ServiceProcess* service = nullptr;

} // namespace

// The ration pick list against the real stand-in: the test signs in, finds animals in the service's
// database, sizes the window and saves screenshots of it (the dialog lives in the window's overlay).
class RasyonPickTest : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
public:
    // A fresh build has no screenshot folder yet.
    QString screenshotDir() const {
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        return QStringLiteral(SCREENSHOT_DIR);
    }
    Q_INVOKABLE void setLocale(const QString& name) {
        Localization::instance().setCurrentLocale(QLocale(name));
    }
    Q_INVOKABLE void signIn(const QString& email, const QString& password) {
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(email, password));
    }
    Q_INVOKABLE void signOut() {
        QCoro::waitFor(Registry::instance().find<AppControllerNetworkOps>()->userLogOut());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A live animal: "milking" a milking cow on its ration, "calf" one on none, "foreign" one of the
    // other farm. {id, ration}: ration 0 for none.
    Q_INVOKABLE QVariantMap animal(const QString& kind) const {
        ServiceDb db(service->dataDir());
        QString sql;
        if (kind == QStringLiteral("milking"))
            sql = QStringLiteral(
                "SELECT a.id, a.ration_id FROM animals a JOIN animal_state s ON s.animal_id = a.id "
                "WHERE a.farm_id = 1 AND a.status = 'live' AND s.sagmal = 1 ORDER BY a.id LIMIT 1");
        else if (kind == QStringLiteral("calf"))
            sql = QStringLiteral(
                "SELECT a.id, a.ration_id FROM animals a JOIN animal_state s ON s.animal_id = a.id "
                "WHERE a.farm_id = 1 AND a.status = 'live' AND a.ration_id IS NULL AND s.snf = 1 "
                "ORDER BY a.id LIMIT 1");
        else
            sql = QStringLiteral(
                "SELECT id, ration_id FROM animals WHERE farm_id = 3 AND status = 'live' LIMIT 1");
        const QList<QVariantList> rows = db.rows(sql);
        if (rows.isEmpty())
            return {};
        return {{QStringLiteral("id"), rows.first().value(0).toLongLong()},
                {QStringLiteral("ration"), rows.first().value(1).toLongLong()}};
    }
    // The animal's ration as stored, 0 for none.
    Q_INVOKABLE qint64 storedRation(qint64 animal) const {
        ServiceDb db(service->dataDir());
        return db.scalar(QStringLiteral("SELECT ration_id FROM animals WHERE id = ?"), {animal}).toLongLong();
    }
    // Shows the animal in the detail pane's controller, with its row as the service derived it.
    Q_INVOKABLE void showAnimal(qint64 animal) const {
        ServiceDb db(service->dataDir());
        const ListCow row = storedListRow(db, QStringLiteral("a.id = ?"), {animal});
        if (row.id != animal)
            return;
        Registry::instance().find<CowDetayCtrl>()->setListCow(row);
    }
    // Changes the stored animal behind the client's back: its status, and its ration (0 for none).
    Q_INVOKABLE bool setStored(qint64 animal, const QString& status, qint64 ration) const {
        ServiceDb db(service->dataDir());
        return db.exec(
            QStringLiteral("UPDATE animals SET status = ?, ration_id = ? WHERE id = ?"),
            {status, ration > 0 ? QVariant(ration) : QVariant(QMetaType::fromType<qint64>()), animal});
    }
    Q_INVOKABLE bool resizeWindow(QQuickItem* item, int width, int height) const {
        return WindowShots::resize(item, width, height);
    }
    Q_INVOKABLE bool shot(QQuickItem* item, const QString& name) const {
        return WindowShots::save(item, screenshotDir(), name);
    }
};

int main(int argc, char** argv) {
    return runQuickTestsWithService(argc, argv, "rasyon_pick", QUICK_TEST_SOURCE_DIR, service,
                                    [](ServiceProcess&) {
                                        qmlRegisterSingletonType<RasyonPickTest>(
                                            "RasyonPickTest", 1, 0, "RasyonPickTest",
                                            [](QQmlEngine*, QJSEngine*) { return new RasyonPickTest; });
                                    });
}

#include "tst_rasyon_pick.moc"
