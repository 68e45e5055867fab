// The detail controller's event and reminder writes against the real stand-in: what each write changes in
// the pane and in the store when the service stores it, refuses it or gives no usable answer, the reloads
// that follow a change of the animal's latest state, and writes that race another write, a reload or
// another animal. Races go through a line to the stand-in that keeps chosen answers back.
#include "app_controller.h"
#include "app_storage.h"
#include "calls_answered.h"
#include "cattle_vm.h"
#include "cow_detail_controller.h"
#include "cowlist_controller.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "open_detail.h"
#include "registry.h"
#include "scripted_server.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"
#include "timer_watch.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

namespace {

const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
constexpr qint64 kFarm = 4;

} // namespace

class TstCowDetailWrites : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<FarmFixture> farm_;
    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ScriptedServer> line_;
    CowDetayCtrl* ctrl_ = nullptr;
    QHash<QString, qint64> ids_;

    // The app bound to the farm service at `url`, signed in, with the cattle list loaded.
    void bindTo(const QUrl& url) {
        Registry::instance().clear();
        InitialBinding::dependencies(url);
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(kEmail, kPass));
        QTRY_VERIFY(!Registry::instance().find<CattleVM>()->isLoading());
        CowListController* list = Registry::instance().find<CowListController>();
        list->openList(0);
        QTRY_VERIFY(list->cattleList().size() >= 5);
        ctrl_ = Registry::instance().find<CowDetayCtrl>();
        QVERIFY(ctrl_);
    }
    // The app signed in again through a line to the stand-in, which can keep answers back.
    void throughLine() {
        line_ = std::make_unique<ScriptedServer>();
        line_->relayTo(service_.baseUrl());
        bindTo(line_->baseUrl());
    }
    qsizetype sent(const char* endpoint) const { return line_->bodiesTo(endpoint).size(); }
    void release(const char* endpoint) {
        line_->keepAnswersTo(endpoint);
        line_->releaseHeld();
    }
    // Opens the animal through the line and waits until every answer of its loads is taken.
    void openThroughLine(const QString& kupe) {
        ctrl_->setListCow(row(kupe));
        QTRY_VERIFY(followUpsTaken(*ctrl_, *line_));
        QVERIFY(waitCallsAnswered());
        QVERIFY(ctrl_->detailsLoaded());
    }
    std::optional<CowNotif> shownNotif(qint64 id) const {
        for (const CowNotif& shown : ctrl_->cowNotifs()) {
            if (shown.id == id)
                return shown;
        }
        return std::nullopt;
    }

    // The calls of `endpoint` the stand-in's log shows; it is written in batches, so a call answered a
    // moment ago may be missing (which keeps the "not yet" checks on the safe side).
    qsizetype calls(const char* endpoint) const { return service_.output().count(endpoint); }
    qsizetype settledCalls(const char* endpoint) { return service_.settledOutput().count(endpoint); }
    ListCow row(const QString& kupe) {
        for (const ListCow& loaded : Registry::instance().find<CowListController>()->cattleList()) {
            if (loaded.kupe == kupe)
                return loaded;
        }
        return {};
    }
    void open(const QString& kupe) {
        QVERIFY(openAndSettle(*ctrl_, service_, row(kupe)));
        QVERIFY(ctrl_->detailsLoaded());
    }
    int count(const QString& sql, const QVariantList& values) {
        return farm_->db().scalar(sql, values).toInt();
    }
    int events(const QString& kupe) {
        return count(QStringLiteral("SELECT count(*) FROM events WHERE animal_id = ?"), {ids_[kupe]});
    }
    int manualNotifs(const QString& kupe) {
        return count(QStringLiteral("SELECT count(*) FROM reminders WHERE animal_id = ? AND kind = 'manual'"),
                     {ids_[kupe]});
    }
    static CowEvent event(const char* cat, int daysAgo, int deger = 0, const QString& note = {}) {
        CowEvent e;
        e.cat = EventCat::fromString(QString::fromLatin1(cat));
        e.date = QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate) + QStringLiteral(" 10:00:00");
        e.deger = deger;
        e.info = QStringLiteral("x");
        e.not_ = note;
        return e;
    }
    static CowNotif notif(const QString& title, int startsIn) {
        CowNotif n;
        n.title = title;
        n.text = QStringLiteral("text");
        n.start = n.end = QDate::currentDate().addDays(startsIn).toString(Qt::ISODate);
        return n;
    }
    bool ordered() const {
        const QList<CowEvent>& list = ctrl_->cowEvents();
        for (qsizetype i = 1; i < list.size(); ++i) {
            if (list[i - 1].date < list[i].date ||
                (list[i - 1].date == list[i].date && list[i - 1].id < list[i].id))
                return false;
        }
        return true;
    }

