/*
 * Checks which controllers InitialBinding::dependencies() creates at once, which it merely
 * registers, and that a second call leaves the application controller alone. Registry is one
 * shared instance, so the test clears it before binding and again at the end.
 */
#include "app_controller.h"
#include "cattle_vm.h"
#include "cow_detail_controller.h"
#include "cowlist_controller.h"
#include "fin_controller.h"
#include "initial_binding.h"
#include "milk_controller.h"
#include "registry.h"
#include "storage_fixture.h"

#include <QTest>

class TestInitialBinding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registersTheStartUpControllers() {
        StorageFixture fx;
        Registry& r = Registry::instance();
        r.clear();
        InitialBinding::dependencies();

        QVERIFY(r.isCreated<AppController>());
        QVERIFY(r.isCreated<CattleVM>());
        // The feature controllers exist only from their first lookup.
        QVERIFY(r.isRegistered<CowListController>() && !r.isCreated<CowListController>());
        QVERIFY(r.isRegistered<MilkController>() && !r.isCreated<MilkController>());
        QVERIFY(r.isRegistered<FinController>() && !r.isCreated<FinController>());
        QVERIFY(r.isRegistered<CowDetayCtrl>() && !r.isCreated<CowDetayCtrl>());
        // The lookup itself builds the controller, which the next line confirms.
        QVERIFY(r.find<MilkController>());
        QVERIFY(r.isCreated<MilkController>());

        // The application controller is permanent; a repeated binding keeps the registered ones.
        AppController* app = r.find<AppController>();
        // remove() refuses a permanent entry and returns false, so the pointer compared below is
        // still that of the first instance.
        QVERIFY(!r.remove<AppController>());
        InitialBinding::dependencies();
        QCOMPARE(r.find<AppController>(), app);
        r.clear();
    }
};

QTEST_GUILESS_MAIN(TestInitialBinding)
#include "tst_initial_binding.moc"
