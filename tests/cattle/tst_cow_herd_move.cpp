// The detail controller's herd move against the real stand-in: a stored move changes the row, the pane and
// the dashboard's member counts; a refused one changes nothing here and shows the error over the pane.
#include "app_controller.h"
#include "cattle_vm.h"
#include "cow_detail_controller.h"
#include "cowlist_controller.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QTest>

namespace {

const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
// Animals and herds are written straight into this farm's tables, while the app reaches them
// through the account above, so the two have to belong together.
constexpr qint64 kFarm = 4;

} // namespace

class TstCowHerdMove : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    // Built once for the whole class, so animals and herds pile up from test to test. That is why
    // the tests compare counts before and after and not with fixed numbers.
    std::unique_ptr<FarmFixture> farm_;
    std::unique_ptr<StorageFixture> storage_;
    // Both pointers are borrowed from the Registry and are dead once it is cleared, so cleanup()
    // nulls them and init() fetches them again.
    CowDetayCtrl* ctrl_ = nullptr;
    CattleVM* vm_ = nullptr;
    qint64 herdA_ = 0;
    qint64 herdB_ = 0;
    int serial_ = 0;

    // Writes past the app, which learns of the group only with the next getCattleSummary(). Taking
    // max(id) as the new row's id relies on no other herd being inserted in between.
    qint64 herd(const QString& name) {
        farm_->db().exec(
            QStringLiteral("INSERT INTO herds (farm_id, name, color, created_at) VALUES (?, ?, 3, ?)"),
            {kFarm, name, farm_->day(0)});
        return farm_->db().scalar(QStringLiteral("SELECT max(id) FROM herds")).toLongLong();
    }
    // An id the view model does not hold gives a default HerdItem and no failure, so refusedMove
    // checks the id of what it got.
    HerdItem item(qint64 id) const {
        for (const HerdItem& group : vm_->herds())
            if (group.id == id)
                return group;
        return HerdItem();
    }
    int count(qint64 id) const { return item(id).count; }
    // A new animal in group `group` (0: none), shown in the pane.
    ListCow open(qint64 group) {
        // The serial keeps the tags distinct across tests, since earlier animals stay in the farm.
        const QString kupe = QStringLiteral("H%1").arg(++serial_);
        ListCow row;
        row.id = farm_->animal(kupe, 0, 900, group > 0 ? QVariant(group) : QVariant());
        row.kupe = kupe;
        if (group > 0)
            row.herd = item(group);
        // The order matters: the fixture's derived data is renewed after the insert and before the
        // summary is asked for, so that the counts read later include the new animal.
        farm_->rederive();
        vm_->getCattleSummary();
        // QTRY_VERIFY leaves its function with a bare return, which does not compile in one that
        // returns a ListCow, hence the lambda. On a timeout only the lambda ends and open() runs
        // on, with the test already marked as failed.
        [&] { QTRY_VERIFY(!vm_->isLoading()); }();
        ctrl_->setListCow(row);
        [&] { QTRY_VERIFY(ctrl_->detailsLoaded()); }();
        return row;
    }
    // Asks the service's database and not the app. An animal without a group has NULL here, which
    // toLongLong() turns into 0.
    QVariant storedHerd(qint64 animal) {
        return farm_->db().scalar(QStringLiteral("SELECT herd_id FROM animals WHERE id = ?"), {animal});
    }

