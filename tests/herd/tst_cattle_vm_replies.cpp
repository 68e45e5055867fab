// The dashboard model against scripted replies: what it shows for each kind of summary reply, its single
// retry, the timing of the partial refreshes, and that nothing of a previous farm or an older load wins.
#include "app_controller.h"
#include "calls_answered.h"
#include "cattle_vm.h"
#include "cowlist_controller.h"
#include "fin_controller.h"
#include "golden_file.h"
#include "initial_binding.h"
#include "milk_controller.h"
#include "registry.h"
#include "scripted_server.h"
#include "storage_fixture.h"
#include "timer_watch.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// The data is spliced in as raw JSON and must already be a complete value: envelope("{}") gives
// {"error":"","data":{}}.
QByteArray envelope(const QByteArray& data) {
    return R"({"error":"","data":)" + data + "}";
}

// One count fills both inek and total, while allcows is set apart from it, so summaryOf(0, 12) is
// a farm of 12 animals with no class counted.
QByteArray summaryOf(int inek, qint64 allcows) {
    return envelope(R"({"numbers":{"inek":)" + QByteArray::number(inek) + R"(,"total":)" +
                    QByteArray::number(inek) +
                    R"(},"herd":[{"id":4,"name":"A","color":1,"count":2}],"allcows":)" +
                    QByteArray::number(allcows) + "}");
}

// The tests expect the share id, when set, to be the farm asked for: account(5) loads sid 5,
// account(5, 9) loads sid 9, and account(0, 0) has no farm.
VelbrookUser account(qint64 id, qint64 shareId = 0) {
    VelbrookUser user;
    user.id = id;
    user.shareId = shareId;
    user.email = QStringLiteral("ayse@example.com");
    return user;
}

