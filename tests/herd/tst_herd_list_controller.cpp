// The herd-group controller and the group form against the real stand-in: moves in and out of a group keep
// the group's count, the dashboard's herd list and the service's "summary" in step; refused moves and saves
// change nothing; a deleted group's animals are free again; rights and farm changes. Through a line to the
// stand-in that keeps chosen answers back: a group whose delete is on its way takes no second one, and a
// dashboard reload asked before a group was deleted or renamed does not undo it.
#include "app_controller.h"
#include "calls_answered.h"
#include "cattle_vm.h"
#include "farm_fixture.h"
#include "herd_form.h"
#include "herd_list_controller.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "registry.h"
#include "scripted_server.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

namespace {

const QString kOwner = QStringLiteral("newcomer@example.com");
const QString kOwnerPass = QStringLiteral("Newcomer1");
const QString kReader = QStringLiteral("herd.reader@example.com");
constexpr qint64 kFarm = 4; // the newcomer's own farm, filled by the fixture
constexpr int kFreeAnimals = 4;

QList<qint64> idsOf(const QList<HerdCow>& cows) {
    QList<qint64> ids;
    for (const HerdCow& cow : cows)
        ids.append(cow.id);
    return ids;
}

} // namespace

class TstHerdListController : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<ServiceCalls> calls_;
    std::unique_ptr<FarmFixture> farm_;
    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ScriptedServer> line_;
    QByteArray ownerToken_;
    CattleVM* vm_ = nullptr;
    HerdListController* ctl_ = nullptr;

    void signIn(const QString& email, const QString& pass) {
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(email, pass));
        QVERIFY(Registry::instance().find<AppController>()->isSignedIn());
        QTRY_COMPARE(vm_->loadedSid(), kFarm);
        QTRY_VERIFY(!vm_->isLoading());
        ctl_ = Registry::instance().find<HerdListController>();
        QVERIFY(ctl_);
    }

    // The group's count as the service's dashboard reports it, and the length of its member list there.
    std::pair<qint64, qint64> serviceCount(qint64 group) {
        const ServiceCalls::Json summary = calls_->call(
            QStringLiteral("summary"),
            {{"sid", kFarm}, {"email", ""}, {"yetki", ServiceCalls::Json::object()}}, ownerToken_)["data"];
        qint64 count = -1;
        for (const auto& item : summary["herd"]) {
            if (item["id"].get<qint64>() == group)
                count = item["count"].get<qint64>();
        }
        const ServiceCalls::Json members =
            calls_->call(QStringLiteral("herdcows"), {{"sid", kFarm}, {"herd", group}}, ownerToken_)["data"];
        return {count, qint64(members.size())};
    }

    // The selected record, CattleVM's herd list and the service agree on the group's count.
    void countsAre(qint64 group, int expected) {
        QCOMPARE(ctl_->selectedHerd().count, expected);
        QVERIFY(vm_->herd(group).has_value());
        QCOMPARE(vm_->herd(group)->count, expected);
        QCOMPARE(serviceCount(group), std::make_pair(qint64(expected), qint64(expected)));
    }

    qint64 addGroup(const QString& name) {
        HerdItem group;
        group.name = name;
        group.color = 5;
        if (!QCoro::waitFor(vm_->addEditHerd(group)))
            return 0;
        return vm_->herds().last().id;
    }

    // The owner signed in again through a line to the stand-in, which can keep answers back.
    void ownerThroughLine() {
        line_ = std::make_unique<ScriptedServer>();
        line_->relayTo(service_.baseUrl());
        Registry::instance().clear();
        InitialBinding::dependencies(line_->baseUrl());
        vm_ = Registry::instance().find<CattleVM>();
        signIn(kOwner, kOwnerPass);
    }
    qsizetype sent(const char* endpoint) const { return line_->bodiesTo(endpoint).size(); }
    void release(const char* endpoint) {
        line_->keepAnswersTo(endpoint);
        line_->releaseHeld();
    }

    void selectAndLoad(qint64 group) {
        QSignalSpy loaded(ctl_, &HerdListController::herdMembersChanged);
        ctl_->selectHerd(*vm_->herd(group));
        QCOMPARE(ctl_->selectedHerd().id, group);
        QVERIFY(ctl_->herdMembers().isEmpty()); // emptied at once
        QTRY_COMPARE(loaded.count(), 2);
    }

