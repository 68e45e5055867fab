// The dashboard model against the real stand-in: the figures of a small fixture farm after a
// re-initialisation, and the herd-group writes as the service sees them.
#include "app_controller.h"
#include "cattle_vm.h"
#include "farm_fixture.h"
#include "initial_binding.h"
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
constexpr qint64 kFarm = 4; // the newcomer's own, empty farm

} // namespace

// The service process and its farm are set up once for the suite, while each test gets new
// storage, a cleared registry and its own sign-in. Writes under test go through vm_; herdCows()
// asks the service directly with token_, so a change the model made only in its own list would not
// pass.
class TstCattleVmService : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<StorageFixture> storage_;
    // Not owned here: init() looks it up again for each test, because cleanup() clears the
    // registry it comes from.
    CattleVM* vm_ = nullptr;
    QByteArray token_;

    // The member list as the service holds it, past the model. Herd 0 stands for the animals in no
    // group.
    ServiceCalls::Json herdCows(qint64 herd) {
        ServiceCalls calls(service_);
        ServiceCalls::Json body = ServiceCalls::Json::object();
        body["sid"] = kFarm;
        body["herd"] = herd;
        return calls.call(QStringLiteral("herdcows"), body, token_)["data"];
    }

private slots:
    void initTestCase() {
        QVERIFY(service_.start());
        ServiceCalls calls(service_);
        FarmFixture farm(calls, service_.dataDir(), kFarm);
        farm.animal(QStringLiteral("TR01"), 0, 1500); // cows
        farm.animal(QStringLiteral("TR02"), 0, 1400);
        farm.animal(QStringLiteral("TR03"), 0, 600);  // heifer
        farm.animal(QStringLiteral("TR04"), 1, 400);  // young bull
        farm.animal(QStringLiteral("TR05"), 0, 30);   // calf
        // Disposed, so it enters no figure: six animals are added, yet the total expected below is
        // 5.
        farm.animal(QStringLiteral("TR06"), 0, 1600, {}, QStringLiteral("disposed"));
        farm.rederive();
        token_ = calls.token(kEmail, kPass);
        QVERIFY(!token_.isEmpty());
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        vm_ = Registry::instance().find<CattleVM>();
        // The form sign-in re-initialises the dashboard for the account's farm.
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(kEmail, kPass));
        QVERIFY(Registry::instance().find<AppController>()->isSignedIn());
        // The farm number is waited for first, since a model that is not loading may simply not
        // have begun.
        QTRY_COMPARE(vm_->loadedSid(), kFarm);
        QTRY_VERIFY(!vm_->isLoading());
    }
    void cleanup() {
        Registry::instance().clear();
        storage_.reset();
    }

    void figuresAreTheFixture() {
        // TR01 and TR02 give the 2, TR03, TR04 and TR05 one each in their own class: 2 + 1 + 1 + 0
        // + 1 = 5.
        QCOMPARE(vm_->classCounts().inek, 2);
        QCOMPARE(vm_->classCounts().duve, 1);
        QCOMPARE(vm_->classCounts().tosun, 1);
        QCOMPARE(vm_->classCounts().dana, 0);
        QCOMPARE(vm_->classCounts().buz, 1);
        QCOMPARE(vm_->classCounts().total, 5);
        QCOMPARE(vm_->allCowCount(), 5);
        QCOMPARE(vm_->herds().size(), 0);
        QCOMPARE(vm_->finSummary().gelir, 0.0);
    }

    void herdGroupWrites() {
        HerdItem group;
        group.name = QStringLiteral("Sağmal");
        group.color = 3;
        QVERIFY(QCoro::waitFor(vm_->addEditHerd(group)));
        QCOMPARE(vm_->herds().size(), 1);
        // The list's copy is taken because it carries the id the service gave; sent back with that
        // id, it renames the group instead of adding one.
        HerdItem saved = vm_->herds().first();
        QVERIFY(saved.id > 0);
        QCOMPARE(saved.name, QStringLiteral("Sağmal"));

        saved.name = QStringLiteral("Sağmal 1");
        QVERIFY(QCoro::waitFor(vm_->addEditHerd(saved)));
        QCOMPARE(vm_->herds().size(), 1);
        QCOMPARE(vm_->herds().first().name, QStringLiteral("Sağmal 1"));

        // A second group of the same name is refused, and the list stays.
        HerdItem twin;
        // Differs from the stored name only in its first letter's case and has no id, so it is a
        // new group whose name counts as taken.
        twin.name = QStringLiteral("sağmal 1");
        QVERIFY(!QCoro::waitFor(vm_->addEditHerd(twin)));
        QCOMPARE(vm_->herds().size(), 1);

        // The reload agrees with what the model kept.
        QCoro::waitFor(vm_->getCattleSummary());
        QCOMPARE(vm_->herds().size(), 1);
        QCOMPARE(vm_->herds().first().name, QStringLiteral("Sağmal 1"));

        // Its animals belong to no group once it is deleted.
        ServiceCalls calls(service_);
        const ServiceCalls::Json cows = herdCows(0);
        QCOMPARE(cows.size(), size_t(5));
        ServiceCalls::Json move = ServiceCalls::Json::object();
        move["sid"] = kFarm;
        move["hid"] = cows[0]["id"];
        // The move goes straight to the service, leaving four animals free and one in the group.
        move["herd"] = saved.id;
        QCOMPARE(ServiceCalls::error(calls.call(QStringLiteral("updcowherd"), move, token_)), QString());
        QCOMPARE(herdCows(saved.id).size(), size_t(1));

        // The delete must bring that one back: the free list goes from 4 to 5 again.
        QCoro::waitFor(vm_->deleteHerdItem(saved));
        QCOMPARE(vm_->herds().size(), 0);
        QCOMPARE(herdCows(0).size(), size_t(5));
        QCoro::waitFor(vm_->getCattleSummary());
        QCOMPARE(vm_->herds().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TstCattleVmService)
#include "tst_cattle_vm_service.moc"
