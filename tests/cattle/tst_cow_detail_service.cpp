// The detail controller against the real stand-in: the sections and further loads of each kind of animal,
// what an opening shows of the animal before it, and, through a scripted server that replays the
// stand-in's own answers late, that a late reply never shows under another animal.
#include "app_controller.h"
#include "app_storage.h"
#include "calls_answered.h"
#include "cattle_vm.h"
#include "cow_detail_controller.h"
#include "open_detail.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "login_controller.h"
#include "registry.h"
#include "scripted_server.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"
#include "stored_list_row.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <optional>

namespace {

const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
constexpr qint64 kFarm = 4;

QStringList sections(std::initializer_list<const char*> extra) {
    QStringList keys = CowDetayCtrl::baseSectionKeys();
    for (const char* key : extra)
        keys << QString::fromLatin1(key);
    return keys;
}

} // namespace

class TstCowDetailService : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<FarmFixture> farm_;
    std::unique_ptr<StorageFixture> storage_;
    QByteArray token_;
    CowDetayCtrl* ctrl_ = nullptr;
    QHash<QString, qint64> ids_;

    // The list row of an animal as the service derived it.
    ListCow rowOf(const QString& kupe) {
        return storedListRow(farm_->db(), QStringLiteral("a.farm_id = ? AND a.kupe = ?"), {kFarm, kupe});
    }
    qsizetype calls(const char* endpoint) const { return service_.output().count(endpoint); }
    // Opens the animal and waits until its details and every further load answered.
    void open(const ListCow& row) { QVERIFY(openAndSettle(*ctrl_, service_, row)); }
    ServiceCalls::Json details(qint64 hid) {
        ServiceCalls calls(service_);
        return calls.call(QStringLiteral("cowdetails"), {{"sid", kFarm}, {"hid", hid}}, token_);
    }