private slots:
    void initTestCase() {
        QVERIFY(service_.start());
        calls_ = std::make_unique<ServiceCalls>(service_);
        farm_ = std::make_unique<FarmFixture>(*calls_, service_.dataDir(), kFarm);
        farm_->animal(QStringLiteral("TR01"), 0, 1500);
        farm_->animal(QStringLiteral("TR02"), 0, 1400);
        farm_->animal(QStringLiteral("TR03"), 0, 600);
        farm_->animal(QStringLiteral("TR04"), 1, 30);
        farm_->animal(QStringLiteral("TR05"), 0, 1600, {}, QStringLiteral("disposed"));
        farm_->rederive();
        ownerToken_ = calls_->token(kOwner, kOwnerPass);
        QVERIFY(!ownerToken_.isEmpty());
        QVERIFY(!farm_->member(kReader, {QStringLiteral("hr")}).isEmpty());
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        vm_ = Registry::instance().find<CattleVM>();
        signIn(kOwner, kOwnerPass);
    }
    void cleanup() {
        Registry::instance().clear();
        line_.reset();
        storage_.reset();
        // Every test starts from a farm without groups, all its animals free.
        farm_->db().exec(QStringLiteral("UPDATE animals SET herd_id = NULL WHERE farm_id = ?"), {kFarm});
        farm_->db().exec(
            QStringLiteral("UPDATE animals SET status = 'live' WHERE farm_id = ? AND kupe <> 'TR05'"),
            {kFarm});
        farm_->db().exec(QStringLiteral("DELETE FROM herds WHERE farm_id = ?"), {kFarm});
    }

    void movesKeepCountsInStep() {
        const qint64 group = addGroup(QStringLiteral("Sağmal"));
        QVERIFY(group > 0);
        selectAndLoad(group);
        countsAre(group, 0);
        QCoro::waitFor(ctl_->getNoHerdCowList());
        const QList<HerdCow> free = ctl_->unassignedCows();
        QCOMPARE(free.size(), kFreeAnimals);

        // A second tap while the first move runs does nothing.
        QCoro::Task<bool> first = ctl_->addtoHerd(free[0]);
        QVERIFY(ctl_->isMoving(free[0].id));
        QVERIFY(!QCoro::waitFor(ctl_->addtoHerd(free[0])));
        QVERIFY(QCoro::waitFor(std::move(first)));
        QVERIFY(!ctl_->isMoving(free[0].id));
        countsAre(group, 1);
        QCOMPARE(idsOf(ctl_->herdMembers()), QList<qint64>{free[0].id});
        QCOMPARE(ctl_->unassignedCows().size(), kFreeAnimals - 1);

        // After a whole dashboard reload the move changes the reloaded record, not an older copy.
        QCoro::waitFor(vm_->getCattleSummary());
        QVERIFY(QCoro::waitFor(ctl_->addtoHerd(free[1])));
        countsAre(group, 2);
        QCOMPARE(idsOf(ctl_->herdMembers()), (QList<qint64>{free[0].id, free[1].id}));

        // Out again: the animal goes to the end of the free list.
        QVERIFY(QCoro::waitFor(ctl_->removeFromHerd(ctl_->herdMembers().first())));
        countsAre(group, 1);
        QCOMPARE(idsOf(ctl_->herdMembers()), QList<qint64>{free[1].id});
        QCOMPARE(ctl_->unassignedCows().last().id, free[0].id);
        QCOMPARE(ctl_->unassignedCows().size(), kFreeAnimals - 1);

        // The free list is asked afresh when its dialog opens, and agrees with what was kept.
        QList<qint64> kept = idsOf(ctl_->unassignedCows());
        QCoro::waitFor(ctl_->getNoHerdCowList());
        QList<qint64> reloaded = idsOf(ctl_->unassignedCows());
        std::sort(kept.begin(), kept.end());
        std::sort(reloaded.begin(), reloaded.end());
        QCOMPARE(reloaded, kept);
    }

    void deletedGroupFreesItsAnimals() {
        const qint64 group = addGroup(QStringLiteral("Kuru"));
        selectAndLoad(group);
        QCoro::waitFor(ctl_->getNoHerdCowList());
        const QList<HerdCow> free = ctl_->unassignedCows();
        QVERIFY(QCoro::waitFor(ctl_->addtoHerd(free[0])));
        QVERIFY(QCoro::waitFor(ctl_->addtoHerd(free[1])));
        QCOMPARE(ctl_->unassignedCows().size(), kFreeAnimals - 2);

        QVERIFY(QCoro::waitFor(ctl_->deleteHerdItem(ctl_->selectedHerd())));
        QVERIFY(!ctl_->hasSelection());
        QVERIFY(ctl_->herdMembers().isEmpty());
        QVERIFY(!vm_->herd(group).has_value());
        QTRY_COMPARE(ctl_->unassignedCows().size(), kFreeAnimals);
        QTRY_VERIFY(!ctl_->unassignedLoading());
        QCOMPARE(serviceCount(group).first, -1);

        // A delete the service refuses (the group is gone) keeps the rest as it was and says why.
        const qint64 other = addGroup(QStringLiteral("Genç"));
        selectAndLoad(other);
        farm_->db().exec(QStringLiteral("DELETE FROM herds WHERE id = ?"), {other});
        QVERIFY(!QCoro::waitFor(ctl_->deleteHerdItem(ctl_->selectedHerd())));
        QCOMPARE(ctl_->selectedHerd().id, other);
        QVERIFY(vm_->herd(other).has_value());
        QCOMPARE(Registry::instance().find<AppController>()->toastMessage(),
                 Localization::instance().translate(QStringLiteral("svcerr_notfound")));
    }

    // A second delete of the group while the first one's answer is on its way is refused at once and sends
    // nothing; the group shows it is on its way until the answer.
    void secondDeleteWhileOnItsWay() {
        ownerThroughLine();
        const qint64 group = addGroup(QStringLiteral("Kuru"));
        selectAndLoad(group);
        const qsizetype deletes = sent("delherd");
        line_->loseAnswersTo("delherd", ScriptedServer::Reply::Kind::Held);
        ctl_->deleteSelected();
        QTRY_COMPARE(line_->heldCount(), 1);
        QVERIFY(ctl_->isDeleting(group));
        QCOMPARE(ctl_->deleting(), QVariantList{group});
        ctl_->deleteSelected();
        QVERIFY(!QCoro::waitFor(ctl_->deleteHerdItem(ctl_->selectedHerd())));
        release("delherd");
        QTRY_VERIFY(!ctl_->hasSelection());
        QVERIFY(waitCallsAnswered());
        QVERIFY(!ctl_->isDeleting(group));
        QCOMPARE(sent("delherd"), deletes + 1);
        QVERIFY(!vm_->herd(group).has_value());
        QCOMPARE(serviceCount(group).first, -1);
    }

    // The dashboard's reload was asked before a group was deleted or renamed and is answered after: the
    // group stays gone or keeps its new name, as it is asked again.
    void lateSummaryKeepsTheGroupWrite_data() {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("deleted") << true;
        QTest::newRow("renamed") << false;
    }
    void lateSummaryKeepsTheGroupWrite() {
        QFETCH(bool, deleted);
        ownerThroughLine();
        const qint64 group = addGroup(QStringLiteral("Sağmal"));
        QVERIFY(group > 0);
        const qsizetype summaries = sent("summary");
        line_->loseAnswersTo("summary", ScriptedServer::Reply::Kind::Held);
        vm_->reload();
        QTRY_COMPARE(line_->heldCount(), 1);
        if (deleted) {
            QVERIFY(QCoro::waitFor(vm_->deleteHerdItem(*vm_->herd(group))));
        } else {
            HerdItem renamed = *vm_->herd(group);
            renamed.name = QStringLiteral("Kuru");
            QVERIFY(QCoro::waitFor(vm_->addEditHerd(renamed)));
        }
        release("summary");
        QVERIFY(waitCallsAnswered());
        QVERIFY(!vm_->isLoading());
        QCOMPARE(sent("summary"), summaries + 2);
        if (deleted)
            QVERIFY(!vm_->herd(group).has_value());
        else
            QCOMPARE(vm_->herd(group).value_or(HerdItem{}).name, QStringLiteral("Kuru"));
    }

    void refusedMoveChangesNothing() {
        const qint64 group = addGroup(QStringLiteral("Sağmal"));
        selectAndLoad(group);
        QCoro::waitFor(ctl_->getNoHerdCowList());
        const QList<HerdCow> free = ctl_->unassignedCows();
        // The animal left the herd after the list was loaded: the service refuses to move it.
        farm_->db().exec(QStringLiteral("UPDATE animals SET status = 'disposed' WHERE id = ?"), {free[2].id});
        QVERIFY(!QCoro::waitFor(ctl_->addtoHerd(free[2])));
        countsAre(group, 0);
        QVERIFY(ctl_->herdMembers().isEmpty());
        QCOMPARE(idsOf(ctl_->unassignedCows()), idsOf(free));
        QVERIFY(!ctl_->isMoving(free[2].id));
        QCOMPARE(Registry::instance().find<AppController>()->toastMessage(),
                 Localization::instance().translate(QStringLiteral("svcerr_notfound")));
    }

    void selectingTheSelectedGroupKeepsItsAnimals() {
        const qint64 group = addGroup(QStringLiteral("Sağmal"));
        selectAndLoad(group);
        QCoro::waitFor(ctl_->getNoHerdCowList());
        QVERIFY(QCoro::waitFor(ctl_->addtoHerd(ctl_->unassignedCows().first())));
        QSignalSpy changed(ctl_, &HerdListController::herdMembersChanged);
        ctl_->selectHerd(*vm_->herd(group));
        QVERIFY(waitCallsAnswered());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(ctl_->herdMembers().size(), 1);
        // The pseudo group "all" is no group to select.
        ctl_->selectHerd(HerdItem::all());
        QCOMPARE(ctl_->selectedHerd().id, group);
    }

    void formSavesACopy() {
        const qint64 group = addGroup(QStringLiteral("Sağmal"));
        addGroup(QStringLiteral("Kuru"));
        HerdForm form;
        form.setCattleVM(vm_);
        QSignalSpy saved(&form, &HerdForm::saved);

        // A name of blanks is refused before anything is sent.
        form.startNew();
        QCOMPARE(form.title(), QStringLiteral("Yeni Sürü"));
        form.setName(QStringLiteral("   "));
        QVERIFY(!QCoro::waitFor(form.submit()));
        QCOMPARE(form.errorText(), HerdForm::emptyNameError());
        QCOMPARE(vm_->herds().size(), 2);

        // Typing changes the copy only; a name the service refuses keeps the form with its error.
        form.edit(*vm_->herd(group));
        QCOMPARE(form.title(), QStringLiteral("Edit Sürü"));
        form.setName(QStringLiteral("kuru"));
        form.setColor(9);
        form.setColor(25); // no palette key
        QCOMPARE(form.color(), 9);
        QCOMPARE(vm_->herd(group)->name, QStringLiteral("Sağmal"));
        QVERIFY(!QCoro::waitFor(form.submit()));
        QCOMPARE(form.errorText(), Localization::instance().translate(QStringLiteral("HerdPick_gruperr")));
        QCOMPARE(saved.count(), 0);
        QCOMPARE(vm_->herd(group)->name, QStringLiteral("Sağmal"));

        // A count that moved while the dialog was open is kept by the save.
        selectAndLoad(group);
        QCoro::waitFor(ctl_->getNoHerdCowList());
        QVERIFY(QCoro::waitFor(ctl_->addtoHerd(ctl_->unassignedCows().first())));
        form.setName(QStringLiteral("  Sağmal 2 "));
        QVERIFY(QCoro::waitFor(form.submit()));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(form.errorText(), QString());
        QCOMPARE(ctl_->selectedHerd().name, QStringLiteral("Sağmal 2"));
        QCOMPARE(ctl_->selectedHerd().color, 9);
        countsAre(group, 1);
    }

    void withoutTheWriteRightNothingMoves() {
        const qint64 group = addGroup(QStringLiteral("Sağmal"));
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        vm_ = Registry::instance().find<CattleVM>();
        signIn(kReader, QStringLiteral("Member123"));
        QVERIFY(!ctl_->canWrite());
        selectAndLoad(group);
        QCoro::waitFor(ctl_->getNoHerdCowList());
        QCOMPARE(ctl_->unassignedCows().size(), kFreeAnimals);
        QVERIFY(!QCoro::waitFor(ctl_->addtoHerd(ctl_->unassignedCows().first())));
        QVERIFY(!QCoro::waitFor(ctl_->deleteHerdItem(ctl_->selectedHerd())));
        HerdForm form;
        form.setCattleVM(vm_);
        QVERIFY(!form.allowed());
        form.startNew();
        form.setName(QStringLiteral("Yeni"));
        QVERIFY(!QCoro::waitFor(form.submit()));
        QCOMPARE(serviceCount(group), std::make_pair(qint64(0), qint64(0)));
        QCOMPARE(vm_->herds().size(), 1);
    }

    // A change of farm, and a sign-out, leave a new controller with nothing selected.
    void farmChangeStartsAfresh() {
        const qint64 group = addGroup(QStringLiteral("Sağmal"));
        selectAndLoad(group);
        QPointer<HerdListController> before(ctl_);
        InitialBinding::resetFarmControllers();
        QTRY_VERIFY(before.isNull());
        HerdListController* after = Registry::instance().find<HerdListController>();
        QVERIFY(after);
        QVERIFY(!after->hasSelection());
        after->selectHerd(*vm_->herd(group));
        QPointer<HerdListController> selected(after);
        InitialBinding::removeAccountControllers();
        QTRY_VERIFY(selected.isNull());
        QVERIFY(!Registry::instance().find<HerdListController>()->hasSelection());
    }
};

QTEST_GUILESS_MAIN(TstHerdListController)
#include "tst_herd_list_controller.moc"