private slots:
    void initTestCase() {
        QVERIFY(service_.start());
        ServiceCalls calls(service_);
        farm_ = std::make_unique<FarmFixture>(calls, service_.dataDir(), kFarm);
        herdA_ = herd(QStringLiteral("Padok A"));
        herdB_ = herd(QStringLiteral("Padok B"));
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(kEmail, kPass));
        QVERIFY(Registry::instance().find<AppController>()->isSignedIn());
        vm_ = Registry::instance().find<CattleVM>();
        QTRY_VERIFY(!vm_->isLoading());
        QVERIFY(Registry::instance().find<CowListController>());
        ctrl_ = Registry::instance().find<CowDetayCtrl>();
        QVERIFY(ctrl_);
    }
    void cleanup() {
        // The app's objects go before the storage they were set up with, the reverse of the order
        // in init().
        Registry::instance().clear();
        ctrl_ = nullptr;
        vm_ = nullptr;
        storage_.reset();
    }

    // From a group to another, into a group, out of one.
    void storedMove_data() {
        QTest::addColumn<int>("from"); // 0 none, 1 A, 2 B
        QTest::addColumn<int>("to");
        QTest::newRow("A to B") << 1 << 2;
        QTest::newRow("none to A") << 0 << 1;
        QTest::newRow("B out") << 2 << 0;
    }
    void storedMove() {
        QFETCH(int, from);
        QFETCH(int, to);
        // Indexed by the from and to columns. The 0 for no group also equals what storedHerd()
        // gives for NULL, so one comparison covers a move out.
        const qint64 ids[] = {0, herdA_, herdB_};
        const ListCow row = open(ids[from]);
        const int a = count(herdA_);
        const int b = count(herdB_);
        QVERIFY(a >= 0 && b >= 0);
        const std::optional<HerdItem> target = to > 0 ? std::optional(item(ids[to])) : std::nullopt;
        QVERIFY(QCoro::waitFor(ctrl_->updateCowHerd(row.id, target)));
        QCOMPARE(storedHerd(row.id).toLongLong(), ids[to]);
        QCOMPARE(ctrl_->listCow()->herd.has_value(), to > 0);
        if (to > 0)
            QCOMPARE(ctrl_->listCow()->herd->id, ids[to]);
        // Both counts were taken with the animal already in its group. For A to B, herd A must end
        // at a - 1 and herd B at b + 1; for B out, A keeps a and B drops to b - 1.
        QCOMPARE(count(herdA_), a - (from == 1 ? 1 : 0) + (to == 1 ? 1 : 0));
        QCOMPARE(count(herdB_), b - (from == 2 ? 1 : 0) + (to == 2 ? 1 : 0));
        QCOMPARE(ctrl_->detayErrorMessage(), QString());
    }

    // The group was removed behind the pane's back: nothing changes here, the error shows.
    void refusedMove() {
        const ListCow row = open(herdA_);
        // The group has to reach the view model first and be deleted afterwards, so that the app
        // offers a target the service no longer knows.
        const qint64 gone = herd(QStringLiteral("Silinecek"));
        vm_->getCattleSummary();
        QTRY_VERIFY(!vm_->isLoading());
        const HerdItem target = item(gone);
        QCOMPARE(target.id, gone);
        farm_->db().exec(QStringLiteral("DELETE FROM herds WHERE id = ?"), {gone});
        const int a = count(herdA_);
        QVERIFY(!QCoro::waitFor(ctrl_->updateCowHerd(row.id, target)));
        QCOMPARE(storedHerd(row.id).toLongLong(), herdA_);
        QCOMPARE(ctrl_->listCow()->herd->id, herdA_);
        QCOMPARE(count(herdA_), a);
        // The refusal does not take the vanished group out of the view model either: it is still
        // listed with its old count.
        QCOMPARE(count(gone), target.count);
        QCOMPARE(ctrl_->detayErrorMessage(),
                 Localization::instance().translate(QStringLiteral("svcerr_notfound")));
    }

    // Another animal's move, or one before its details are there, is not sent.
    void notTheShownAnimal() {
        const ListCow row = open(herdA_);
        // Herd B exists, so the only thing wrong with this call is the animal's id.
        QVERIFY(!QCoro::waitFor(ctrl_->updateCowHerd(row.id + 1000, item(herdB_))));
        QCOMPARE(storedHerd(row.id).toLongLong(), herdA_);
    }
};

QTEST_GUILESS_MAIN(TstCowHerdMove)
#include "tst_cow_herd_move.moc"
