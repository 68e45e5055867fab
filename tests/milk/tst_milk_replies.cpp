// The milk controller against replies the stand-in never gives: when loads are sent and which replies are
// kept, the writes' answers that may change the lists, the delayed per-cow reload, and the controller the
// shell builds for the next farm.
#include "app_controller.h"
#include "calls_answered.h"
#include "cattle_vm.h"
#include "clock.h"
#include "initial_binding.h"
#include "localization.h"
#include "milk_controller.h"
#include "registry.h"
#include "scripted_server.h"
#include "storage_fixture.h"
#include "timer_watch.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds the reply to a dairy load. The sums are fixed and do not follow the rows: milked is 10
// even for two rows of 10, so tests must not compare the two. Without withSum the reply has no
// "sum" field at all.
QByteArray dairyList(std::initializer_list<std::pair<int, const char*>> rows, bool withSum = true) {
    QByteArray list;
    for (const auto& [id, mdate] : rows) {
        list += QByteArray(list.isEmpty() ? "" : ",") + QByteArray(R"({"id":)") + QByteArray::number(id) +
                R"(,"milked":10.0,"mdate":")" + mdate + R"(","period":"m"})";
    }
    const QByteArray sum =
        withSum ? R"(,"sum":{"milked":10.0,"sagmal":2.0,"unused":0.0,"calves":0.0,"rsold":0.0,)"
                  R"("wsold":10.0,"rgelir":0.0,"wgelir":165.0,"perday":10.0,"percow":5.0})"
                : "";
    return ScriptedServer::envelope(R"({"list":[)" + list + "]" + sum + "}");
}

// Builds the reply to a per-cow load. The rows all belong to animal 7 and differ in id and day, so
// they make one group by cow but one group per distinct day.
QByteArray cowList(std::initializer_list<std::pair<int, const char*>> rows) {
    QByteArray list;
    for (const auto& [id, mdate] : rows) {
        list += QByteArray(list.isEmpty() ? "" : ",") + QByteArray(R"({"id":)") + QByteArray::number(id) +
                R"(,"hid":7,"kupe":"TR7","name":"","milk":12.5,"mdate":")" + mdate + R"(","period":"m"})";
    }
    return ScriptedServer::envelope(R"({"list":[)" + list + "]}");
}

// Reduces the records to their ids, which is enough to tell whose reply a list came from, since
// the tests give different replies different ids.
QList<qint64> ids(const QList<TotalMilk>& records) {
    QList<qint64> out;
    for (const TotalMilk& m : records)
        out << m.id;
    return out;
}

} // namespace

// Runs the real controller against a scripted server. A test queues the replies, triggers a load
// or write, and then checks both the requests that arrived and the lists the controller holds.
// Storage, server and controller are set up anew for each test and table row.
class TstMilkReplies : public QObject {
    Q_OBJECT

    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ScriptedServer> server_;
    // Not owned here: it is looked up in the registry by init(). After resetFarmControllers() the
    // registry hands out another controller, so a test that goes on from there must look it up
    // again.
    MilkController* ctrl_ = nullptr;