private slots:
    void initTestCase() {
        service_.setCaptureOutput(true);
        QVERIFY(service_.start());
        ServiceCalls calls(service_);
        farm_ = std::make_unique<FarmFixture>(calls, service_.dataDir(), kFarm);
        const auto add = [this](const char* kupe, int gender, int bornDaysAgo) {
            return ids_[QString::fromLatin1(kupe)] =
                       farm_->animal(QString::fromLatin1(kupe), gender, bornDaysAgo);
        };
        for (const char* cow : {"W1", "W2", "W3", "W4", "W6"}) {
            const qint64 id = add(cow, 0, 1500);
            farm_->event(id, "DY", 300, 0);
            farm_->event(id, "KG", 40);
        }
        add("W5", 0, 700); // a heifer, never calved
        farm_->rederive();
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        bindTo(service_.baseUrl());
    }
    void cleanup() {
        // Replies the test has let go of are deleted before the controllers they were read for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Registry::instance().clear();
        ctrl_ = nullptr;
        line_.reset();
        storage_.reset();
    }

    // Each write stored or refused: the pane and the store change together or not at all.
    void writes_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("error"); // empty: the service stores it
        QTest::newRow("add event") << "addEvent"
                                   << "";
        QTest::newRow("add event refused") << "addEvent"
                                           << "AddCowEvt_othererr";
        QTest::newRow("delete event") << "deleteEvent"
                                      << "";
        QTest::newRow("delete event refused") << "deleteEvent"
                                              << "svcerr_notfound";
        QTest::newRow("add reminder") << "addNotif"
                                      << "";
        QTest::newRow("add reminder refused") << "addNotif"
                                              << "AddListNotif_titleerr";
        QTest::newRow("toggle reminder") << "toggleNotif"
                                         << "";
        QTest::newRow("toggle reminder refused") << "toggleNotif"
                                                 << "svcerr_notfound";
        QTest::newRow("delete reminder") << "deleteNotif"
                                         << "";
        QTest::newRow("delete reminder refused") << "deleteNotif"
                                                 << "svcerr_notfound";
    }
    void writes() {
        QFETCH(QString, op);
        QFETCH(QString, error);
        const bool stored = error.isEmpty();
        open(QStringLiteral("W1"));
        // A reminder to toggle and delete.
        QVERIFY(QCoro::waitFor(ctrl_->addCowNotif(notif(QStringLiteral("seed"), 20))));
        const QList<CowEvent> eventsBefore = ctrl_->cowEvents();
        const QList<CowNotif> notifsBefore = ctrl_->cowNotifs();
        const int storedEvents = events(QStringLiteral("W1"));
        const int storedNotifs = manualNotifs(QStringLiteral("W1"));
        CowNotif seed = notifsBefore.first();
        bool ok = false;
        if (op == u"addEvent") {
            ok = QCoro::waitFor(
                ctrl_->addCowEvent(event("DD", 1, 0, stored ? QStringLiteral("note") : QString())));
            QCOMPARE(ctrl_->cowEvents().size(), eventsBefore.size() + (stored ? 1 : 0));
            QCOMPARE(events(QStringLiteral("W1")), storedEvents + (stored ? 1 : 0));
            if (stored)
                QVERIFY(ctrl_->cowEvents().first().id > 0);
        } else if (op == u"deleteEvent") {
            CowEvent gone = eventsBefore.last();
            if (!stored) // taken away behind the pane's back
                QVERIFY(farm_->db().exec(QStringLiteral("DELETE FROM events WHERE id = ?"), {gone.id}));
            ok = QCoro::waitFor(ctrl_->deleteCowEvent(gone));
            QCOMPARE(ctrl_->cowEvents().size(), eventsBefore.size() - (stored ? 1 : 0));
            QCOMPARE(events(QStringLiteral("W1")), storedEvents - 1);
        } else if (op == u"addNotif") {
            ok = QCoro::waitFor(
                ctrl_->addCowNotif(notif(stored ? QStringLiteral("vet") : QStringLiteral(" "), 2)));
            QCOMPARE(ctrl_->cowNotifs().size(), notifsBefore.size() + (stored ? 1 : 0));
            QCOMPARE(manualNotifs(QStringLiteral("W1")), storedNotifs + (stored ? 1 : 0));
        } else if (op == u"toggleNotif") {
            if (!stored)
                seed.id = 1'000'000;
            ok = QCoro::waitFor(ctrl_->toggleCowNotif(seed));
            QCOMPARE(ctrl_->cowNotifs().first().done, stored ? 1 : 0);
            QCOMPARE(
                count(QStringLiteral("SELECT done FROM reminders WHERE id = ?"), {notifsBefore.first().id}),
                stored ? 1 : 0);
        } else if (op == u"deleteNotif") {
            if (!stored)
                seed.id = 1'000'000;
            ok = QCoro::waitFor(ctrl_->deleteCowNotif(seed));
            QCOMPARE(ctrl_->cowNotifs().size(), notifsBefore.size() - (stored ? 1 : 0));
            QCOMPARE(manualNotifs(QStringLiteral("W1")), storedNotifs - (stored ? 1 : 0));
        }
        QCOMPARE(ok, stored);
        QCOMPARE(ctrl_->detayErrorMessage(), stored ? QString() : Localization::instance().translate(error));
        // Clean up what a stored write left, so that rows stay independent.
        QVERIFY(
            farm_->db().exec(QStringLiteral("DELETE FROM reminders WHERE animal_id = ? AND kind = 'manual'"),
                             {ids_[QStringLiteral("W1")]}));
        QVERIFY(farm_->db().exec(QStringLiteral("DELETE FROM events WHERE animal_id = ? AND cat = 'DD'"),
                                 {ids_[QStringLiteral("W1")]}));
    }

    // An answer the client cannot take as a stored write (false, a text for an id) changes nothing.
    void noUsableAnswer_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("add event, text") << "addEvent" << QByteArray(R"("12")");
        QTest::newRow("delete event, false") << "deleteEvent" << QByteArray("false");
        QTest::newRow("add reminder, 0") << "addNotif" << QByteArray("0");
        QTest::newRow("toggle, false") << "toggleNotif" << QByteArray("false");
        QTest::newRow("delete reminder, false") << "deleteNotif" << QByteArray("false");
        QTest::newRow("add event, silence") << "addEvent" << QByteArray();
    }
    void noUsableAnswer() {
        QFETCH(QString, op);
        QFETCH(QByteArray, data);
        // The stand-in's own details of W2, replayed by a scripted server that then answers the write.
        ServiceCalls calls(service_);
        const QByteArray token = calls.token(kEmail, kPass);
        const ServiceCalls::Json details = calls.call(
            QStringLiteral("cowdetails"), {{"sid", kFarm}, {"hid", ids_[QStringLiteral("W2")]}}, token);
        ListCow shown = row(QStringLiteral("W2"));
        QVERIFY(shown.id > 0);

        ScriptedServer server;
        Registry::instance().clear();
        InitialBinding::dependencies(server.baseUrl());
        VelbrookUser user;
        user.id = kFarm;
        user.email = kEmail;
        Registry::instance().find<AppController>()->setUser(user);
        ctrl_ = Registry::instance().find<CowDetayCtrl>();
        server.setFallback(ScriptedServer::Reply::respond(200, ScriptedServer::envelope("[]")));
        server.respond(200, QByteArray::fromStdString(details.dump()));
        ctrl_->setListCow(shown);
        QTRY_VERIFY(ctrl_->detailsLoaded());
        QTRY_VERIFY(followUpsTaken(*ctrl_, server));
        CowNotif seeded = notif(QStringLiteral("seed"), 1);
        seeded.id = 5;
        const QList<CowEvent> eventsBefore = ctrl_->cowEvents();
        QVERIFY(!eventsBefore.isEmpty());
        const qsizetype before = server.requests().size();
        const TimerWatch timers(ctrl_);
        if (data.isNull())
            server.staySilent();
        else
            server.respond(200, ScriptedServer::envelope(data));
        bool ok = true;
        auto run = [&]() -> QCoro::Task<bool> {
            if (op == u"addEvent")
                co_return co_await ctrl_->addCowEvent(event("DD", 1, 0, QStringLiteral("n")));
            if (op == u"deleteEvent")
                co_return co_await ctrl_->deleteCowEvent(eventsBefore.first());
            if (op == u"addNotif")
                co_return co_await ctrl_->addCowNotif(notif(QStringLiteral("t"), 1));
            if (op == u"toggleNotif")
                co_return co_await ctrl_->toggleCowNotif(seeded);
            co_return co_await ctrl_->deleteCowNotif(seeded);
        };
        if (data.isNull()) {
            // Started, not awaited: the reply never comes, and the closing server ends it after the test.
            ctrl_->addCowEvent(event("DD", 1, 0, QStringLiteral("n")));
            QVERIFY(server.waitForRequests(int(before) + 1));
            QCoreApplication::processEvents();
            ok = false;
        } else {
            ok = QCoro::waitFor(run());
        }
        QVERIFY(!ok);
        QCOMPARE(server.requests().size(), before + 1);
        QCOMPARE(ctrl_->cowEvents(), eventsBefore);
        QVERIFY(ctrl_->cowNotifs().isEmpty() || ctrl_->cowNotifs().first().title != u"t");
        // No follow-up either: no timer ran but the error's, and an answered write sent nothing more.
        QStringList followUps = timers.ran();
        followUps.removeAll(QStringLiteral("errorTimer"));
        QCOMPARE(followUps, QStringList());
        if (!data.isNull())
            QVERIFY(waitCallsAnswered());
        QCOMPARE(server.requests().size(), before + 1);
    }

    // A heat after the latest one reloads the row before the write ends and the reminders at 600 ms; one
    // dated before it reloads neither. Either lands in date order.
    void latestHeatFollowUps_data() {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("latest");
        QTest::newRow("after the latest") << 2 << true;
        QTest::newRow("back-dated") << 60 << false;
    }
    void latestHeatFollowUps() {
        QFETCH(int, daysAgo);
        QFETCH(bool, latest);
        open(QStringLiteral("W3"));
        const qsizetype notifsCalls = calls("cownotifs");
        const qsizetype rowCalls = calls("listcow");
        TimerWatch timers(ctrl_);
        QVERIFY(QCoro::waitFor(ctrl_->addCowEvent(event("KG", daysAgo))));
        QVERIFY(ordered());
        if (latest) {
            QCOMPARE(timers.intervals(QStringLiteral("notifReloadTimer")),
                     QList<int>{CowDetayCtrl::kNotifReloadMs});
            QVERIFY(timers.waitFired(QStringLiteral("notifReloadTimer")));
            QTRY_COMPARE_WITH_TIMEOUT(calls("cownotifs"), notifsCalls + 1, 10000);
            // The new heat's reminder came with the reload.
            const qint64 heat = ctrl_->cowEvents().first().id;
            QTRY_VERIFY(std::any_of(ctrl_->cowNotifs().begin(), ctrl_->cowNotifs().end(),
                                    [heat](const CowNotif& n) { return n.eid == heat; }));
            QCOMPARE(calls("listcow"), rowCalls + 1);
        } else {
            QCOMPARE(timers.ran(), QStringList());
            QVERIFY(waitCallsAnswered());
            QCOMPARE(settledCalls("cownotifs"), notifsCalls);
            QCOMPARE(settledCalls("listcow"), rowCalls);
        }
        QVERIFY(farm_->db().exec(
            QStringLiteral("DELETE FROM events WHERE id = (SELECT max(id) FROM events WHERE animal_id = ?)"),
            {ids_[QStringLiteral("W3")]}));
    }

    // An insemination of an open cow: when the write ends, the list's row, the pane's row and its state
    // card already show the new state, as a weighing shows its weight.
    void stateFollowsTheAnswer() {
        open(QStringLiteral("W6"));
        const ListCow before = row(QStringLiteral("W6"));
        const std::optional<CowStateData> card = ctrl_->stateData2();
        QVERIFY(QCoro::waitFor(ctrl_->addCowEvent(event("TY", 1))));
        const ListCow after = row(QStringLiteral("W6"));
        QVERIFY2(after.res2 != before.res2, qPrintable(QString::number(after.res2)));
        QCOMPARE(*ctrl_->listCow(), after);
        QVERIFY(ctrl_->stateData2() != card);
    }

    // A calving entered by mistake and deleted again: the row goes there and back.
    void mistakenCalving() {
        open(QStringLiteral("W5"));
        const ListCow former = row(QStringLiteral("W5"));
        QVERIFY(QCoro::waitFor(ctrl_->addCowEvent(event("DY", 1))));
        QVERIFY(ctrl_->sectionKeys().contains(QStringLiteral("milk")));
        QTRY_VERIFY_WITH_TIMEOUT(row(QStringLiteral("W5")).snf != former.snf ||
                                     row(QStringLiteral("W5")).res1 != former.res1,
                                 4000);
        const CowEvent calving = ctrl_->cowEvents().first();
        QCOMPARE(calving.cat, EventCat::DY);
        QVERIFY(QCoro::waitFor(ctrl_->deleteCowEvent(calving)));
        QTRY_VERIFY_WITH_TIMEOUT(row(QStringLiteral("W5")).snf == former.snf &&
                                     row(QStringLiteral("W5")).res1 == former.res1,
                                 4000);
        QCOMPARE(row(QStringLiteral("W5")).res2, former.res2);
    }

    // A toggle answered after another write reordered the list flips the reminder it was asked for.
    void toggleAfterReorder() {
        open(QStringLiteral("W4"));
        QVERIFY(QCoro::waitFor(ctrl_->addCowNotif(notif(QStringLiteral("first"), 3))));
        const CowNotif target = ctrl_->cowNotifs().first();
        ctrl_->addCowNotif(notif(QStringLiteral("second"), 4)); // started: answers before the toggle
        QVERIFY(QCoro::waitFor(ctrl_->toggleCowNotif(target)));
        QTRY_COMPARE(ctrl_->cowNotifs().first().title, QStringLiteral("second"));
        for (const CowNotif& shown : ctrl_->cowNotifs())
            QCOMPARE(shown.done, shown.id == target.id ? 1 : 0);
    }

    // A write, then another animal at once: the written animal's row still follows; the other pane keeps
    // its own reminders.
    void anotherAnimalMeanwhile() {
        open(QStringLiteral("W2"));
        const qsizetype rowCalls = calls("listcow");
        QVERIFY(QCoro::waitFor(ctrl_->addCowEvent(event("KG", 1))));
        open(QStringLiteral("W1"));
        const QList<CowNotif> shown = ctrl_->cowNotifs();
        QTRY_COMPARE_WITH_TIMEOUT(calls("listcow"), rowCalls + 1, 10000);
        QCOMPARE(ctrl_->listCow()->kupe, QStringLiteral("W1"));
        QCOMPARE(ctrl_->cowNotifs(), shown);
    }

    // A second write of an event or reminder while the first one's answer is on its way is refused at
    // once and sends nothing: one request reaches the service, the record shows it is on its way until
    // the answer, and the list then shows what the first write did.
    void secondWriteWhileOnItsWay_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("event deleted twice") << "deleteEvent"
                                             << "deleteEvent";
        QTest::newRow("event changed on its way out") << "deleteEvent"
                                                      << "editEvent";
        QTest::newRow("reminder ticked twice") << "toggleNotif"
                                               << "toggleNotif";
        QTest::newRow("reminder deleted while ticked") << "toggleNotif"
                                                       << "deleteNotif";
        QTest::newRow("reminder ticked on its way out") << "deleteNotif"
                                                        << "toggleNotif";
        QTest::newRow("reminder deleted twice") << "deleteNotif"
                                                << "deleteNotif";
    }
    void secondWriteWhileOnItsWay() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        throughLine();
        openThroughLine(QStringLiteral("W4"));
        QVERIFY(QCoro::waitFor(ctrl_->addCowEvent(event("DD", 1, 0, QStringLiteral("note")))));
        QVERIFY(QCoro::waitFor(ctrl_->addCowNotif(notif(QStringLiteral("seed"), 20))));
        const CowEvent stored = ctrl_->cowEvents().first();
        const CowNotif seed = ctrl_->cowNotifs().first();
        QCOMPARE(stored.cat, EventCat::DD);
        const auto endpoint = [](const QString& op) -> const char* {
            return op == u"deleteEvent"   ? "delcowevt"
                   : op == u"editEvent"   ? "addcowevt"
                   : op == u"toggleNotif" ? "notiftoggle"
                                          : "notifdelete";
        };
        const auto write = [&](const QString& op) -> QCoro::Task<WriteOutcome> {
            if (op == u"deleteEvent")
                return ctrl_->deleteCowEvent(stored);
            if (op == u"editEvent") {
                CowEvent changed = stored;
                changed.not_ = QStringLiteral("changed");
                return ctrl_->addCowEvent(changed);
            }
            if (op == u"toggleNotif")
                return ctrl_->toggleCowNotif(seed);
            return ctrl_->deleteCowNotif(seed);
        };
        const auto onItsWay = [&] {
            return first == u"deleteEvent" ? ctrl_->eventDeleting(stored.id) : ctrl_->notifWriting(seed.id);
        };
        const qsizetype firstSent = sent(endpoint(first));
        const qsizetype secondSent = sent(endpoint(second));
        QSignalSpy marks(ctrl_, &CowDetayCtrl::writingChanged);

        line_->loseAnswersTo(endpoint(first), ScriptedServer::Reply::Kind::Held);
        QCoro::Task<WriteOutcome> firstWrite = write(first);
        QTRY_COMPARE(line_->heldCount(), 1);
        QVERIFY(onItsWay());
        QCOMPARE(marks.count(), 1);
        QVERIFY(!QCoro::waitFor(write(second)));
        QCOMPARE(ctrl_->detayErrorMessage(), QString());
        release(endpoint(first));
        QVERIFY(QCoro::waitFor(std::move(firstWrite)));
        QVERIFY(!onItsWay());
        QCOMPARE(marks.count(), 2);
        QVERIFY(waitCallsAnswered());
        QCOMPARE(sent(endpoint(first)), firstSent + 1);
        if (second != first)
            QCOMPARE(sent(endpoint(second)), secondSent);

        if (first == u"deleteEvent") {
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM events WHERE id = ?"), {stored.id}), 0);
            QVERIFY(std::none_of(ctrl_->cowEvents().begin(), ctrl_->cowEvents().end(),
                                 [&](const CowEvent& e) { return e.id == stored.id; }));
        } else if (first == u"toggleNotif") {
            QCOMPARE(count(QStringLiteral("SELECT done FROM reminders WHERE id = ?"), {seed.id}), 1);
            QCOMPARE(shownNotif(seed.id).value_or(CowNotif{}).done, 1);
        } else {
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM reminders WHERE id = ?"), {seed.id}), 0);
            QVERIFY(!shownNotif(seed.id));
        }
        QVERIFY(
            farm_->db().exec(QStringLiteral("DELETE FROM reminders WHERE animal_id = ? AND kind = 'manual'"),
                             {ids_[QStringLiteral("W4")]}));
        QVERIFY(farm_->db().exec(QStringLiteral("DELETE FROM events WHERE animal_id = ? AND cat = 'DD'"),
                                 {ids_[QStringLiteral("W4")]}));
    }

    // The reminders reload that follows a heat was asked before a reminder was ticked or deleted and is
    // answered after: the list keeps what the write did.
    void lateReminderReloadKeepsTheWrite_data() {
        QTest::addColumn<QString>("op");
        QTest::newRow("ticked") << "toggleNotif";
        QTest::newRow("deleted") << "deleteNotif";
    }
    void lateReminderReloadKeepsTheWrite() {
        QFETCH(QString, op);
        throughLine();
        openThroughLine(QStringLiteral("W3"));
        QVERIFY(QCoro::waitFor(ctrl_->addCowNotif(notif(QStringLiteral("seed"), 20))));
        const CowNotif seed = ctrl_->cowNotifs().first();
        const qsizetype reloads = sent("cownotifs");
        line_->loseAnswersTo("cownotifs", ScriptedServer::Reply::Kind::Held);
        QVERIFY(QCoro::waitFor(ctrl_->addCowEvent(event("KG", 1))));
        // Sent after the heat's delay: its answer comes from before the write below.
        QTRY_COMPARE(line_->heldCount(), 1);
        if (op == u"toggleNotif")
            QVERIFY(QCoro::waitFor(ctrl_->toggleCowNotif(seed)));
        else
            QVERIFY(QCoro::waitFor(ctrl_->deleteCowNotif(seed)));
        release("cownotifs");
        QVERIFY(waitCallsAnswered());
        QCOMPARE(sent("cownotifs"), reloads + 2);
        if (op == u"toggleNotif")
            QCOMPARE(shownNotif(seed.id).value_or(CowNotif{}).done, 1);
        else
            QVERIFY(!shownNotif(seed.id));
        // The heat's own reminder came with the reload asked again.
        const qint64 heat = ctrl_->cowEvents().first().id;
        QVERIFY(std::any_of(ctrl_->cowNotifs().begin(), ctrl_->cowNotifs().end(),
                            [heat](const CowNotif& n) { return n.eid == heat; }));
        QVERIFY(
            farm_->db().exec(QStringLiteral("DELETE FROM reminders WHERE animal_id = ? AND kind = 'manual'"),
                             {ids_[QStringLiteral("W3")]}));
        QVERIFY(farm_->db().exec(
            QStringLiteral("DELETE FROM events WHERE id = (SELECT max(id) FROM events WHERE animal_id = ?)"),
            {ids_[QStringLiteral("W3")]}));
    }

    // Writes wait for the details of the animal shown.
    void noWriteBeforeDetails() {
        ctrl_->setListCow(row(QStringLiteral("W1")));
        QVERIFY(!ctrl_->detailsLoaded());
        const int before = events(QStringLiteral("W1"));
        QVERIFY(!QCoro::waitFor(ctrl_->addCowEvent(event("DD", 1, 0, QStringLiteral("n")))));
        QCOMPARE(events(QStringLiteral("W1")), before);
        ctrl_->setListCow(std::nullopt);
        QVERIFY(!QCoro::waitFor(ctrl_->addCowNotif(notif(QStringLiteral("t"), 1))));
    }
};

QTEST_MAIN(TstCowDetailWrites)
#include "tst_cow_detail_writes.moc"
