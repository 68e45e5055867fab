// The cattle list's controller against the real stand-in: pages of a selection up to the dashboard's count,
// a herd group on a partial list, a sort that asks again or sorts here, the search, the restored order,
// and a removal that the dashboard follows; both list models under QAbstractItemModelTester.
#include "app_controller.h"
#include "app_storage.h"
#include "cattle_vm.h"
#include "cowlist_controller.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "login_controller.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"
#include "timer_watch.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
constexpr qint64 kFarm = 4;
constexpr int kPregnant = 130;
constexpr int kDry = 5;
constexpr int kGrouped = 40; // every third pregnant heifer

QStringList tags(const QList<ListCow>& rows) {
    QStringList result;
    for (const ListCow& row : rows)
        result.append(row.kupe);
    return result;
}

} // namespace

class TstCowListService : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<FarmFixture> farm_;
    CowListController* list_ = nullptr;
    CattleVM* vm_ = nullptr;
    std::unique_ptr<QAbstractItemModelTester> rowsTester_;
    std::unique_ptr<QAbstractItemModelTester> filteredTester_;
    qint64 group_ = 0;

    void signIn() {
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        vm_ = Registry::instance().find<CattleVM>();
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(kEmail, kPass));
        QVERIFY(Registry::instance().find<AppController>()->isSignedIn());
        QTRY_COMPARE(vm_->loadedSid(), kFarm);
        QTRY_VERIFY(!vm_->isLoading());
        list_ = Registry::instance().find<CowListController>();
        QVERIFY(list_);
        rowsTester_ = std::make_unique<QAbstractItemModelTester>(list_->cowRows());
        filteredTester_ = std::make_unique<QAbstractItemModelTester>(list_->filteredList());
    }

    // Opens a list and waits for its first page.
    void open(ListSelect::Value list) {
        list_->getList(list);
        QTRY_VERIFY(!list_->isLoading());
    }