    // Counts the requests to one endpoint. The slash in front matters: without it "totalmilk1"
    // would also match "addtotalmilk1", and a write would count as a load.
    int sentTo(const char* endpoint) const {
        int count = 0;
        for (const ScriptedServer::Request& r : server_->requests())
            count += r.path.endsWith(QByteArray(QByteArray("/") + endpoint)) ? 1 : 0;
        return count;
    }
    // The page opens on the dairy view and forces its load.
    void openDairy(const QByteArray& reply) {
        // The reply is queued before the load is started, so it is there when the request comes
        // in. The wait below ends once the request has arrived, not once the reply is read; a test
        // that needs the records has to wait for them itself. It expects a count of 1, so call
        // this before any other dairy load.
        server_->respond(200, reply);
        ctrl_->reloadShown();
        QTRY_COMPARE(sentTo("totalmilk1"), 1);
    }

private slots:
    void init() {
        // The ranges in these tests follow from this time: the current month is 1 to 31 May 2025,
        // one step back is April, and the year is 2025.
        Clock::setNow(QDateTime(QDate(2025, 5, 31), QTime(10, 30)));
        storage_ = std::make_unique<StorageFixture>();
        server_ = std::make_unique<ScriptedServer>();
        QVERIFY(server_->isListening());
        // Clears what an earlier test may have left before the bindings are made. The server has
        // to be up by then, because the bindings take its address.
        Registry::instance().clear();
        InitialBinding::dependencies(server_->baseUrl());
        VelbrookUser user;
        user.id = 5;
        // The share id differs from the user's id on purpose of the check on "sid": the load must
        // send 9, not 5.
        user.shareId = 9;
        user.email = QStringLiteral("ayse@example.com");
        Registry::instance().find<AppController>()->setUser(user);
        ctrl_ = Registry::instance().find<MilkController>();
        QVERIFY(ctrl_);
    }
    void cleanup() {
        // The registry is emptied while the server and the storage still exist, so its objects do
        // not outlive what they were set up with. The fixed time goes last.
        Registry::instance().clear();
        server_.reset();
        storage_.reset();
        Clock::reset();
    }

    void loadSendsTheRangeAsDays() {
        openDairy(dairyList({{1, "2025-05-01"}}, false));
        const QJsonObject body = server_->requests().last().json();
        // QJsonObject gives its keys sorted, so the list compares exactly and a field added to or
        // dropped from the request fails here.
        QCOMPARE(body.keys(), (QStringList{"email", "end", "sid", "start", "units"}));
        QCOMPARE(body["sid"].toInteger(), 9);
        QCOMPARE(body["start"].toString(), QStringLiteral("2025-05-01"));
        QCOMPARE(body["end"].toString(), QStringLiteral("2025-05-31"));
        QCOMPARE(body["units"].toString(), QString());
        // Waits until the reply has been read. The sums of a new controller are 0 too, so checking
        // them earlier would prove nothing about the reply.
        QTRY_COMPARE(ctrl_->dairyRecords().size(), 1);
        // No sums in the reply: all of them 0.
        QCOMPARE(ctrl_->dairySum(), TotalPeridSum{});
    }

    // Both views loaded: switching sends nothing. A failed load is not retried by a switch, but by a step.
    void switchesAndRetries() {
        openDairy(dairyList({{1, "2025-05-01"}}));
        // The first per-cow load gets a server error, so the switches below meet one view that
        // loaded and one that failed.
        server_->respond(500, "{}");
        ctrl_->setMilkPage(int(MilkController::MilkPage::cow));
        QTRY_COMPARE(sentTo("bireymilk1"), 1);
        // The flag is set although the answer to this load is an error, so it does not mean that
        // records have arrived.
        QVERIFY(ctrl_->cowLoaded());
        ctrl_->setMilkPage(int(MilkController::MilkPage::dairy));
        ctrl_->setMilkPage(int(MilkController::MilkPage::cow));
        ctrl_->setMilkPage(int(MilkController::MilkPage::dairy));
        // Lets outstanding calls finish first, so that a request sent by one of the switches would
        // be counted. The two expected are the dairy load and the failed per-cow load.
        QVERIFY(waitCallsAnswered());
        QCOMPARE(server_->requests().size(), 2);
        server_->respond(200, cowList({{4, "2025-04-02"}}));
        // A positive step goes back in time: from May to April, as the start day below shows.
        ctrl_->changeCowMilkDates(1);
        QTRY_COMPARE(sentTo("bireymilk1"), 2);
        QTRY_COMPARE(ctrl_->cowRecords().size(), 1);
        QCOMPARE(server_->requests().last().json()["start"].toString(), QStringLiteral("2025-04-01"));
        // The dates period steps to the same range.
        server_->respond(200, cowList({}));
        ctrl_->changeCowMilkPeriod(int(TimePeriod::dates));
        // The period change and the step bring the count from 2 to 4. The last request starts on 1
        // May, neither on April, where the month period stood, nor on a range further back.
        ctrl_->changeCowMilkDates(1);
        QTRY_COMPARE(sentTo("bireymilk1"), 4);
        QCOMPARE(server_->requests().last().json()["start"].toString(), QStringLiteral("2025-05-01"));
    }

