// The detail controller's registry writes against the real stand-in: per write what success, a refusal and
// a failed call change here and in the store; the follow-ups and their timing; a write after a failed load;
// and, through a scripted server, a false answer and no answer at all.
#include "app_controller.h"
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

#include <QCoro/QCoroTask>
#include <QRegularExpression>
#include <QTest>

namespace {

// The same account serves the login in init and the token that showOverScripted asks of the
// service, so both ways into the pane work for one user.
const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
// The fixture's animals, the sid of the details call and the id of the user set by hand in
// showOverScripted all take this value, and they have to agree for the pane to work on the farm
// the animals were added to.
constexpr qint64 kFarm = 4;

} // namespace

// One service process and one farm last for the whole class, while the storage, the registry and
// its controllers are set up anew around each test. Animals therefore pile up in the store, so a
// test compares counts with a value it took itself and never with a fixed number.
class TstCowRegistryWrites : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    // Members are destroyed in reverse order, so standing after service_ lets the farm go while
    // the process object still exists.
    std::unique_ptr<FarmFixture> farm_;
    std::unique_ptr<StorageFixture> storage_;
    // A plain pointer into the registry, not owned here. signIn clears the registry, so the
    // controller has to be looked up again after it, as init and showOverScripted both do.
    CowDetayCtrl* ctrl_ = nullptr;
    // Not reset between tests: the store keeps the earlier animals, and a repeated tag would be
    // refused like the W1 of the refusal rows.
    int serial_ = 0;

    // Word boundaries keep an endpoint name inside a longer word from being counted. The name
    // enters the pattern unescaped, so it must hold no regular expression characters.
    static qsizetype count(const QByteArray& output, const char* endpoint) {
        return QString::fromUtf8(output).count(
            QRegularExpression(QStringLiteral("\\b%1\\b").arg(QString::fromLatin1(endpoint))));
    }
    qsizetype calls(const char* endpoint) const { return count(service_.output(), endpoint); }
    // The count once every call answered so far is in the log: the start of a count that must not take in
    // a call answered before it.
    qsizetype settledCalls(const char* endpoint) { return count(service_.settledOutput(), endpoint); }
    // A new animal of the farm, as its list row.
    ListCow newAnimal(int gender = 0, int bornDaysAgo = 900) {
        // The counter is raised first, so the first animal is W1. Tag and name must equal what the
        // fixture stores, because writes() compares this row with the stored one after a refusal.
        const QString kupe = QStringLiteral("W%1").arg(++serial_);
        ListCow row;
        row.id = farm_->animal(kupe, gender, bornDaysAgo);
        row.kupe = kupe;
        row.name = kupe + QStringLiteral(" adı");
        row.birth = farm_->day(bornDaysAgo);
        farm_->rederive();
        return row;
    }
    // A failed check leaves only this helper; the calling test runs on unless it looks at the
    // failure itself.
    void open(const ListCow& row) {
        QVERIFY(openAndSettle(*ctrl_, service_, row));
        QVERIFY(ctrl_->detailsLoaded());
    }
    // Without a matching row this gives an empty list rather than an index error, so a comparison
    // simply fails. Status is at index 2.
    QVariantList stored(qint64 id) {
        const QList<QVariantList> rows = farm_->db().rows(
            QStringLiteral("SELECT kupe, name, status FROM animals WHERE id = ?"), {id});
        return rows.value(0);
    }
    // Counts animals of every status. Deleting or disposing changes only the status column, so
    // those writes leave the number as it was.
    qint64 animalCount() { return farm_->db().scalar(QStringLiteral("SELECT count(*) FROM animals")).toLongLong(); }
    // Only rebinds the application to the given server. The user still has to be set afterwards,
    // by a login in init or by setUser in showOverScripted.
    void signIn(const QUrl& url) {
        Registry::instance().clear();
        InitialBinding::dependencies(url);
    }
    // The pane shows `row` with the stand-in's own details, every later call answered by `server`.
    void showOverScripted(ScriptedServer& server, const ListCow& row) {
        ServiceCalls serviceCalls(service_);
        // Token and details must come from the real service before signIn points the application
        // at the scripted one, which knows no animals.
        const QByteArray token = serviceCalls.token(kEmail, kPass);
        const QByteArray details = QByteArray::fromStdString(
            serviceCalls.call(QStringLiteral("cowdetails"), {{"sid", kFarm}, {"hid", row.id}}, token).dump());
        signIn(server.baseUrl());
        VelbrookUser user;
        user.id = kFarm;
        user.email = kEmail;
        Registry::instance().find<AppController>()->setUser(user);
        ctrl_ = Registry::instance().find<CowDetayCtrl>();
        // The fallback answers whatever the test has not scripted, such as the loads that follow
        // the details, with an empty list.
        server.setFallback(ScriptedServer::Reply::respond(200, R"({"error":"","data":[]})"));
        // Queued before setListCow, since that call starts the load that has to receive these
        // details.
        server.respond(200, details);
        ctrl_->setListCow(row);
        QTRY_VERIFY(ctrl_->detailsLoaded());
        // Waiting for the follow-up loads keeps them out of the request counts a test takes next,
        // and keeps them from using up the reply it scripts for its write.
        QTRY_VERIFY(followUpsTaken(*ctrl_, server));
    }
    // Any variant other than "refusal" sends a write the service would accept, which is why
    // falseOrNoAnswer can pass "answer". waitFor keeps the event loop running until the
    // controller's task has ended, so the result is known on return.
    bool run(const QString& op, const ListCow& target, const QString& variant) {
        if (op == u"edit") {
            CowEdit edit;
            edit.name = QStringLiteral("Yeni");
            edit.kupe = variant == u"refusal" ? QStringLiteral("W1") : target.kupe + QStringLiteral("X");
            return QCoro::waitFor(ctrl_->saveEditedCow(edit, true));
        }
        if (op == u"add") {
            NewCow calf;
            calf.kupe = variant == u"refusal" ? QStringLiteral("W1") : target.kupe + QStringLiteral("C");
            calf.name = QStringLiteral("Buzağı");
            calf.gender = Gender::female;
            calf.dogum = farm_->day(2);
            calf.dam = target.kupe;
            return QCoro::waitFor(ctrl_->addNewCow(calf));
        }
        if (variant == u"refusal") // gone behind the pane's back
            farm_->db().exec(QStringLiteral("UPDATE animals SET status = 'deleted' WHERE id = ?"), {target.id});
        // Anything that is not edit, add or delete falls through to the disposal below.
        if (op == u"delete")
            return QCoro::waitFor(ctrl_->deleteCow(false));
        return QCoro::waitFor(ctrl_->disposeCow(QStringLiteral("dis_sold"), QString(), farm_->day(1)));
    }