// A body that is not a JSON object reads as an empty one, so a missing sid becomes 0 and fails the
// comparison instead of crashing.
QJsonObject body(const ScriptedServer::Request& request) {
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

class TstCattleVmReplies : public QObject {
    Q_OBJECT

    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ScriptedServer> server_;
    // Borrowed from the registry, as is app_: both are looked up anew in init() and must not be
    // used once the registry is cleared.
    CattleVM* vm_ = nullptr;
    AppController* app_ = nullptr;

private slots:
    // The server comes up first because the bindings take its address, and the registry is cleared
    // before binding so that no controller of an earlier test is found.
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        server_ = std::make_unique<ScriptedServer>();
        QVERIFY(server_->isListening());
        Registry::instance().clear();
        InitialBinding::dependencies(server_->baseUrl());
        vm_ = Registry::instance().find<CattleVM>();
        app_ = Registry::instance().find<AppController>();
        QVERIFY(vm_ && app_);
        app_->setUser(account(5));
    }
    // Controllers go before the server and the storage they were set up with, so nothing still
    // alive in the registry outlasts what it talks to.
    void cleanup() {
        Registry::instance().clear();
        server_.reset();
        storage_.reset();
    }

    // The columns after the reply are the figures expected once it has been handled.
    void summaryReplies_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("inek");
        QTest::addColumn<int>("herds");
        QTest::addColumn<qint64>("allcows");
        QTest::addColumn<int>("sagmal");

        // Every row starts from a loaded farm: 3 cows, one herd group, 3 animals, 2 milking.
        QTest::newRow("empty object") << envelope("{}") << 0 << 0 << qint64(0) << 0;
        // A part missing from a readable reply becomes zero instead of keeping its old value: inek
        // falls from 3 to 0 here, and sagmal from 2 to 0.
        QTest::newRow("no numbers") << envelope(R"({"herd":[{"id":1,"color":0,"count":0}],"allcows":4})") << 0
                                    << 1 << qint64(4) << 0;
        QTest::newRow("no herd") << envelope(R"({"numbers":{"inek":7,"total":7},"allcows":7})") << 7 << 0
                                 << qint64(7) << 0;
        QTest::newRow("realistic") << envelope(goldenFile(QStringLiteral("records/summary_reply.json"))) << 48
                                   << 3 << qint64(121) << 41;
        // Unreadable or refused replies leave what was shown.
        QTest::newRow("an integer sent as 12.0")
            << envelope(R"({"allcows":12.0})") << 3 << 1 << qint64(3) << 2;
        // Refused by the error text inside the envelope, although the HTTP status is 200.
        QTest::newRow("refused") << QByteArray(R"({"error":"svcerr_session","data":null})") << 3 << 1
                                 << qint64(3) << 2;
        QTest::newRow("status 500") << QByteArray("oops") << 3 << 1 << qint64(3) << 2;
    }
    void summaryReplies() {
        QFETCH(QByteArray, reply);
        QFETCH(int, inek);
        QFETCH(int, herds);
        QFETCH(qint64, allcows);
        QFETCH(int, sagmal);

        // These starting figures are all non-zero, so a reply that was ignored can be told from
        // one that cleared the page.
        server_->respond(200, envelope(R"({"numbers":{"inek":3,"total":3},"durums":{"sagmal":2},)"
                                       R"("herd":[{"id":4,"name":"A","color":1,"count":2}],"allcows":3})"));
        QCoro::waitFor(vm_->reInit());
        QCOMPARE(vm_->classCounts().inek, 3);
        QCOMPARE(vm_->loadedSid(), 5);

        // The status hangs on the row's tag: renaming the "status 500" row would send its body
        // with status 200.
        server_->respond(QTest::currentDataTag() == QByteArrayLiteral("status 500") ? 500 : 200, reply);
        QCoro::waitFor(vm_->getCattleSummary());
        QCOMPARE(vm_->classCounts().inek, inek);
        QCOMPARE(vm_->herds().size(), herds);
        QCOMPARE(vm_->allCowCount(), allcows);
        QCOMPARE(vm_->conditionCounts().sagmal, sagmal);
        QVERIFY(!vm_->isLoading()); // in every outcome
        // The first load and the reload make two; a failed reload is not repeated here.
        QCOMPARE(server_->requests().size(), 2);
        QCOMPARE(body(server_->requests().last())["sid"].toInteger(), 5);
    }

    void noFarmNoRequest() {
        CowListController* list = Registry::instance().find<CowListController>();
        server_->respond(200, summaryOf(3, 3));
        QCoro::waitFor(vm_->reInit());
        QCOMPARE(vm_->classCounts().inek, 3);
        // Looked up again because a farm's load replaces this controller, which leaves the earlier
        // pointer stale. The final check needs the one that exists after the load.
        list = Registry::instance().find<CowListController>();

        app_->setUser(account(0, 0));
        QCoro::waitFor(vm_->reInit());
        QCOMPARE(vm_->classCounts().inek, 0);
        QCOMPARE(vm_->herds().size(), 0);
        QCOMPARE(vm_->loadedSid(), 0);
        // Still the single request of the first load: without a farm the figures are cleared
        // locally.
        QCOMPARE(server_->requests().size(), 1);
        QCOMPARE(Registry::instance().find<CowListController>(), list);
    }

    // The other farm controllers are reset when the load starts, not when it ends.
    void otherControllersResetAtOnce() {
        // Watched by guarded pointers: a new controller may well be made at the address of the old one.
        QPointer<CowListController> list = Registry::instance().find<CowListController>();
        // Counted before the finance controller exists, so its category request is before + 1 and
        // the summary is before + 2. Waiting for the first keeps it from taking the reply meant
        // for the summary.
        const int before = int(server_->requests().size());
        QPointer<FinController> fin = Registry::instance().find<FinController>();
        // The finance controller asks for its category names as it is made.
        QVERIFY(server_->waitForRequests(before + 1));
        QPointer<MilkController> milk = Registry::instance().find<MilkController>();
        QVERIFY(list && fin && milk);
        // The 800 ms delay leaves time to look at the controllers while the load is still under
        // way.
        server_->respondLater(800, 200, summaryOf(3, 3));
        auto load = vm_->reInit();
        QVERIFY(server_->waitForRequests(before + 2));
        QVERIFY(vm_->isLoading());
        // Must come before the lookups below, which make new controllers; the guarded pointers
        // turn null when the old ones are destroyed.
        QVERIFY(!list && !fin && !milk);
        QVERIFY(Registry::instance().find<CowListController>());
        QVERIFY(Registry::instance().find<FinController>());
        QVERIFY(Registry::instance().find<MilkController>());
        QCoro::waitFor(std::move(load));
        QCOMPARE(vm_->classCounts().inek, 3);
    }

    void oneRetryAfterAFirstLoadWithoutClasses() {
        // Zero inek among 12 animals is what sets off the retry. A fallback rather than a single
        // reply lets the retry get the same answer.
        server_->setFallback(ScriptedServer::Reply::respond(200, summaryOf(0, 12)));
        // Set up before the load, so that the timer the load starts is seen.
        TimerWatch timers(vm_);
        QCoro::waitFor(vm_->reInit());
        QCOMPARE(timers.intervals(QStringLiteral("firstLoadRetryTimer")),
                 QList<int>{CattleVM::kFirstLoadRetryMs});
        QVERIFY(timers.waitFired(QStringLiteral("firstLoadRetryTimer")));
        // The retry's answer, still without classes, starts no second one.
        QVERIFY(waitCallsAnswered());
        QCOMPARE(timers.armed(), QStringList());
        QCOMPARE(timers.intervals(QStringLiteral("firstLoadRetryTimer")).size(), 1);
        QCOMPARE(server_->requests().size(), 2);
    }

    void refreshesAreNotDebounced() {
        server_->respond(200, summaryOf(3, 3));
        QCoro::waitFor(vm_->reInit());
        server_->setFallback(ScriptedServer::Reply::respond(200, envelope(R"({"gelir":10})")));

        // Three refreshes at once, none merged into another: each waits the delay on its own timer.
        TimerWatch timers(vm_);
        for (int i = 0; i < 3; ++i)
            vm_->refreshFinSum();
        QCOMPARE(timers.intervals(QStringLiteral("finRefreshTimer")),
                 QList<int>(3, CattleVM::kFinRefreshDelayMs));
        // Still the load alone: the refreshes send nothing until their timers fire. Afterwards the
        // count is 1 + 3 = 4, with the refreshes at places 1 to 3.
        QCOMPARE(server_->requests().size(), 1);
        QVERIFY(timers.waitFired(QStringLiteral("finRefreshTimer"), 3));
        QVERIFY(waitCallsAnswered());
        QCOMPARE(server_->requests().size(), 4);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(server_->requests()[i + 1].path, QByteArrayLiteral("/app1/summaryfin"));
        QTRY_COMPARE(vm_->finSummary().gelir, 10.0);
    }

    // The refresh is asked for under farm 5 and fires under farm 9. Its request must carry sid 9,
    // so the farm is read when the timer fires, not when the refresh is requested.
    void pendingRefreshNamesTheNewFarm() {
        server_->respond(200, summaryOf(3, 3));
        QCoro::waitFor(vm_->reInit());
        vm_->refreshNotifSum();
        app_->setUser(account(5, 9));
        server_->respond(200, summaryOf(1, 1));
        QCoro::waitFor(vm_->reInit());
        // Scripted after the second load has ended, so that load takes its own summary. The order
        // of requests relies on the refresh delay outlasting that load.
        server_->respond(200, envelope(R"({"day":2,"week":5})"));
        QVERIFY(server_->waitForRequests(3, 3000));
        QCOMPARE(server_->requests()[2].path, QByteArrayLiteral("/app1/summarynotif"));
        QCOMPARE(body(server_->requests()[2])["sid"].toInteger(), 9);
        QTRY_COMPARE(vm_->notifCounts().week, 5);
    }

    // The old farm's summary arrives after the new farm's: the new farm's figures stay.
    void oldFarmNeverShows() {
        server_->respondLater(700, 200, summaryOf(30, 30));
        auto first = vm_->reInit();
        // The old farm's request must have arrived before the next reply is scripted, or the two
        // loads could swap answers.
        QVERIFY(server_->waitForRequests(1));
        app_->setUser(account(6));
        server_->respond(200, summaryOf(2, 2));
        QCoro::waitFor(vm_->reInit());
        QCOMPARE(vm_->classCounts().inek, 2);
        // Waits out the delayed answer of 30, since checking earlier would pass even if that
        // answer were applied later.
        QCoro::waitFor(std::move(first));
        QVERIFY(server_->waitForTaken());
        QCOMPARE(vm_->classCounts().inek, 2);
        QCOMPARE(vm_->loadedSid(), 6);
        QVERIFY(!vm_->isLoading());
    }

    // The same for an older load of the same farm, and a reset during a load.
    void olderLoadNeverWins() {
        // The figures 1, 10 and 20 differ so that the final count tells which load won.
        server_->respond(200, summaryOf(1, 1));
        QCoro::waitFor(vm_->reInit());
        server_->respondLater(600, 200, summaryOf(10, 10));
        auto older = vm_->getCattleSummary();
        QVERIFY(server_->waitForRequests(2));
        server_->respond(200, summaryOf(20, 20));
        QCoro::waitFor(vm_->getCattleSummary());
        QCoro::waitFor(std::move(older));
        QCOMPARE(vm_->classCounts().inek, 20);

        server_->respondLater(400, 200, summaryOf(40, 40));
        auto cut = vm_->getCattleSummary();
        // The fourth request after the first load, the older one and the newer one; the reset must
        // fall while this one is unanswered.
        QVERIFY(server_->waitForRequests(4));
        vm_->reset();
        QCoro::waitFor(std::move(cut));
        // Zero means the reset cleared the 20 and the late 40 was dropped.
        QCOMPARE(vm_->classCounts().inek, 0);
        QVERIFY(!vm_->isLoading());
    }

    void milkingCowsCachedUntilAReload() {
        server_->respond(200, summaryOf(3, 3));
        QCoro::waitFor(vm_->reInit());
        server_->respond(200, envelope(R"([{"hid":1,"kupe":"TR1","name":"Sarıkız"}])"));
        QCOMPARE(QCoro::waitFor(vm_->getDairySagmalList()).size(), 1);
        QCOMPARE(QCoro::waitFor(vm_->getDairySagmalList()).size(), 1);
        // One summary and one list: the second call was answered from the cache.
        QCOMPARE(server_->requests().size(), 2);

        // Any applied reload drops the cache, whatever its milking count.
        server_->respond(200, summaryOf(3, 3));
        QCoro::waitFor(vm_->getCattleSummary());
        // With the cache dropped the list is asked for again, and a failure gives an empty list.
        // That empty list is not cached, as the next call reaches the server and gets two cows.
        server_->respond(500, "");
        QCOMPARE(QCoro::waitFor(vm_->getDairySagmalList()).size(), 0);
        server_->respond(
            200, envelope(R"([{"hid":1,"kupe":"TR1","name":"A"},{"hid":2,"kupe":"TR2","name":"B"}])"));
        QCOMPARE(QCoro::waitFor(vm_->getDairySagmalList()).size(), 2);
        // Summary, list, summary, failed list, list.
        QCOMPARE(server_->requests().size(), 5);
    }
};

// Runs on a core application without a GUI, so the test needs no display.
QTEST_GUILESS_MAIN(TstCattleVmReplies)
#include "tst_cattle_vm_replies.moc"