private slots:
    void initTestCase() {
        service_.setCaptureOutput(true);
        QVERIFY(service_.start());
        ServiceCalls calls(service_);
        farm_ = std::make_unique<FarmFixture>(calls, service_.dataDir(), kFarm);
        const auto add = [this](const char* kupe, int gender, int bornDaysAgo) {
            ids_[QString::fromLatin1(kupe)] = farm_->animal(QString::fromLatin1(kupe), gender, bornDaysAgo);
            return ids_[QString::fromLatin1(kupe)];
        };
        const qint64 cow = add("D1", 0, 1500);
        farm_->event(cow, "DY", 100, 1);
        add("D2", 0, 500); // heifer
        QVERIFY(farm_->db().exec(QStringLiteral("UPDATE animals SET birth = '' WHERE id = ?"),
                                 {add("D3", 0, 500)}));
        const qint64 calf = add("D4", 0, 60);
        QVERIFY(farm_->db().exec(QStringLiteral("UPDATE animals SET dam = 'D1' WHERE id = ?"), {calf}));
        add("D5", 1, 500); // young bull
        const qint64 fattening = add("D6", 1, 500);
        farm_->event(fattening, "BA", 100, 300);
        farm_->event(fattening, "KO", 10, 380);
        const qint64 fatteningCow = add("D7", 0, 1500);
        farm_->event(fatteningCow, "DY", 300, 1);
        farm_->event(fatteningCow, "BA", 30, 500);
        const qint64 weighedCow = add("D8", 0, 1500);
        farm_->event(weighedCow, "DY", 200, 1);
        farm_->event(weighedCow, "KO", 30, 610);
        farm_->photo(cow, QStringLiteral("d1.jpg"), 3, 1);
        const qint64 pregnant = add("D9", 0, 1500);
        farm_->event(pregnant, "DY", 100, 1);
        farm_->event(pregnant, "TY", 30, 1);
        farm_->rederive();
        token_ = calls.token(kEmail, kPass);
        QVERIFY(!token_.isEmpty());
        // The derived rows the list rows are read from.
        QCOMPARE(ServiceCalls::error(details(cow)), QString());
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(kEmail, kPass));
        QVERIFY(Registry::instance().find<AppController>()->isSignedIn());
        QTRY_VERIFY(!Registry::instance().find<CattleVM>()->isLoading());
        ctrl_ = Registry::instance().find<CowDetayCtrl>();
        QVERIFY(ctrl_);
    }
    void cleanup() {
        Registry::instance().clear();
        ctrl_ = nullptr;
        storage_.reset();
    }

    void sectionsByAnimal_data() {
        QTest::addColumn<QString>("kupe");
        QTest::addColumn<int>("snf");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("cow") << "D1" << 5 << sections({"calves", "milk"});
        QTest::newRow("heifer") << "D2" << 4 << sections({"calves", "milk"});
        QTest::newRow("heifer without birth date") << "D3" << 4 << sections({});
        QTest::newRow("calf") << "D4" << 1 << sections({"kilo"});
        QTest::newRow("young bull") << "D5" << 3 << sections({"kilo"});
        QTest::newRow("bull in fattening") << "D6" << 3 << sections({"kilo"});
        QTest::newRow("cow in fattening") << "D7" << 5 << sections({"kilo", "calves", "milk"});
        QTest::newRow("cow weighed lately") << "D8" << 5 << sections({"calves", "milk", "kilo"});
    }
    void sectionsByAnimal() {
        QFETCH(QString, kupe);
        QFETCH(int, snf);
        QFETCH(QStringList, keys);
        // Whatever was shown before: a cow in fattening, with every section.
        open(rowOf(QStringLiteral("D7")));
        const qsizetype calvesBefore = calls("cowcalves");
        const qsizetype lactationsBefore = calls("cowsagmaldnm");

        const ListCow row = rowOf(kupe);
        QCOMPARE(row.snf, snf);
        ctrl_->setListCow(row);
        // Sections added while the animal loads add their own cards: the cards built stay.
        QSignalSpy resets(ctrl_->sections(), &QAbstractItemModel::modelReset);
        QSignalSpy inserted(ctrl_->sections(), &QAbstractItemModel::rowsInserted);
        // At once: the base sections, nothing of the animal before, the cards cleared, loading.
        QCOMPARE(ctrl_->sectionKeys(), CowDetayCtrl::baseSectionKeys());
        QCOMPARE(ctrl_->cowDetay(), CowDetay());
        QVERIFY(ctrl_->cowEvents().isEmpty());
        QVERIFY(!ctrl_->hasKiloData() && !ctrl_->hasStateData1() && !ctrl_->isBesi());
        QVERIFY(ctrl_->isLoading());
        QVERIFY(!ctrl_->detailsLoaded());
        QTRY_VERIFY(!ctrl_->isLoading());
        QVERIFY(ctrl_->detailsLoaded());
        QCOMPARE(ctrl_->sectionKeys(), keys);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(inserted.count(), keys.size() - CowDetayCtrl::baseSectionKeys().size());
        QCOMPARE(ctrl_->sections()->rowCount(), keys.size());
        QCOMPARE(ctrl_->cowDetay().kupe, kupe);

        // The calves and lactations are asked exactly where the sections show them.
        const qsizetype asked = keys.contains(QStringLiteral("calves")) ? 1 : 0;
        QTRY_COMPARE(calls("cowcalves") - calvesBefore, asked);
        QTRY_COMPARE(calls("cowsagmaldnm") - lactationsBefore, asked);
        // and no more
        QVERIFY(waitCallsAnswered());
        const QByteArray log = service_.settledOutput();
        QCOMPARE(log.count("cowcalves") - calvesBefore, asked);
        QCOMPARE(log.count("cowsagmaldnm") - lactationsBefore, asked);
    }

    void aCowAndItsCalf() {
        const ListCow cow = rowOf(QStringLiteral("D1"));
        QCOMPARE(cow.res1, 13); // milking
        QCOMPARE(cow.res2, 16); // open
        open(cow);
        QAbstractItemModelTester images(ctrl_->cowImagesModel());
        QCOMPARE(ctrl_->cowImages().size(), 1);
        GadgetListModel* model = ctrl_->cowImagesModel();
        QCOMPARE(model->data(model->index(0), model->roleNames().key("img")).toString(),
                 QStringLiteral("d1.jpg"));
        QCOMPARE(model->get(0).value<CowImage>().fav, 1);
        QCOMPARE(ctrl_->cowEvents().size(), 1);
        QCOMPARE(ctrl_->cowEvents().first().cat, EventCat::DY);
        QTRY_COMPARE(ctrl_->cowCalves().size(), 1);
        QCOMPARE(ctrl_->cowCalves().first().kp, QStringLiteral("D4"));
        QTRY_COMPARE(ctrl_->sagmalDonemList().size(), 1);
        QCOMPARE(ctrl_->sagmalDonemList().first().dim, std::optional<int>(100));
        QCOMPARE(ctrl_->damHid(), qint64(0));
        QVERIFY(ctrl_->hasStateData1() && ctrl_->hasStateData2());
        QCOMPARE(ctrl_->stateData1()->icon, QStringLiteral("assets/icons/drm_sagmal_inek.png"));
        QVERIFY(ctrl_->stateData1()->text.contains(QStringLiteral("**100**")));
        QCOMPARE(ctrl_->stateData2()->icon, QStringLiteral("assets/icons/drm_open.png"));
        QCOMPARE(ctrl_->rasyonInfo().hayId, cow.id);
        QCOMPARE(ctrl_->rasyonInfo().rasType, RasyonType::sagmal);
        QCOMPARE(ctrl_->rasyonInfo().dim, 100);

        open(rowOf(QStringLiteral("D4")));
        QTRY_COMPARE(ctrl_->damHid(), cow.id);
        QVERIFY(ctrl_->cowCalves().isEmpty());
        QVERIFY(ctrl_->cowImages().isEmpty());
        QVERIFY(ctrl_->sagmalDonemList().isEmpty());
        QVERIFY(ctrl_->hasKiloData());
    }

    // The user's dry-off days and units, as the account area stores them, reach the cards.
    void storedSettings_data() {
        QTest::addColumn<QVariant>("dryCowDays");
        QTest::addColumn<QString>("dryOffIn");
        QTest::newRow("absent") << QVariant() << "(193 ";
        QTest::newRow("45 days") << QVariant(45) << "(208 ";
    }
    void storedSettings() {
        QFETCH(QVariant, dryCowDays);
        QFETCH(QString, dryOffIn);
        if (dryCowDays.isValid())
            QCoro::waitFor(AppStorage::write(QStringLiteral("user_drycow_days"), dryCowDays));
        const ListCow cow = rowOf(QStringLiteral("D9"));
        QCOMPARE(cow.res1, 13);
        QCOMPARE(cow.gebe, 1);
        open(cow);
        QVERIFY(ctrl_->hasStateData1());
        QVERIFY2(ctrl_->stateData1()->text.contains(dryOffIn), qPrintable(ctrl_->stateData1()->text));

        open(rowOf(QStringLiteral("D6")));
        QCOMPARE(ctrl_->getWeight(), QStringLiteral("380 Kg"));
        QCoro::waitFor(AppStorage::write(QStringLiteral("user_units"), QStringLiteral("birim_imperial")));
        QCOMPARE(ctrl_->getWeight(), QStringLiteral("838 Lbs"));
    }

    // A refused "cowdetails" shows the empty record under the new row, and nothing of the animal before.
    void failedDetailsShowNothingOfTheAnimalBefore() {
        open(rowOf(QStringLiteral("D1")));
        QTRY_COMPARE(ctrl_->cowCalves().size(), 1);
        ListCow unknown = rowOf(QStringLiteral("D2"));
        unknown.id = 999999;
        unknown.snf = 5;
        open(unknown);
        QVERIFY(ctrl_->loadFailed());
        QVERIFY(!ctrl_->detailsLoaded());
        QCOMPARE(ctrl_->listCow()->id, qint64(999999));
        QCOMPARE(ctrl_->cowDetay(), CowDetay());
        QVERIFY(ctrl_->cowImages().isEmpty());
        QVERIFY(ctrl_->cowEvents().isEmpty());
        QVERIFY(ctrl_->cowCalves().isEmpty());
        QVERIFY(ctrl_->sagmalDonemList().isEmpty());
        QVERIFY(!ctrl_->hasStateData1() && !ctrl_->hasStateData2());
        QCOMPARE(ctrl_->sectionKeys(), CowDetayCtrl::baseSectionKeys());
        QCOMPARE(ctrl_->detayErrorMessage(), QString());
    }

    void emptyingThePane() {
        open(rowOf(QStringLiteral("D1")));
        ctrl_->setListCow(std::nullopt);
        QVERIFY(!ctrl_->hasCow());
        QVERIFY(!ctrl_->isLoading());
        QVERIFY(!ctrl_->detailsLoaded());
    }

    // Two errors, the second while the first's timer runs: the first timer clears the second before the
    // second's own time is up. Told by the order of timers, which fire by when they are due: one started
    // between the two errors is due after the first's and before the second's.
    void errorMessageTimers() {
        ctrl_->setDetayErrorMessage(QStringLiteral("svcerr_right"));
        QCOMPARE(ctrl_->detayErrorMessage(), QStringLiteral("svcerr_right"));
        QTimer secondsOwnTime;
        secondsOwnTime.setTimerType(Qt::PreciseTimer);
        secondsOwnTime.setSingleShot(true);
        secondsOwnTime.start(CowDetayCtrl::kErrorShownMs);
        ctrl_->setDetayErrorMessage(QStringLiteral("Network Error: 500"));
        // Due after every timer of the controller.
        QTimer afterAll;
        afterAll.setTimerType(Qt::PreciseTimer);
        afterAll.setSingleShot(true);
        afterAll.start(CowDetayCtrl::kErrorShownMs);
        QCOMPARE(ctrl_->detayErrorMessage(), QStringLiteral("Network Error: 500"));
        std::optional<bool> clearedInTime;
        connect(ctrl_, &CowDetayCtrl::detayErrorMessageChanged, &secondsOwnTime, [&] {
            if (!clearedInTime && ctrl_->detayErrorMessage().isEmpty())
                clearedInTime = secondsOwnTime.isActive();
        });
        QTRY_VERIFY_WITH_TIMEOUT(clearedInTime.has_value(), 10000);
        QVERIFY(*clearedInTime);
        // The second timer finds nothing left to clear and the controller may already be gone.
        Registry::instance().clear();
        ctrl_ = nullptr;
        QSignalSpy passed(&afterAll, &QTimer::timeout);
        QVERIFY(afterAll.isActive() ? passed.wait(10000) : true);
    }

    // The stand-in's answers for A and B, replayed with A's late: only B is ever shown.
    void lateRepliesAreDropped_data() {
        QTest::addColumn<bool>("lateDetails"); // else A's details come at once and its further loads late
        QTest::newRow("A's details late") << true;
        QTest::newRow("A's calves, lactations and dam late") << false;
    }
    void lateRepliesAreDropped() {
        QFETCH(bool, lateDetails);
        const ListCow a = rowOf(QStringLiteral("D1"));
        const ListCow b = rowOf(QStringLiteral("D4"));
        const QByteArray aDetails = QByteArray::fromStdString(details(a.id).dump());
        const QByteArray bDetails = QByteArray::fromStdString(details(b.id).dump());
        // One list that reads both as calves and as lactation periods, so that either late reply would show.
        const QByteArray lateList =
            R"({"error":"","data":[{"hid":1,"kp":"LATE","ism":"","snf":1,"dtrh":"","bastrh":"2026-01-01",)"
            R"("sontrh":"2026-02-01","sutmik":1.0,"avg":1.0,"dim":31}]})";

        ScriptedServer server;
        Registry::instance().clear();
        InitialBinding::dependencies(server.baseUrl());
        VelbrookUser user;
        user.id = kFarm;
        user.email = kEmail;
        Registry::instance().find<AppController>()->setUser(user);
        ctrl_ = Registry::instance().find<CowDetayCtrl>();
        ScriptedServer::Reply noDam =
            ScriptedServer::Reply::respond(200, R"({"error":"","data":{"hid":7,"discow":null}})");
        server.setFallback(noDam);

        int aRequests = 1;
        if (lateDetails) {
            server.respondLater(800, 200, aDetails);
        } else {
            server.respond(200, aDetails);
            for (int i = 0; i < 3; ++i)
                server.respondLater(800, 200, lateList);
            aRequests = 4;
        }
        server.respond(200, bDetails);
        ctrl_->setListCow(a);
        QVERIFY(server.waitForRequests(aRequests));
        ctrl_->setListCow(b);
        QVERIFY(server.waitForRequests(aRequests + 1));
        QTRY_VERIFY(!ctrl_->isLoading());
        // Every late reply has been read by the client.
        QVERIFY(server.waitForTaken(aRequests + 2));

        QCOMPARE(ctrl_->listCow()->id, b.id);
        QVERIFY(ctrl_->detailsLoaded());
        QCOMPARE(ctrl_->cowDetay().kupe, QStringLiteral("D4"));
        QCOMPARE(ctrl_->cowDetay().hid, b.id);
        QVERIFY(ctrl_->cowImages().isEmpty());
        QVERIFY(ctrl_->cowEvents().isEmpty());
        QVERIFY(ctrl_->cowCalves().isEmpty());
        QVERIFY(ctrl_->sagmalDonemList().isEmpty());
        QCOMPARE(ctrl_->sectionKeys(), sections({"kilo"}));
        QCOMPARE(ctrl_->rasyonInfo().hayId, b.id);
        QCOMPARE(ctrl_->damHid(), qint64(7));
        // A's late details started nothing: B's details and B's dam are the only calls after A's.
        QCOMPARE(server.requests().size(), qsizetype(aRequests + 2));
        QVERIFY(server.requests().last().path.endsWith("/detaydam"));
    }
};

QTEST_GUILESS_MAIN(TstCowDetailService)
#include "tst_cow_detail_service.moc"
