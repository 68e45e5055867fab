// The batch entry controller and the sire list against the real stand-in: a save with a tag the farm
// already has, what it leaves in the grid, the dashboard and the dam list, a member without the write
// right, the breed and dam lists, and the catalogue sires and herd bulls of the sire picker.
#include "add_cattle_controller.h"
#include "add_cattle_opening.h"
#include "app_controller.h"
#include "cattle_vm.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "login_controller.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "sire_list_access.h"
#include "storage_fixture.h"
#include "timer_watch.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
constexpr qint64 kFarm = 4;

} // namespace

class TstAddCattleController : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<FarmFixture> farm_;
    CattleVM* vm_ = nullptr;

    void signIn(const QString& email, const QString& pass) {
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(email, pass));
        QVERIFY(Registry::instance().find<AppController>()->isSignedIn());
        QTRY_VERIFY(vm_->loadedSid() > 0);
        QTRY_VERIFY(!vm_->isLoading());
    }

    static void typeRow(AddCattleController& c, int row, const QString& kupe, const QDate& birth,
                        int gender = 0) {
        c.setField(row, QStringLiteral("kupe"), kupe);
        c.setField(row, QStringLiteral("gender"), gender);
        c.setBirthDate(row, birth);
        c.setField(row, QStringLiteral("breed"), QStringLiteral("Jersey"));
    }