    // The previous month's answer arrives after the current one's: it is dropped.
    void lateReplyIsDropped() {
        openDairy(dairyList({{1, "2025-05-01"}}));
        QTRY_COMPARE(ctrl_->dairyRecords().size(), 1);
        // The replies are queued in the order of the requests: the held-back one with id 8 is for
        // April, the prompt one with id 9 for May.
        server_->respondLater(400, 200, dairyList({{8, "2025-04-10"}}));
        server_->respond(200, dairyList({{9, "2025-05-02"}}));
        ctrl_->changeDairyMilkDates(1);
        // April's request must have reached the server before the next step. Otherwise May's
        // request could take the delayed reply and the test would check the wrong case.
        QTRY_COMPARE(sentTo("totalmilk1"), 2);
        ctrl_->changeDairyMilkDates(-1);
        QTRY_COMPARE(ids(ctrl_->dairyRecords()), QList<qint64>{9});
        // The previous month's late answer has been read by the client.
        QVERIFY(server_->waitForTaken());
        // The same check as before the wait, now with both replies in. A controller that took
        // whatever came last would show id 8.
        QCOMPARE(ids(ctrl_->dairyRecords()), QList<qint64>{9});
        // The day map must follow the kept reply as well: one group, with nothing from April
        // added.
        QCOMPARE(ctrl_->dairyByDay().size(), 1);
    }