private slots:
    void initTestCase() {
        // The call counts are read from this output, so without capturing every count would stay
        // at zero.
        service_.setCaptureOutput(true);
        QVERIFY(service_.start());
        ServiceCalls calls(service_);
        farm_ = std::make_unique<FarmFixture>(calls, service_.dataDir(), kFarm);
        newAnimal(); // W1, whose tag the refusals reuse
    }
    void init() {
        // The fresh storage comes before the binding and the login, so that these start from it
        // and not from what an earlier test left.
        storage_ = std::make_unique<StorageFixture>();
        signIn(service_.baseUrl());
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(kEmail, kPass));
        QVERIFY(Registry::instance().find<AppController>()->isSignedIn());
        QTRY_VERIFY(!Registry::instance().find<CattleVM>()->isLoading());
        QVERIFY(Registry::instance().find<CowListController>());
        ctrl_ = Registry::instance().find<CowDetayCtrl>();
        QVERIFY(ctrl_);
    }
    void cleanup() {
        // The controllers go first, while the storage they were set up over still exists; ctrl_
        // would dangle after the clear.
        Registry::instance().clear();
        ctrl_ = nullptr;
        storage_.reset();
    }

    void writes_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("error");
        for (const char* op : {"edit", "add", "delete", "dispose"}) {
            QTest::addRow("%s success", op) << op << "success" << QString();
            // Edit and add are refused for a tag already in use, delete and dispose for an animal
            // that is no longer live. The column holds the translation key, not the text.
            const bool byTag = QByteArray(op) == "edit" || QByteArray(op) == "add";
            QTest::addRow("%s refusal", op) << op << "refusal"
                                            << (byTag ? QStringLiteral("error_sameeartag")
                                                      : QStringLiteral("svcerr_notfound"));
        }
    }
    void writes() {
        QFETCH(QString, op);
        QFETCH(QString, variant);
        QFETCH(QString, error);
        const ListCow row = newAnimal();
        open(row);
        CowListController* list = Registry::instance().find<CowListController>();
        // A list load still under way could replace the rows and drop the one added next.
        QTRY_VERIFY(!list->isLoading());
        // The row goes to the end of the list, so last() below is the edited animal, or the calf
        // added after it.
        list->addNewCowToList(row);
        const qint64 before = animalCount();
        const bool ok = run(op, row, variant);
        QCOMPARE(ok, variant == u"success");
        if (!ok) {
            QCOMPARE(ctrl_->detayErrorMessage(), Localization::instance().translate(error));
            // Holds only if the key has a translation; a missing one would let the check above
            // pass with the bare key on both sides.
            QVERIFY(ctrl_->detayErrorMessage() != error);
            QCOMPARE(ctrl_->listCow()->id, row.id);
            QCOMPARE(ctrl_->cowDetay().kupe, row.kupe);
            QCOMPARE(ctrl_->cowCalves().size(), 0);
            QCOMPARE(animalCount(), before);
            // Status is left out because the delete and dispose refusals set it to 'deleted'
            // themselves.
            QCOMPARE(stored(row.id).mid(0, 2), (QVariantList{row.kupe, row.name}));
            return;
        }
        QVERIFY(ctrl_->detayErrorMessage().isEmpty());
        if (op == u"edit") {
            QCOMPARE(ctrl_->cowDetay().kupe, row.kupe + QStringLiteral("X"));
            QCOMPARE(ctrl_->listCow()->name, QStringLiteral("Yeni"));
            QCOMPARE(list->cattleList().last().kupe, row.kupe + QStringLiteral("X"));
            QCOMPARE(stored(row.id), (QVariantList{QString(row.kupe + QStringLiteral("X")), QStringLiteral("Yeni"), QStringLiteral("live")}));
        } else if (op == u"add") {
            QCOMPARE(animalCount(), before + 1);
            QCOMPARE(list->cattleList().last().kupe, row.kupe + QStringLiteral("C"));
            QVERIFY(ctrl_->sectionKeys().contains(QStringLiteral("calves")));
            // The section appears at once but the calves arrive with a later load, hence the wait.
            // There is one because run() named this animal as the dam.
            QTRY_COMPARE(ctrl_->cowCalves().size(), 1);
        } else {
            QVERIFY(!ctrl_->hasCow());
            for (const ListCow& left : list->cattleList())
                QVERIFY(left.id != row.id);
            // The animal's row stays in the store and only its status tells the two writes apart.
            QCOMPARE(stored(row.id).value(2), QVariant(op == u"delete" ? "deleted" : "disposed"));
        }
    }

    // After a load that failed, the pane may still hold the earlier animal's record: nothing is sent.
    void noWriteWithoutLoadedDetails() {
        const ListCow shown = newAnimal();
        open(shown);
        ListCow missing;
        // No animal has this id, so the load of its details fails while the pane was showing a
        // real one.
        missing.id = 999999;
        missing.kupe = QStringLiteral("NONE");
        ctrl_->setListCow(missing);
        QTRY_VERIFY(ctrl_->loadFailed());
        // Taken settled, so a call still being logged cannot pass for one made by the writes
        // below. One count covers both the delete and the disposal.
        const qsizetype deletes = settledCalls("addelete");
        QVERIFY(!QCoro::waitFor(ctrl_->deleteCow(false)));
        QVERIFY(!QCoro::waitFor(ctrl_->disposeCow(QStringLiteral("dis_sold"), QString(), farm_->day(1))));
        QVERIFY(waitCallsAnswered());
        QCOMPARE(settledCalls("addelete"), deletes);
        QCOMPARE(stored(shown.id).value(2), QVariant("live"));
    }

    // The written animal's row reloads at 2.1 s even with another animal shown, and the dashboard 1 s later;
    // the other pane is left alone.
    void followUpsKeepTheWrittenAnimal() {
        const ListCow written = newAnimal();
        const ListCow other = newAnimal(1, 400);
        CowListController* list = Registry::instance().find<CowListController>();
        QTRY_VERIFY(!list->isLoading());
        list->addNewCowToList(written);
        open(written);
        // Both counts are taken after the first animal has settled; its own loads would otherwise
        // be added to the follow-ups.
        const qsizetype rows = settledCalls("listcow");
        const qsizetype summaries = settledCalls("summary");
        CowEdit edit;
        edit.birth = farm_->day(30); // a calf now
        // The watch must exist before the save, which starts the row timer.
        TimerWatch timers(ctrl_);
        QVERIFY(QCoro::waitFor(ctrl_->saveEditedCow(edit, true)));
        // The other animal is opened while the row timer is still pending, so the reload has to
        // remember the written animal instead of asking for the shown one.
        open(other);
        const CowDetay otherDetay = ctrl_->cowDetay();
        QCOMPARE(timers.intervals(QStringLiteral("rowReloadTimer")), QList<int>{CowDetayCtrl::kRowReloadMs});
        QVERIFY(timers.waitFired(QStringLiteral("rowReloadTimer")));
        QVERIFY(waitCallsAnswered());
        QCOMPARE(settledCalls("listcow"), rows + 1);
        // The animal was 900 days old when added, so class 1 can only come from the reloaded row
        // with the new birth date.
        QCOMPARE(list->cattleList().last().snf, 1);
        QCOMPARE(list->cattleList().last().id, written.id);
        // The dashboard timer is checked after the row reload has been answered, as it is the
        // second link of the chain.
        QCOMPARE(timers.intervals(QStringLiteral("summaryReloadTimer")),
                 QList<int>{CowDetayCtrl::kSummaryAfterRowMs});
        QVERIFY(timers.waitFired(QStringLiteral("summaryReloadTimer")));
        QVERIFY(waitCallsAnswered());
        QCOMPARE(settledCalls("summary"), summaries + 1);
        QCOMPARE(ctrl_->listCow()->id, other.id);
        QCOMPARE(ctrl_->cowDetay().kupe, otherDetay.kupe);
    }

    void addedCalfReloadsTheDashboard() {
        const ListCow dam = newAnimal();
        open(dam);
        const qsizetype summaries = settledCalls("summary");
        NewCow calf;
        calf.kupe = dam.kupe + QStringLiteral("K");
        calf.gender = Gender::male;
        calf.dogum = farm_->day(1);
        TimerWatch timers(ctrl_);
        QVERIFY(QCoro::waitFor(ctrl_->addNewCow(calf)));
        // An added animal has no row to reload first, so the dashboard timer is started directly
        // with its own delay.
        QCOMPARE(timers.intervals(QStringLiteral("summaryReloadTimer")),
                 QList<int>{CowDetayCtrl::kSummaryAfterAddMs});
        QVERIFY(timers.waitFired(QStringLiteral("summaryReloadTimer")));
        QVERIFY(waitCallsAnswered());
        QCOMPARE(settledCalls("summary"), summaries + 1);
    }

    // A false answer and no answer both change nothing here and show the error.
    void falseOrNoAnswer_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("silent");
        for (const char* op : {"edit", "add", "delete", "dispose"}) {
            QTest::addRow("%s false", op) << op << false;
            QTest::addRow("%s no answer", op) << op << true;
        }
    }
    void falseOrNoAnswer() {
        QFETCH(QString, op);
        QFETCH(bool, silent);
        const ListCow row = newAnimal();
        ScriptedServer server;
        showOverScripted(server, row);
        const qsizetype before = server.requests().size();
        const QStringList keys = ctrl_->sectionKeys();
        const TimerWatch timers(ctrl_);
        // Catches a follow-up timer that belongs to the application object and not to the pane.
        const TimerWatch appTimers(QCoreApplication::instance());
        if (silent)
            server.dropMidReply();
        else
            server.respond(200, R"({"error":"","data":false})");
        // The write itself is one the service would take, so the failure comes from the scripted
        // answer alone.
        QVERIFY(!run(op, row, QStringLiteral("answer")));
        QCOMPARE(server.requests().size(), before + 1);
        // An answer broken off after the request went out may have been taken: the message says so.
        QCOMPARE(ctrl_->detayErrorMessage(),
                 Localization::instance().translate(silent ? QStringLiteral("error-lost")
                                                           : QStringLiteral("error-network")));
        QCOMPARE(ctrl_->listCow()->id, row.id);
        QCOMPARE(ctrl_->cowDetay().kupe, row.kupe);
        QCOMPARE(ctrl_->cowDetay().name, row.name);
        QCOMPARE(ctrl_->sectionKeys(), keys);
        // No follow-up either: only the error's own timer ran.
        QCOMPARE(timers.ran(), QStringList{QStringLiteral("errorTimer")});
        QCOMPARE(appTimers.ran(), QStringList());
        QVERIFY(waitCallsAnswered());
        // Counted again once all is answered, so that a late retry or reload would show up as a
        // second request.
        QCOMPARE(server.requests().size(), before + 1);
    }

    // An edit answered with the yes/no convention's true is saved, as "success" is.
    void editAnsweredTrue() {
        const ListCow row = newAnimal();
        ScriptedServer server;
        showOverScripted(server, row);
        server.respond(200, R"({"error":"","data":true})");
        CowEdit edit;
        edit.name = QStringLiteral("Doğru");
        QVERIFY(QCoro::waitFor(ctrl_->saveEditedCow(edit, true)));
        QCOMPARE(ctrl_->cowDetay().name, QStringLiteral("Doğru"));
        QCOMPARE(ctrl_->detayErrorMessage(), QString());
    }
};

QTEST_MAIN(TstCowRegistryWrites)
#include "tst_cow_registry_writes.moc"