private slots:
    void initTestCase() {
        QVERIFY(service_.start());
        ServiceCalls calls(service_);
        farm_ = std::make_unique<FarmFixture>(calls, service_.dataDir(), kFarm);
        ServiceDb& db = farm_->db();
        db.exec(QStringLiteral(
            "INSERT INTO herds (farm_id, name, color, created_at) VALUES (4, 'Düveler', 18, '2025-01-01')"));
        group_ = db.scalar(QStringLiteral("SELECT max(id) FROM herds")).toLongLong();
        for (int i = 1; i <= kPregnant; ++i) {
            const qint64 heifer =
                farm_->animal(QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')), 0, 500,
                              i % 3 == 0 && i / 3 <= kGrouped ? QVariant(group_) : QVariant());
            farm_->event(heifer, "TY", 20, 0, QStringLiteral("Aras, TRS1"));
        }
        for (int i = 1; i <= kDry; ++i) {
            const qint64 cow = farm_->animal(QStringLiteral("K%1").arg(i), 0, 1500);
            farm_->event(cow, "DY", 300);
            farm_->event(cow, "KA", 20);
        }
        db.exec(QStringLiteral("UPDATE animals SET name = 'Işık' WHERE farm_id = 4 AND kupe = 'K1'"));
        db.exec(QStringLiteral("UPDATE animals SET name = 'İnci' WHERE farm_id = 4 AND kupe = 'K2'"));
        farm_->rederive();
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        signIn();
    }
    void cleanup() {
        rowsTester_.reset();
        filteredTester_.reset();
        Registry::instance().clear();
        storage_.reset();
    }

    void dashboardCountsTheFixture() {
        QCOMPARE(vm_->conditionCounts().gebe, kPregnant);
        QCOMPARE(vm_->conditionCounts().kuru, kDry);
        QCOMPARE(vm_->classCounts().total, kPregnant + kDry);
    }

    // 130 pregnant animals: pages 2 and 3 follow the last row, a 4th is never asked for.
    void pagesUpToTheCount() {
        open(ListSelect::gebe);
        QCOMPARE(list_->cattleList().size(), 60);
        QCOMPARE(list_->page(), 1);
        QCoro::waitFor(list_->getNextPage());
        QCOMPARE(list_->cattleList().size(), 120);
        QCoro::waitFor(list_->getNextPage());
        QCOMPARE(list_->cattleList().size(), kPregnant);
        QCOMPARE(list_->page(), 3);
        QCoro::waitFor(list_->getNextPage());
        QCOMPARE(list_->page(), 3);
        QSet<qint64> ids;
        for (const ListCow& row : list_->cattleList()) {
            QCOMPARE(row.gebe, 1);
            ids.insert(row.id);
        }
        QCOMPARE(ids.size(), kPregnant);
        QCOMPARE(list_->cowRows()->rowCount(), kPregnant);
        // The groups of the loaded rows.
        QCOMPARE(list_->herdSet().size(), 1);
        QCOMPARE(list_->herdSet().first().count, kGrouped);
        // The texts that rows repeat, across pages, are held once.
        QHash<QString, const QChar*> held;
        const auto heldOnce = [&](const QString& text) {
            if (text.isEmpty())
                return true;
            return held.insert(text, held.value(text, text.constData())).value() == text.constData();
        };
        for (const ListCow& row : list_->cowRows()->rows()) {
            QVERIFY(heldOnce(row.birth));
            QVERIFY(!row.herd || heldOnce(row.herd->name));
            QVERIFY(row.durum && heldOnce(row.durum->keyText()));
            for (const QString& value : row.durum->valsOrEmpty())
                QVERIFY(heldOnce(value));
        }
        QVERIFY(held.contains(QStringLiteral("Düveler")));

        // Reopening the loaded selection keeps everything.
        list_->updateSearch(QStringLiteral("G12"));
        list_->getList(ListSelect::gebe);
        QVERIFY(!list_->isLoading());
        QCOMPARE(list_->cattleList().size(), kPregnant);
        QCOMPARE(list_->searchText(), QStringLiteral("G12"));
        // Another selection starts again, without the search.
        open(ListSelect::kuru);
        QCOMPARE(tags(list_->cattleList()), QStringList({"K1", "K2", "K3", "K4", "K5"}));
        QCOMPARE(list_->searchText(), QString());
    }

    // A group on a partial list asks the service for the group: all 40 members, not those of page 1 only.
    void groupOnPartialList() {
        open(ListSelect::all);
        QCOMPARE(list_->cattleList().size(), 60);
        const HerdItem group = list_->herdSet().first();
        QCOMPARE(group.id, group_);
        list_->changeHerd(group);
        QVERIFY(list_->isLoading());
        QTRY_VERIFY(!list_->isLoading());
        QCOMPARE(list_->filteredRows().size(), kGrouped);
        QCOMPARE(list_->selectedHerd()->id, group_);
        QCoro::waitFor(list_->getNextPage());
        QCOMPARE(list_->cattleList().size(), kGrouped);

        // "All" asks for the whole selection again.
        list_->chooseHerd(HerdItem::all());
        QTRY_VERIFY(!list_->isLoading());
        QVERIFY(!list_->hasSelectedHerd());
        QCOMPARE(list_->cattleList().size(), 60);
    }

    // A partial list is asked for again in the new order; a complete one is sorted here, stably.
    void sortPartialAndComplete() {
        open(ListSelect::all);
        QCOMPARE(list_->cattleList().first().kupe, QStringLiteral("G001"));
        QCoro::waitFor(list_->changeSort(CowOrder::kupeDown));
        QTRY_VERIFY(!list_->isLoading());
        QCOMPARE(tags(list_->cattleList()).mid(0, 3), QStringList({"K5", "K4", "K3"}));
        QCOMPARE(AppStorage::readString(CowListController::kSortOrderKey),
                 std::optional<QString>("kupeDown"));

        open(ListSelect::kuru);
        QCOMPARE(tags(list_->cattleList()), QStringList({"K5", "K4", "K3", "K2", "K1"}));
        QCoro::waitFor(list_->changeSort(CowOrder::isim));
        QVERIFY(!list_->isLoading());
        // By name in the Turkish alphabet: "Işık" < "İnci" < "K3 adı" < "K4 adı" < "K5 adı"; the service's
        // order stays in the loaded list.
        QCOMPARE(tags(list_->cowRows()->rows()), QStringList({"K1", "K2", "K3", "K4", "K5"}));
        QCOMPARE(tags(list_->cattleList()), QStringList({"K5", "K4", "K3", "K2", "K1"}));
        // Asked for again in that order, the service pages the rows as the app sorted them, both ways.
        for (const CowOrder::Value order : {CowOrder::isimDown, CowOrder::isim}) {
            QCoro::waitFor(list_->changeSort(order));
            const QStringList sorted = tags(list_->cowRows()->rows());
            open(ListSelect::gebe);
            open(ListSelect::kuru);
            QCOMPARE(tags(list_->cattleList()), sorted);
        }
        QCoro::waitFor(list_->changeSort(CowOrder::kayitDown));
        QCOMPARE(list_->cowRows()->rows().first().kupe, QStringLiteral("K5"));
    }

    void searchAndHighlight() {
        open(ListSelect::kuru);
        const ListCow first = list_->cattleList().at(1); // İnci
        QSignalSpy detail(list_, &CowListController::detailCowChanged);
        list_->setSelectCow(first);
        QCOMPARE(detail.size(), 1);
        list_->setSelectCow(first);
        QCOMPARE(detail.size(), 1);
        QCOMPARE(list_->selectedCowId(), first.id);

        list_->updateSearch(QStringLiteral("ışık")); // the Turkish lower case of "Işık"
        QCOMPARE(tags(list_->filteredRows()), QStringList({"K1"}));
        QCOMPARE(list_->filteredList()->rowCount(), 1);
        // The highlighted row is hidden: the highlight goes, the detail pane keeps its animal.
        QCOMPARE(list_->selectedCowId(), -1);
        QCOMPARE(detail.size(), 1);
        list_->updateSearch(QString());
        QCOMPARE(list_->filteredList()->rowCount(), kDry);
    }

    // The dashboard reloads 1.2 s after a removal, so its counts follow the list.
    void removalReloadsTheDashboard() {
        open(ListSelect::kuru);
        const ListCow gone = list_->cattleList().first();
        farm_->db().exec(QStringLiteral("UPDATE animals SET status = 'disposed', dis_date = ? WHERE id = ?"),
                         {farm_->day(0), gone.id});
        QSignalSpy counts(vm_, &CattleVM::conditionCountsChanged);
        TimerWatch appTimers(QCoreApplication::instance());
        list_->setSelectCow(gone);
        list_->removeCowFromList(gone);
        QCOMPARE(list_->cattleList().size(), kDry - 1);
        QCOMPARE(list_->cowRows()->rowCount(), kDry - 1);
        QCOMPARE(list_->selectedCowId(), -1);
        QCOMPARE(appTimers.intervals(QStringLiteral("dashboardReloadTimer")),
                 QList<int>{CowListController::kDashboardReloadMs});
        QCOMPARE(counts.size(), 0);
        QVERIFY(appTimers.waitFired(QStringLiteral("dashboardReloadTimer")));
        QTRY_COMPARE(vm_->conditionCounts().kuru, kDry - 1);
        farm_->db().exec(QStringLiteral("UPDATE animals SET status = 'live', dis_date = NULL WHERE id = ?"),
                         {gone.id});
        // Reopening asks again and finds it back.
        list_->resetListCtrl();
        open(ListSelect::kuru);
        QCOMPARE(list_->cattleList().size(), kDry);
    }

    // The stored order comes back 100 ms after start; a text that names no order gives kayit.
    void storedOrderIsRestored_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<CowOrder::Value>("order");
        QTest::newRow("isimDown") << "isimDown" << CowOrder::isimDown;
        QTest::newRow("server key") << "isim_desc" << CowOrder::kayit;
    }
    void storedOrderIsRestored() {
        QFETCH(QString, stored);
        QFETCH(CowOrder::Value, order);
        QCoro::waitFor(AppStorage::write(CowListController::kSortOrderKey, stored));
        rowsTester_.reset();
        filteredTester_.reset();
        InitialBinding::resetFarmControllers();
        list_ = Registry::instance().find<CowListController>();
        QCOMPARE(list_->cowOrder(), CowOrder::kayit);
        QTRY_COMPARE_WITH_TIMEOUT(list_->cowOrder(), order, 1000);
    }
};

QTEST_GUILESS_MAIN(TstCowListService)
#include "tst_cowlist_service.moc"