    // Only true or "success" (deletes), true (the per-cow edit) or an id above 0 (the dairy edit) change
    // the lists; any other answer keeps them and reports why.
    void writeAnswers_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("changes");
        // A refusal comes with status 200 like the other replies here, so the controller has to
        // find it in the error field and not in the status.
        const QByteArray refusal = R"({"error":"milk_noedit_right","data":null})";
        for (const char* del : {"deltotalmilk", "delcowmilk"}) {
            QTest::addRow("%s true", del) << del << ScriptedServer::envelope("true") << true;
            QTest::addRow("%s success", del) << del << ScriptedServer::envelope("\"success\"") << true;
            QTest::addRow("%s false", del) << del << ScriptedServer::envelope("false") << false;
            QTest::addRow("%s refused", del) << del << refusal << false;
        }
        // For this write "success" is no confirmation, although it is one for the two deletes. The
        // accepted answers differ per endpoint and must not be merged into one check.
        QTest::newRow("editcowmilk true") << "editcowmilk" << ScriptedServer::envelope("true") << true;
        QTest::newRow("editcowmilk success")
            << "editcowmilk" << ScriptedServer::envelope("\"success\"") << false;
        QTest::newRow("editcowmilk false") << "editcowmilk" << ScriptedServer::envelope("false") << false;
        QTest::newRow("addtotalmilk1 id") << "addtotalmilk1" << ScriptedServer::envelope("1") << true;
        QTest::newRow("addtotalmilk1 0") << "addtotalmilk1" << ScriptedServer::envelope("0") << false;
        // A JSON true is not a number and so not an id above 0, even though it confirms the other
        // writes.
        QTest::newRow("addtotalmilk1 true") << "addtotalmilk1" << ScriptedServer::envelope("true") << false;
        QTest::newRow("addtotalmilk1 refused") << "addtotalmilk1" << refusal << false;
    }
    void writeAnswers() {
        QFETCH(QString, write);
        QFETCH(QByteArray, reply);
        QFETCH(bool, changes);
        // Decides which view is loaded and which lists are compared at the end. The name is the
        // endpoint's, so "addtotalmilk1" stands for the dairy edit.
        const bool dairy = write == QLatin1String("deltotalmilk") || write == QLatin1String("addtotalmilk1");
        if (dairy) {
            openDairy(dairyList({{1, "2025-05-01"}, {2, "2025-05-02"}}));
            QTRY_COMPARE(ctrl_->dairyRecords().size(), 2);
        } else {
            server_->respond(200, cowList({{1, "2025-05-01"}, {2, "2025-05-02"}}));
            ctrl_->setMilkPage(int(MilkController::MilkPage::cow));
            QTRY_COMPARE(ctrl_->cowRecords().size(), 2);
        }
        // The spy has to be connected before the write, since the signal comes while the write's
        // task is running.
        QSignalSpy failed(ctrl_, &MilkController::writeFailed);
        server_->respond(200, reply);
        bool done = false;
        if (write == QLatin1String("deltotalmilk")) {
            // waitFor runs the event loop until the task is done and gives back its result, so the
            // lists can be checked right after it.
            done = QCoro::waitFor(ctrl_->deleteDairyMilk(1));
        } else if (write == QLatin1String("delcowmilk")) {
            done = QCoro::waitFor(ctrl_->deleteCowMilk(1));
        } else if (write == QLatin1String("editcowmilk")) {
            // Moved out of the range: gone from the lists when the service confirms it.
            done =
                QCoro::waitFor(ctrl_->editCowMilk(ctrl_->cowRecords().first().copyWith("2025-06-01", 3, {})));
        } else {
            TotalMilk moved = ctrl_->dairyRecords().first();
            // 30 April is the day before the range starts. A confirmed edit therefore takes the
            // record out of the list, which makes it look like a delete in the counts below.
            moved.mdate = QStringLiteral("2025-04-30");
            done = QCoro::waitFor(ctrl_->editDairyMilk(moved));
        }
        QCOMPARE(done, changes);
        const qsizetype left = dairy ? ctrl_->dairyRecords().size() : ctrl_->cowRecords().size();
        // The month period groups by day and the two records lie on different days, so the chart
        // map has two groups and loses one with the record. This shows that the maps are rebuilt
        // along with the list.
        const qsizetype days = dairy ? ctrl_->dairyByPeriod().size() : ctrl_->cowByPeriod().size();
        QCOMPARE(left, changes ? 1 : 2);
        QCOMPARE(days, changes ? 1 : 2);
        // A write that changes nothing reports exactly once, and a confirmed one not at all.
        QCOMPARE(failed.size(), changes ? 0 : 1);
        // The wording is checked for a refusal, false and 0. For the other unaccepted answers,
        // such as "success" to the per-cow edit, the count above is the whole check.
        if (reply.contains("milk_noedit_right")) {
            QVERIFY(!failed.first().first().toString().isEmpty());
        } else if (reply == ScriptedServer::envelope("false") || reply == ScriptedServer::envelope("0")) {
            // An edit answered with a no says that the edit failed, a delete that the deletion did.
            const bool edit = !write.startsWith(QLatin1String("del"));
            QCOMPARE(failed.first().first().toString(),
                     Localization::instance().translate(edit ? QStringLiteral("Milk_editfailed")
                                                             : QStringLiteral("CowListVM_silfailed")));
        }
    }

    // The dashboard's milk and income figures follow every confirmed change of the whole dairy's records;
    // a per-cow change leaves them.
    void dairyWritesRefreshTheDashboard_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("refreshes");
        QTest::newRow("day list") << "addtotalmilklist" << true;
        QTest::newRow("dairy edit") << "addtotalmilk1" << true;
        QTest::newRow("dairy delete") << "deltotalmilk" << true;
        QTest::newRow("per-cow delete") << "delcowmilk" << false;
    }
    void dairyWritesRefreshTheDashboard() {
        QFETCH(QString, write);
        QFETCH(bool, refreshes);
        openDairy(dairyList({{1, "2025-05-01"}, {2, "2025-05-02"}}));
        QTRY_COMPARE(ctrl_->dairyRecords().size(), 2);
        QVERIFY(Registry::instance().find<CattleVM>());
        // The dashboard's own first load must be over before the count is taken. Otherwise its
        // summary request could be mistaken for a refresh, and isLoading() would be true without
        // one.
        QTRY_VERIFY(!Registry::instance().find<CattleVM>()->isLoading());
        const int before = sentTo("summary");
        // The dairy edit needs an id above 0 as its answer, the other three writes need true.
        server_->respond(200, ScriptedServer::envelope(write == QLatin1String("addtotalmilk1") ? "1" : "true"));
        bool done = false;
        if (write == QLatin1String("addtotalmilklist")) {
            const TotalMilk milk{.cows = std::nullopt,
                                 .milked = 10,
                                 .mdate = QStringLiteral("2025-05-30"),
                                 .period = std::nullopt};
            // The first part of the outcome is an optional; comparing it with true fails for false
            // and for no value alike.
            done = QCoro::waitFor(ctrl_->addDairyMilkList({milk})).first == true;
        } else if (write == QLatin1String("addtotalmilk1")) {
            // The record is sent back unchanged. The refresh depends on the confirmation, not on
            // whether a figure differs.
            done = QCoro::waitFor(ctrl_->editDairyMilk(ctrl_->dairyRecords().first()));
        } else if (write == QLatin1String("deltotalmilk")) {
            done = QCoro::waitFor(ctrl_->deleteDairyMilk(1));
        } else {
            // The per-cow list has not been loaded in this test; the delete still counts as done
            // when the service confirms it.
            done = QCoro::waitFor(ctrl_->deleteCowMilk(1));
        }
        QVERIFY(done);
        // A refresh starts before the write's task ends: the dashboard is loading then, or never.
        QCOMPARE(Registry::instance().find<CattleVM>()->isLoading(), refreshes);
        // A refresh needs the wait because its request reaches the server after the write has
        // ended. In the other case isLoading() was just seen to be false, so the count can be
        // compared at once.
        if (refreshes)
            QTRY_COMPARE(sentTo("summary"), before + 1);
        else
            QCOMPARE(sentTo("summary"), before);
    }

    // An answer can give a result, a message, both or neither. False comes without a message, a
    // refusal gives false with one, and an answer of the wrong type gives neither and leaves the
    // range as it is.
    void dayListOutcomes_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("done"); // -1 none
        QTest::addColumn<bool>("message");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("true") << ScriptedServer::envelope("true") << 1 << false << true;
        QTest::newRow("false") << ScriptedServer::envelope("false") << 0 << false << true;
        // The service holds a record of that milking: the range reloads so that the list shows it.
        QTest::newRow("refused") << QByteArray(R"({"error":"svcerr_duplicate","data":null})") << 0 << true
                                 << true;
        QTest::newRow("not a boolean") << ScriptedServer::envelope("7") << -1 << false << false;
    }
    void dayListOutcomes() {
        QFETCH(QByteArray, reply);
        QFETCH(int, done);
        QFETCH(bool, message);
        QFETCH(bool, reloads);
        // The list starts empty, so a record with id 3 can come from nowhere but the reload.
        openDairy(dairyList({}));
        // The first reply is for the write and the second for the reload after it. When no reload
        // follows, the second stays unused.
        server_->respond(200, reply);
        server_->respond(200, dairyList({{3, "2025-05-30"}}));
        // Made whole: GCC 12 with the sanitizers takes an assignment into the empty date for a read of it.
        const TotalMilk milk{.cows = std::nullopt,
                             .milked = 10,
                             .mdate = QStringLiteral("2025-05-30"),
                             .period = std::nullopt};
        const MilkController::SaveOutcome outcome = QCoro::waitFor(ctrl_->addDairyMilkList({milk}));
        QCOMPARE(outcome.first.has_value(), done >= 0);
        // The value is read only when there is one, since dereferencing an empty optional is
        // undefined.
        if (done >= 0)
            QCOMPARE(*outcome.first, done == 1);
        QCOMPARE(outcome.second.has_value(), message);
        // The message has to be text for the user: the bare error code from the reply does not
        // pass.
        if (message)
            QVERIFY(!outcome.second->isEmpty() && *outcome.second != QStringLiteral("svcerr_duplicate"));
        if (reloads)
            QTRY_COMPARE(ids(ctrl_->dairyRecords()), QList<qint64>{3});
        QVERIFY(waitCallsAnswered()); // no further load
        // Two loads are the one from openDairy() and the one after the write; one means that the
        // write caused none.
        QCOMPARE(sentTo("totalmilk1"), reloads ? 2 : 1);
    }

    // A batch on the range's last day reloads 990 ms later; one on the next day does not.
    void batchReloadsLater() {
        server_->respond(200, cowList({}));
        ctrl_->setMilkPage(int(MilkController::MilkPage::cow));
        QTRY_COMPARE(sentTo("bireymilk1"), 1);
        ManyBireyMilk batch;
        // The per-cow range ends on 31 May, so this batch lies one day past it and its records
        // would not show in the list.
        batch.mdate = QStringLiteral("2025-06-01");
        // The watch is set up before the first batch, so a timer started by that batch would be
        // seen too.
        TimerWatch timers(ctrl_);
        ctrl_->addToCowMilk(batch);
        QCOMPARE(timers.ran(), QStringList());
        batch.mdate = QStringLiteral("2025-05-31");
        // The last day itself belongs to the range, so this batch does start the timer.
        ctrl_->addToCowMilk(batch);
        QCOMPARE(timers.intervals(QStringLiteral("cowReloadTimer")),
                 QList<int>{MilkController::kCowReloadDelayMs});
        QVERIFY(timers.waitFired(QStringLiteral("cowReloadTimer")));
        // Once only.
        QVERIFY(waitCallsAnswered());
        QCOMPARE(timers.armed(), QStringList());
        // One load came from opening the page and one from the timer. A timer that repeats would
        // still be armed at the check above.
        QCOMPARE(sentTo("bireymilk1"), 2);
    }

    // The controller of the next farm keeps the person's choices, with the kept period's own range, and
    // nothing of the farm's figures.
    void nextFarmTakesOverChoices() {
        openDairy(dairyList({{1, "2025-05-01"}}));
        QTRY_COMPARE(ctrl_->dairyRecords().size(), 1);
        server_->respond(200, dairyList({{1, "2025-05-01"}}));
        // The dairy view gets a period other than month while the per-cow view keeps its own, so a
        // mix-up between the two would show in the new controller.
        ctrl_->changeDairyMilkPeriod(int(TimePeriod::year));
        QTRY_COMPARE(sentTo("totalmilk1"), 2);
        ctrl_->dairyApplySorting(MilkController::DairySortColumn::retail, false);
        ctrl_->cowCowApplySorting(MilkController::CowSortColumn::kupe, true);
        ctrl_->setCowMilkType(int(MilkController::CowMilkListType::cow));
        server_->respond(200, cowList({{4, "2025-05-02"}}));
        ctrl_->setMilkPage(int(MilkController::MilkPage::cow));
        QTRY_COMPARE(ctrl_->cowRecords().size(), 1);
        // The old controller must really hold figures, or the empty lists and sums checked on the
        // next one would prove nothing.
        QTRY_COMPARE(ctrl_->dairySum().milked, 10.0);

        InitialBinding::resetFarmControllers();
        MilkController* next = Registry::instance().find<MilkController>();
        // It has to be another object: the old controller with its lists cleared would not do.
        QVERIFY(next && next != ctrl_);
        QCOMPARE(next->milkPage(), MilkController::MilkPage::cow);
        QCOMPARE(next->cowListType(), MilkController::CowMilkListType::cow);
        QCOMPARE(next->dairySortColumn(), MilkController::DairySortColumn::retail);
        QCOMPARE(next->cowSortColumn(), MilkController::CowSortColumn::kupe);
        QCOMPARE(next->dairyPeriodState().period(), TimePeriod::year);
        // The range belongs to the kept period, the whole of 2025. Taking over the period alone
        // would leave a year period with the range of a month.
        QCOMPARE(next->dairyPeriodState().start().date(), QDate(2025, 1, 1));
        QCOMPARE(next->dairyPeriodState().end().date(), QDate(2025, 12, 31));
        QCOMPARE(next->cowPeriodState().period(), TimePeriod::month);
        // The per-cow page is still the chosen one, but neither view counts as loaded, so no
        // figures of the earlier farm can pass for the new one's.
        QVERIFY(!next->dairyLoaded() && !next->cowLoaded());
        QVERIFY(next->dairyRecords().isEmpty() && next->cowByCow().isEmpty() &&
                next->dairyByPeriod().isEmpty());
        QCOMPARE(next->dairySum(), TotalPeridSum{});
    }
};

QTEST_GUILESS_MAIN(TstMilkReplies)
#include "tst_milk_replies.moc"