private slots:
    void initTestCase() {
        QVERIFY(service_.start());
        ServiceCalls calls(service_);
        farm_ = std::make_unique<FarmFixture>(calls, service_.dataDir(), kFarm);
        farm_->animal(QStringLiteral("TR-USED"), 0, 1500);
        farm_->animal(QStringLiteral("TR-BULL"), 1, 500); // a herd bull
        farm_->rederive();
        farm_->db().exec(
            QStringLiteral("INSERT INTO sires (farm_id, eartag, eartag_key, name, birth, breed, notes, "
                           "created_at) VALUES (4, 'S-1', 's-1', '', '2019-04-02', 'Angus', '', ?)"),
            {farm_->day(0)});
        QVERIFY(!farm_->member(QStringLiteral("reader@example.com"), {QStringLiteral("hr")}).isEmpty());
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        vm_ = Registry::instance().find<CattleVM>();
    }
    void cleanup() {
        Registry::instance().clear();
        storage_.reset();
    }

    void savesAndKeepsTheRefusedRow() {
        signIn(kEmail, kPass);
        const qint64 before = vm_->allCowCount();
        AddCattleOpening opening;
        AddCattleController& c = *opening.controller();
        QCOMPARE(c.rowCount(), 1); // the grid opens with one empty row
        c.addNewCow();
        c.addNewCow();
        const QDate today = QDate::currentDate();
        typeRow(c, 0, QStringLiteral("NEW-HEIFER"), today.addDays(-500));
        typeRow(c, 1, QStringLiteral("NEW-CALF"), today.addDays(-10), 1);
        typeRow(c, 2, QStringLiteral("tr-used"), today.addDays(-40));
        QSignalSpy added(&c, &AddCattleController::animalsAdded);
        TimerWatch timers(&c);
        QCoro::waitFor(c.save());
        QVERIFY(c.isSaved());
        QVERIFY(!c.isSaving());
        QCOMPARE(c.rowCount(), 1);
        QCOMPARE(c.rows()->rows()[0].kupe, QStringLiteral("tr-used"));
        QCOMPARE(c.rows()->rows()[0].kupeErr, QStringLiteral("Aynı küpe numarasıyla hayvan zaten kayıtlı!"));
        QCOMPARE(c.errorMsg(), QString());
        QCOMPARE(added.size(), 1);
        QCOMPARE(added[0][0].toInt(), 2);
        // The result shows 200 ms after the answer.
        QCOMPARE(timers.intervals(QStringLiteral("resultTimer")), QList<int>{200});
        QVERIFY(timers.waitFired(QStringLiteral("resultTimer")));
        QVERIFY(c.resultShown());
        QCOMPARE(c.resultSuccess(), 2);
        QCOMPARE(c.resultFailed(), 1);

        // Closing reloads the dashboard first; the refused row still asks before it goes.
        QSignalSpy confirm(&c, &AddCattleController::closeConfirmationNeeded);
        QSignalSpy closed(&c, &AddCattleController::closeApproved);
        QCoro::waitFor(c.close());
        QCOMPARE(vm_->allCowCount(), before + 2);
        QCOMPARE(confirm.size(), 1);
        QCOMPARE(closed.size(), 0);
        c.discardAndClose();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(c.rowCount(), 1);
        QVERIFY(!c.isSaved());
        QVERIFY(c.listIsEmpty());

        // The next opening offers the new heifer as a dam, and not the calf.
        AddCattleOpening next;
        QVERIFY(next.controller() != opening.controller());
        QCoro::waitFor(next.controller()->getDamList());
        QStringList dams;
        for (const DamCow& dam : next.controller()->dams())
            dams.append(dam.kupe);
        QVERIFY(dams.contains(QStringLiteral("NEW-HEIFER")));
        QVERIFY(!dams.contains(QStringLiteral("NEW-CALF")));
        QTRY_VERIFY(next.controller()->breeds().size() > 4);
    }

    // Refused as a whole: the service's message in the grid's line, every row still there, nothing saved.
    void memberWithoutTheWriteRight() {
        signIn(QStringLiteral("reader@example.com"), QStringLiteral("Member123"));
        AddCattleOpening opening;
        AddCattleController& c = *opening.controller();
        typeRow(c, 0, QStringLiteral("NOT-MINE"), QDate::currentDate().addDays(-3));
        const qint64 stored = farm_->db().scalar(QStringLiteral("SELECT count(*) FROM animals")).toLongLong();
        const TimerWatch timers(&c);
        QCoro::waitFor(c.save());
        QCOMPARE(c.errorMsg(), QStringLiteral("Hayvan yönetim modulü için düzenleme yetkiniz yoktur, İşletme "
                                              "yöneticinizden yetki isteyebilirsiniz."));
        QVERIFY(!c.isSaved());
        QCOMPARE(c.rowCount(), 1);
        QCOMPARE(c.rows()->rows()[0].kupe, QStringLiteral("NOT-MINE"));
        QCOMPARE(farm_->db().scalar(QStringLiteral("SELECT count(*) FROM animals")).toLongLong(), stored);
        // Nor is a result shown later: its timer was not started.
        QCOMPARE(timers.intervals(QStringLiteral("resultTimer")), QList<int>());
        QVERIFY(!c.resultShown());
    }

    // The four defaults stay first; the service's breeds follow, each once.
    void breedsAfterTheDefaults() {
        signIn(kEmail, kPass);
        AddCattleOpening opening;
        AddCattleController& c = *opening.controller();
        QTRY_VERIFY(c.breeds().size() > 4);
        QCOMPARE(c.breeds().mid(0, 4), AddCattleController::kDefaultBreeds);
        QCOMPARE(c.breeds().count(QStringLiteral("Holstein")), 1);
        QVERIFY(c.breeds().contains(QStringLiteral("Melez")));
    }

    // The picker's lists, with the account's own id as sid; a list made by a picker leaves with it.
    void sireLists() {
        signIn(kEmail, kPass);
        QVERIFY(!Registry::instance().isRegistered<SireListController>());
        {
            SireListAccess access;
            SireListController* sires = access.controller();
            QVERIFY(sires);
            QTRY_COMPARE(sires->catalogSires().size(), 1);
            QTRY_COMPARE(sires->herdBulls().size(), 1);
            QCOMPARE(sires->shownSires(), sires->catalogSires());
            QCOMPARE(SireListController::pickText(sires->catalogSires()[0]), QStringLiteral("S-1"));
            const SireBull bull = sires->herdBulls()[0];
            QCOMPARE(bull.source, SireSource::herd);
            QCOMPARE(SireListController::pickText(bull), QStringLiteral("TR-BULL adı, TR-BULL"));
            sires->setSireSource(1);
            QCOMPARE(sires->shownSires(), sires->herdBulls());
            // A second view shares the registered controller.
            SireListAccess second;
            QCOMPARE(second.controller(), sires);
        }
        QVERIFY(!Registry::instance().isRegistered<SireListController>());
    }
};

QTEST_GUILESS_MAIN(TstAddCattleController)
#include "tst_add_cattle_controller.moc"
