// Views reach controllers through the registry-backed singleton: after the registry drops and rebuilds a
// controller, QML holds the new one, never the deleted one.
#include "app_runtime.h"
#include "app_storage.h"
#include "cow_detail_controller.h"
#include "cowlist_controller.h"
#include "initial_binding.h"
#include "milk_controller.h"
#include "registry.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Each step builds on the one before: the same view object lives through the reset and the
// removal, and its properties are read again after each, so a pass shows that its bindings were
// re-evaluated.
class TstControllers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(QStandardPaths::isTestModeEnabled()); // the shared test set-up
        AppRuntime::configureApplication();
        QCOMPARE(AppStorage::initAndWait(dir_.path()), QString());
        // No service runs here: nothing in these tests calls it.
        AppRuntime::start(QUrl(QStringLiteral("http://127.0.0.1:9")));
        AppRuntime::prepareEngine(engine_);
    }
    // Runs while engine_ still exists, because the members are destroyed only with the test
    // object, after the last slot.
    void cleanupTestCase() { AppRuntime::stop(); }

    void qmlFollowsRecreatedControllers() {
        QQmlComponent component(&engine_);
        component.setData(R"(
import QtQml
import Velbrook.Shell
QtObject {
    property var cowList: Controllers.cowList
    property var milk: Controllers.milk
    property var cowDetail: Controllers.cowDetail
    property bool cowDetailSections: Controllers.cowDetail.sectionKeys.length === 4
    property bool appThere: Controllers.app !== null
}
)",
                          QUrl(QStringLiteral("qrc:/tst_controllers.qml")));
        std::unique_ptr<QObject> view(component.create());
        QVERIFY2(view, qPrintable(component.errorString()));
        QVERIFY(view->property("appThere").toBool());

        // QPointer turns null when its object is destroyed, so the later checks can prove the
        // deletion without touching freed memory.
        QPointer<QObject> first = view->property("cowList").value<QObject*>();
        QVERIFY(first);
        QCOMPARE(first.data(), Registry::instance().find<CowListController>());
        QPointer<QObject> firstMilk = view->property("milk").value<QObject*>();
        QPointer<QObject> firstDetail = view->property("cowDetail").value<QObject*>();
        QCOMPARE(firstDetail.data(), Registry::instance().find<CowDetayCtrl>());
        // Reads through the controller inside the binding, so it holds only if QML resolved
        // cowDetail to an object with four section keys.
        QVERIFY(view->property("cowDetailSections").toBool());

        InitialBinding::resetFarmControllers();
        // No event loop runs between these statements, so deletions posted with deleteLater would
        // stay pending; a null receiver delivers them for all objects of this thread.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QVERIFY(firstMilk.isNull());
        QVERIFY(firstDetail.isNull());
        // Compared with the registry's current entry rather than the old address, which the
        // allocator may hand out again.
        QObject* second = view->property("cowList").value<QObject*>();
        QVERIFY(second);
        QCOMPARE(second, Registry::instance().find<CowListController>());
        QVERIFY(view->property("milk").value<QObject*>());
        QCOMPARE(view->property("cowDetail").value<QObject*>(), Registry::instance().find<CowDetayCtrl>());

        // Removed and not registered again: the view holds nothing rather than a dangling controller.
        QVERIFY(Registry::instance().remove<MilkController>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!view->property("milk").value<QObject*>());
    }

private:
    QTemporaryDir dir_;
    // Declared after dir_, so it is destroyed first and the temporary directory outlasts the
    // engine.
    QQmlEngine engine_;
};

QTEST_MAIN(TstControllers)
#include "tst_controllers.moc"
