// The cattle list's controller against scripted replies, for what the stand-in never does on cue: a page
// that comes late, after another list has started; an empty first page; a refused page; pages that repeat
// rows. Also what it sends and when, and the search by the current language.
#include "app_controller.h"
#include "app_storage.h"
#include "calls_answered.h"
#include "cattle_vm.h"
#include "cow_list_look.h"
#include "cowlist_controller.h"
#include "enum_text.h"
#include "initial_binding.h"
#include "localization.h"
#include "registry.h"
#include "scripted_server.h"
#include "storage_fixture.h"
#include "timer_watch.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QByteArray envelope(const QByteArray& data) {
    return ScriptedServer::envelope(data);
}

// `n` rows with ids from `first`, ear tags "T<id>", every row of group 7 (of `members`) when `grouped`.
QByteArray pageOf(qint64 first, int n, bool grouped = false, int members = 40) {
    QByteArray rows;
    for (int i = 0; i < n; ++i) {
        const QByteArray id = QByteArray::number(first + i);
        if (i)
            rows += ",";
        rows += R"({"id":)" + id + R"(,"kupe":"T)" + id + R"(")";
        if (grouped)
            rows +=
                R"(,"herd":{"id":7,"name":"ılgın","color":3,"count":)" + QByteArray::number(members) + "}";
        rows += "}";
    }
    return envelope(R"({"cowlist":[)" + rows + R"(],"count":0})");
}

QByteArray summary(const QByteArray& numbers, const QByteArray& durums) {
    return envelope(R"({"numbers":)" + numbers + R"(,"durums":)" + durums + R"(,"herd":[],"allcows":)" +
                    QJsonDocument::fromJson(numbers).object().value("total").toVariant().toByteArray() + "}");
}

ListCow named(const char* kupe, const char* name) {
    ListCow row;
    row.kupe = QString::fromUtf8(kupe);
    row.name = QString::fromUtf8(name);
    return row;
}

} // namespace

class TstCowListReplies : public QObject {
    Q_OBJECT

    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ScriptedServer> server_;
    CowListController* list_ = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester_;

    // A farm whose dashboard counts these figures; the list controller is the one made for it.
    void loadFarm(const QByteArray& numbers, const QByteArray& durums = "{}") {
        server_->respond(200, summary(numbers, durums));
        QCoro::waitFor(Registry::instance().find<CattleVM>()->reInit());
        list_ = Registry::instance().find<CowListController>();
        QVERIFY(list_);
        tester_ = std::make_unique<QAbstractItemModelTester>(list_->cowRows());
    }
    int sent() const { return int(server_->requests().size()); }
    QJsonObject lastBody() const { return server_->requests().last().json(); }

private slots:
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        server_ = std::make_unique<ScriptedServer>();
        QVERIFY(server_->isListening());
        Registry::instance().clear();
        InitialBinding::dependencies(server_->baseUrl());
        VelbrookUser user;
        user.id = 5;
        user.email = QStringLiteral("ayse@example.com");
        Registry::instance().find<AppController>()->setUser(user);
        Localization::instance().setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    }
    void cleanup() {
        tester_.reset();
        Registry::instance().clear();
        server_.reset();
        storage_.reset();
    }

    // 130 pregnant animals: the last row asks for pages 2 and 3, then nothing; one page at a time, an ask
    // while a page is awaited follows it, and a row that a later page repeats is not added twice.
    void pagesOfPregnant() {
        loadFarm(R"({"total":200})", R"({"gebe":130})");
        server_->respond(200, pageOf(1, 60));
        list_->getList(ListSelect::gebe);
        QTRY_VERIFY(!list_->isLoading());
        const QJsonObject first = lastBody();
        QCOMPARE(first.value("list").toString(), QStringLiteral("gebe"));
        QCOMPARE(first.value("page").toInt(), 1);
        QCOMPARE(first.value("herd").toInt(), -1);
        QCOMPARE(first.value("order").toString(), QStringLiteral("kayit_asc"));
        QCOMPARE(first.value("lang").toString(), QStringLiteral("tr"));
        QCOMPARE(first.value("sid").toInt(), 5);

        const int before = sent();
        server_->respondLater(300, 200, pageOf(59, 62)); // ids 59 and 60 again
        list_->loadNextPage();
        list_->loadNextPage(); // while page 2 is awaited: page 3 is asked once page 2 is in
        QTRY_COMPARE(sent(), before + 1);
        QCOMPARE(lastBody().value("page").toInt(), 2);
        server_->respond(200, pageOf(121, 10));
        QTRY_COMPARE(list_->cattleList().size(), 130);
        QCOMPARE(sent(), before + 2);
        QCOMPARE(lastBody().value("page").toInt(), 3);
        QCOMPARE(list_->cattleList().at(60).id, 61);
        QCOMPARE(list_->cattleList().at(120).id, 121);

        QCoro::waitFor(list_->getNextPage());
        QCoro::waitFor(list_->getNextPage());
        QCOMPARE(sent(), before + 2);
    }

    // A page 2 of the pregnant list that arrives after the dry list was opened never shows.
    void latePageOfAnOlderList() {
        loadFarm(R"({"total":200})", R"({"gebe":130,"kuru":3})");
        server_->respond(200, pageOf(1, 60));
        list_->getList(ListSelect::gebe);
        QTRY_VERIFY(!list_->isLoading());
        server_->respondLater(600, 200, pageOf(61, 60));
        server_->respond(200, pageOf(500, 3));
        const int pageTwo = sent() + 1;
        list_->loadNextPage();
        QVERIFY(server_->waitForRequests(pageTwo));
        QCOMPARE(lastBody().value("page").toInt(), 2);
        list_->getList(ListSelect::kuru);
        QTRY_VERIFY(!list_->isLoading());
        QCOMPARE(list_->cattleList().size(), 3);
        // The overtaken page two has been read by the client.
        QVERIFY(server_->waitForTaken());
        QCOMPARE(list_->cattleList().size(), 3);
        QCOMPARE(list_->cowRows()->rowCount(), 3);
        QCOMPARE(list_->cattleList().first().id, 500);
        // The dry list is complete: its last row asks for nothing.
        const int before = sent();
        QCoro::waitFor(list_->getNextPage());
        QCOMPARE(sent(), before);
    }

    // An empty first page of all animals while the dashboard counts animals is asked once more after
    // 1.2 s; any other selection is not.
    void emptyFirstPage_data() {
        QTest::addColumn<ListSelect::Value>("list");
        QTest::addColumn<int>("requests");
        QTest::newRow("all") << ListSelect::all << 2;
        QTest::newRow("pregnant") << ListSelect::gebe << 1;
    }
    void emptyFirstPage() {
        QFETCH(ListSelect::Value, list);
        QFETCH(int, requests);
        loadFarm(R"({"total":12})", R"({"gebe":4})");
        const int before = sent();
        server_->setFallback(ScriptedServer::Reply::respond(200, pageOf(1, 0)));
        TimerWatch timers(list_);
        list_->getList(list);
        QTRY_VERIFY(!list_->isLoading());
        if (requests > 1) {
            QCOMPARE(timers.intervals(QStringLiteral("emptyPageRetryTimer")),
                     QList<int>{CowListController::kEmptyPageRetryMs});
            QVERIFY(timers.waitFired(QStringLiteral("emptyPageRetryTimer")));
        }
        // Then nothing more: the retry's empty page starts no retry of its own.
        QVERIFY(waitCallsAnswered());
        QCOMPARE(timers.armed(), QStringList());
        QCOMPARE(timers.intervals(QStringLiteral("emptyPageRetryTimer")).size(), requests - 1);
        QCOMPARE(sent(), before + requests);
        // Opening all animals again asks again (an empty first page does not count as loaded).
        list_->getList(list);
        QTRY_VERIFY(!list_->isLoading());
        QCOMPARE(sent(), before + requests + (list == ListSelect::all ? 1 : 0));
    }

    // A refused first page leaves the selection unloaded, so opening it again asks again; a refused later
    // page is asked for again at the next last row.
    void refusedPages() {
        loadFarm(R"({"total":200})", R"({"gebe":130})");
        server_->respond(200, R"({"error":"svcerr_session","data":null})");
        list_->getList(ListSelect::gebe);
        QTRY_VERIFY(!list_->isLoading());
        QCOMPARE(list_->cattleList().size(), 0);
        server_->respond(200, pageOf(1, 60));
        list_->getList(ListSelect::gebe);
        QTRY_VERIFY(!list_->isLoading());
        QCOMPARE(list_->cattleList().size(), 60);

        server_->respond(500, "oops");
        QCoro::waitFor(list_->getNextPage());
        QCOMPARE(list_->page(), 1);
        server_->respond(200, pageOf(61, 60));
        QCoro::waitFor(list_->getNextPage());
        QCOMPARE(lastBody().value("page").toInt(), 2);
        QCOMPARE(list_->cattleList().size(), 120);
    }

    // getList while a first page is awaited is ignored; the selection stays.
    void openWhileLoading() {
        loadFarm(R"({"total":200})", R"({"gebe":130,"kuru":3})");
        server_->respondLater(400, 200, pageOf(1, 60));
        list_->getList(ListSelect::gebe);
        list_->getList(ListSelect::kuru);
        QCOMPARE(list_->listSelect(), ListSelect::gebe);
        QTRY_VERIFY(!list_->isLoading());
        QCOMPARE(list_->cattleList().size(), 60);
        QCOMPARE(sent(), 2);
    }

    // The sort: the same order does nothing; a complete list is sorted here without a request; a partial
    // one asks for page 1 in the new order, with the herd filter; a first page awaited in the old order
    // is dropped.
    void sorting() {
        loadFarm(R"({"total":200})", R"({"gebe":130,"kuru":3})");
        server_->respond(
            200, envelope(R"({"cowlist":[{"id":3,"kupe":"B"},{"id":1,"kupe":"C"},{"id":2,"kupe":"A"}]})"));
        list_->getList(ListSelect::kuru);
        QTRY_VERIFY(!list_->isLoading());
        int before = sent();
        QCoro::waitFor(list_->changeSort(CowOrder::kayit));
        QCOMPARE(AppStorage::readString(CowListController::kSortOrderKey), std::optional<QString>());
        QCoro::waitFor(list_->changeSort(CowOrder::kupeDown));
        QCOMPARE(sent(), before);
        QCOMPARE(list_->cowRows()->rows().first().kupe, QStringLiteral("C"));
        QCOMPARE(list_->cattleList().first().kupe, QStringLiteral("B"));
        QCOMPARE(AppStorage::readString(CowListController::kSortOrderKey),
                 std::optional<QString>("kupeDown"));

        server_->respond(200, pageOf(1, 60, true));
        list_->getList(ListSelect::gebe);
        QTRY_VERIFY(!list_->isLoading());
        server_->respondLater(500, 200, pageOf(900, 60, true)); // page 1 by name: overtaken
        server_->respond(200, pageOf(1000, 60, true));          // page 1 by birth
        before = sent();
        list_->changeSort(CowOrder::isim);
        QCOMPARE(lastBodyAfter(before).value("order").toString(), QStringLiteral("isim_asc"));
        list_->changeSort(CowOrder::dogumDown);
        QTRY_VERIFY(!list_->isLoading());
        // The overtaken page has been read by the client.
        QVERIFY(server_->waitForTaken());
        QCOMPARE(sent(), before + 2);
        QCOMPARE(lastBody().value("order").toString(), QStringLiteral("dogum_desc"));
        QCOMPARE(lastBody().value("page").toInt(), 1);
        QCOMPARE(list_->cattleList().first().id, 1000);
        QCOMPARE(list_->cattleList().size(), 60);
    }

    // A group on a complete list filters here; on a partial one it asks for the group's page 1.
    void herdFilter() {
        loadFarm(R"({"total":200})", R"({"kuru":3,"gebe":130})");
        server_->respond(200, pageOf(1, 3, true));
        list_->getList(ListSelect::kuru);
        QTRY_VERIFY(!list_->isLoading());
        const int before = sent();
        const HerdItem group = list_->herdSet().first();
        QCOMPARE(group.id, 7);
        QCOMPARE(list_->herdMenu().size(), 1);
        list_->changeHerd(group);
        QCOMPARE(sent(), before);
        QCOMPARE(list_->filteredRows().size(), 3);

        server_->respond(200, pageOf(10, 60, true));
        list_->getList(ListSelect::gebe);
        QTRY_VERIFY(!list_->isLoading());
        server_->respond(200, pageOf(10, 40, true));
        list_->changeHerd(group);
        QTRY_VERIFY(!list_->isLoading());
        QCOMPARE(lastBody().value("herd").toInt(), 7);
        QCOMPARE(list_->filteredRows().size(), 40);
        // Pages follow the group's member count: 40 rows are complete.
        const int grouped = sent();
        QCoro::waitFor(list_->getNextPage());
        QCOMPARE(sent(), grouped);
    }

    // Changes made in the detail pane, a removal, and a reset.
    void rowChangesAndReset() {
        loadFarm(R"({"total":3})", R"({"kuru":3})");
        server_->respond(200, pageOf(1, 3));
        list_->getList(ListSelect::kuru);
        QTRY_VERIFY(!list_->isLoading());
        ListCow changed = list_->cattleList().at(1);
        changed.name = QStringLiteral("Benekli");
        list_->updateCowInList(changed);
        QCOMPARE(list_->cowRows()->rows().at(1).name, QStringLiteral("Benekli"));
        QCOMPARE(list_->cattleList().at(1).name, QStringLiteral("Benekli"));

        // Removing none does nothing, not even the dashboard reload.
        int before = sent();
        const TimerWatch appTimers(QCoreApplication::instance());
        QCoro::waitFor(list_->removeCowFromList(std::nullopt));
        QCOMPARE(appTimers.ran(), QStringList());
        QVERIFY(waitCallsAnswered());
        QCOMPARE(sent(), before);
        QCOMPARE(list_->cattleList().size(), 3);

        // A new animal: the same selection loads again.
        ListCow added;
        added.id = 77;
        added.kupe = QStringLiteral("T77");
        list_->addNewCowToList(added);
        QCOMPARE(list_->cowRows()->rowCount(), 4);
        server_->respond(200, pageOf(1, 4));
        list_->getList(ListSelect::kuru);
        QTRY_VERIFY(!list_->isLoading());
        QCOMPARE(sent(), before + 1);

        // A reset keeps the search and the order and sends nothing.
        list_->updateSearch(QStringLiteral("T"));
        QCoro::waitFor(list_->changeSort(CowOrder::uyari));
        before = sent();
        const TimerWatch timers(list_);
        list_->resetListCtrl();
        QCOMPARE(list_->cowRows()->rowCount(), 0);
        QCOMPARE(list_->listSelect(), ListSelect::all);
        QCOMPARE(list_->searchText(), QStringLiteral("T"));
        QCOMPARE(list_->cowOrder(), CowOrder::uyari);
        QCOMPARE(timers.ran(), QStringList());
        QVERIFY(waitCallsAnswered());
        QCOMPARE(sent(), before);
    }

    // The rows are held once: sorts, removals and additions on the shown rows keep the service's order of
    // the loaded list.
    void loadOrderUnderSorts() {
        loadFarm(R"({"total":4})", R"({"kuru":4})");
        server_->respond(200, pageOf(1, 4));
        list_->getList(ListSelect::kuru);
        QTRY_VERIFY(!list_->isLoading());
        const auto tags = [](const QList<ListCow>& rows) {
            QStringList result;
            for (const ListCow& row : rows)
                result.append(row.kupe);
            return result;
        };
        QCoro::waitFor(list_->changeSort(CowOrder::kupeDown));
        QCOMPARE(tags(list_->cowRows()->rows()), QStringList({"T4", "T3", "T2", "T1"}));
        server_->respond(200, summary(R"({"total":3})", R"({"kuru":3})"));
        QCoro::waitFor(list_->removeCowFromList(list_->cowRows()->rows().at(2)));
        ListCow added;
        added.id = 77;
        added.kupe = QStringLiteral("T77");
        list_->addNewCowToList(added);
        QCOMPARE(tags(list_->cowRows()->rows()), QStringList({"T4", "T3", "T1", "T77"}));
        QCOMPARE(tags(list_->cattleList()), QStringList({"T1", "T3", "T4", "T77"}));
        QCoro::waitFor(list_->changeSort(CowOrder::kupe));
        QCOMPARE(tags(list_->cowRows()->rows()), QStringList({"T1", "T3", "T4", "T77"}));
        QCoro::waitFor(list_->changeSort(CowOrder::kayitDown));
        QCOMPARE(tags(list_->cowRows()->rows()), QStringList({"T77", "T4", "T3", "T1"}));
        QCOMPARE(tags(list_->cattleList()), QStringList({"T1", "T3", "T4", "T77"}));
    }

    // The list's search keeps each row's folded texts: a changed, moved or removed row and another
    // language are searched as they are now, not as they were folded.
    void searchFollowsChanges() {
        loadFarm(R"({"total":3})", R"({"kuru":3})");
        server_->respond(200, envelope(R"({"cowlist":[{"id":1,"kupe":"K1","name":"Işık"},)"
                                       R"({"id":2,"kupe":"K2","name":"İnci"},)"
                                       R"({"id":3,"kupe":"K3","name":"ilk"}],"count":3})"));
        list_->getList(ListSelect::kuru);
        QTRY_VERIFY(!list_->isLoading());
        const auto shown = [this] {
            QStringList tags;
            for (const ListCow& row : list_->filteredRows())
                tags.append(row.kupe);
            return tags;
        };
        list_->updateSearch(QStringLiteral("ilk"));
        QCOMPARE(shown(), QStringList({"K3"}));
        ListCow renamed = list_->cattleList().at(2);
        renamed.name = QStringLiteral("Benekli");
        list_->updateCowInList(renamed);
        QCOMPARE(shown(), QStringList());
        renamed = list_->cattleList().at(0);
        renamed.name = QStringLiteral("İlkbahar");
        list_->updateCowInList(renamed);
        QCOMPARE(shown(), QStringList({"K1"}));

        list_->updateSearch(QStringLiteral("K"));
        QCoro::waitFor(list_->changeSort(CowOrder::kupeDown));
        QCOMPARE(shown(), QStringList({"K3", "K2", "K1"}));
        list_->updateSearch(QStringLiteral("nci"));
        QCOMPARE(shown(), QStringList({"K2"}));
        QVERIFY(list_->cowRows()->remove(3));
        list_->updateSearch(QStringLiteral("bahar"));
        QCOMPARE(shown(), QStringList({"K1"}));

        // "I" is the dotless one in Turkish only.
        list_->updateSearch(QStringLiteral("I"));
        QCOMPARE(shown(), QStringList());
        Localization::instance().setCurrentLocale(QLocale(QLocale::English));
        QCOMPARE(shown(), QStringList({"K2", "K1"}));
    }

    // Both sides are lower-cased by the current language: in Turkish "I" is "ı" and "İ" is "i".
    void search_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("ab") << "ab" << QLocale::Turkish << QStringList{"TR-AB12"};
        QTest::newRow("ışık") << "ışık" << QLocale::Turkish << QStringList{"K1"};
        QTest::newRow("İNCİ") << "İNCİ" << QLocale::Turkish << QStringList{"K2"};
        QTest::newRow("ilk") << "ilk" << QLocale::Turkish << QStringList{"K3"};
        QTest::newRow("I in Turkish") << "I" << QLocale::Turkish << QStringList{"K1"};
        QTest::newRow("I in English") << "I" << QLocale::English << QStringList{"K1", "K2", "K3"};
        QTest::newRow("ilk in English") << "ilk" << QLocale::English << QStringList{"K3"};
        QTest::newRow("untrimmed") << "ilk " << QLocale::Turkish << QStringList{};
        QTest::newRow("empty") << "" << QLocale::Turkish << QStringList{"K1", "K2", "K3", "TR-AB12"};
    }
    void search() {
        QFETCH(QString, search);
        QFETCH(QLocale::Language, language);
        QFETCH(QStringList, kept);
        const QList<ListCow> rows{named("K1", "Işık"), named("K2", "İnci"), named("K3", "ilk"),
                                  named("TR-AB12", "")};
        QStringList result;
        for (const ListCow& row : rows) {
            if (CowListController::matchesSearch(row, search, QLocale(language)))
                result.append(row.kupe);
        }
        QCOMPARE(result, kept);
    }

    // A herd badge's initial: the first grapheme, upper-cased by the current language's rules.
    void herdInitial_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<QString>("initial");
        QTest::newRow("dotless i in Turkish") << "ılgın" << QLocale::Turkish << "I";
        QTest::newRow("i in Turkish") << "inek" << QLocale::Turkish << "İ";
        QTest::newRow("i in English") << "inek" << QLocale::English << "I";
        QTest::newRow("combining accent")
            << QStringLiteral("e\u0301lif") << QLocale::English << QStringLiteral("E\u0301");
        QTest::newRow("flag") << QStringLiteral("\U0001F1F9\U0001F1F7 grup") << QLocale::Turkish
                              << QStringLiteral("\U0001F1F9\U0001F1F7");
        QTest::newRow("empty") << "" << QLocale::Turkish << " ";
    }
    void herdInitial() {
        QFETCH(QString, name);
        QFETCH(QLocale::Language, language);
        QFETCH(QString, initial);
        Localization::instance().setCurrentLocale(QLocale(language));
        QCOMPARE(CowListLook::herdInitial(name), initial);
    }

    // What a row shows for its values: class pictures, warning colours, badge colours, the sort items.
    void rowLook() {
        QCOMPARE(CowListLook::classIcon(4), QStringLiteral("assets/icons/ic_duve.png"));
        QCOMPARE(CowListLook::classPlaceholder(4), QStringLiteral("assets/icons/plc_duve.png"));
        QCOMPARE(CowListLook::classIcon(7), QStringLiteral("assets/icons/ic_inek.png"));
        QCOMPARE(CowListLook::classPlaceholder(1), QStringLiteral("assets/icons/plc_buzagi.png"));
        QCOMPARE(CowListLook::uyariColor(1).rgba(), 0xFFAA1411u);
        QCOMPARE(CowListLook::uyariColor(2).rgba(), 0xFFA34D0Cu);
        QCOMPARE(CowListLook::uyariColor(3).rgba(), 0xFF059472u);
        QCOMPARE(CowListLook::uyariColor(0).rgba(), 0xFF059472u);
        QVERIFY(!CowListLook::hasHerdColor(0));
        QVERIFY(!CowListLook::hasHerdColor(25));
        QCOMPARE(CowListLook::herdColor(1).rgba(), 0xFF2F4F4Fu);
        QCOMPARE(CowListLook::herdColor(24).rgba(), 0xFFFF69B4u);
        for (const ListSelect::Value young : {ListSelect::buzagi, ListSelect::dana, ListSelect::tosun})
            QCOMPARE(CowListLook::sortItems(young).size(), 9);
        QCOMPARE(CowListLook::sortItems(ListSelect::gebe).size(), 10);
        QVERIFY(!CowListLook::sortItems(ListSelect::buzagi).contains(int(CowOrder::calving)));
    }

    // Local orders: by id descending the newest first; warning level 0 before 1 and 2; ties keep their order.
    void localOrders() {
        ListCow a = named("B", "x");
        a.id = 1;
        a.uyari = 2;
        ListCow b = named("A", "x");
        b.id = 2;
        b.uyari = 0;
        ListCow c = named("A", "y");
        c.id = 3;
        c.uyari = 1;
        const TextOrder names(QLocale(QLocale::Turkish, QLocale::Turkey));
        QVERIFY(CowListController::sortsBefore(CowOrder::kayitDown, c, a, names));
        QVERIFY(CowListController::sortsBefore(CowOrder::uyari, b, c, names));
        QVERIFY(CowListController::sortsBefore(CowOrder::uyari, c, a, names));
        QVERIFY(!CowListController::sortsBefore(CowOrder::kupe, b, c, names));
        QVERIFY(!CowListController::sortsBefore(CowOrder::kupe, c, b, names));
        QVERIFY(CowListController::sortsBefore(CowOrder::kupeDown, a, b, names));
    }

    // The list's edge cases as scripts of steps against scripted replies, with the list pages they ask for
    // ("<list> <page> <order> <herd>") and what the list holds at the end. Steps: "reply N" (the next
    // request gets N new rows; "replyG N M": rows of group 7 of M members; "late MS N": answered MS later),
    // "open L" (and wait for its first page), "start L" (not waiting), "last" (the last row is built),
    // "sort O", "herd" (the group of the loaded rows), "search T", "select I" (highlight row I), "add" (a new
    // animal), "removeNone", "reset", "retry" (the empty first page's retry fires), "settle" (every call is
    // answered and no timer of the list or the application is armed).
    void edgeCases_data() {
        QTest::addColumn<QByteArray>("numbers");
        QTest::addColumn<QByteArray>("durums");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("highlighted");
        const QByteArray herd = R"({"total":200})";
        const QByteArray pregnant = R"({"gebe":130,"kuru":3,"besi":70})";
        QTest::newRow("second open of all sends nothing, keeps rows, search and highlight")
            << QByteArray(R"({"total":3})") << QByteArray("{}")
            << "reply 3; open all; search T; select 0; open all" << QStringList{"all 1 kayit_asc -1"} << 3
            << "T" << true;
        QTest::newRow("open while a first page is awaited is ignored")
            << herd << pregnant << "late 300 60; start gebe; open kuru" << QStringList{"gebe 1 kayit_asc -1"}
            << 60 << "" << false;
        QTest::newRow("after a new animal the same selection loads again")
            << herd << pregnant << "reply 3; open kuru; add; reply 4; open kuru"
            << QStringList{"kuru 1 kayit_asc -1", "kuru 1 kayit_asc -1"} << 4 << "" << false;
        QTest::newRow("empty first page of all with 12 counted: one retry, then none")
            << QByteArray(R"({"total":12})") << QByteArray("{}")
            << "reply 0; reply 0; open all; retry; settle"
            << QStringList{"all 1 kayit_asc -1", "all 1 kayit_asc -1"} << 0 << "" << false;
        QTest::newRow("empty first page of another selection: no retry")
            << QByteArray(R"({"total":12})") << QByteArray(R"({"gebe":4})") << "reply 0; open gebe; settle"
            << QStringList{"gebe 1 kayit_asc -1"} << 0 << "" << false;
        QTest::newRow("pregnant 130: pages 2 and 3, no 4th")
            << herd << pregnant << "reply 60; open gebe; reply 60; last; reply 10; last; last; last"
            << QStringList{"gebe 1 kayit_asc -1", "gebe 2 kayit_asc -1", "gebe 3 kayit_asc -1"} << 130 << ""
            << false;
        QTest::newRow("fattening 70: pages 1 and 2, no 3rd")
            << herd << pregnant << "reply 60; open besi; reply 10; last; last"
            << QStringList{"besi 1 kayit_asc -1", "besi 2 kayit_asc -1"} << 70 << "" << false;
        QTest::newRow("sort to the order already chosen")
            << herd << pregnant << "reply 3; open kuru; sort kayit" << QStringList{"kuru 1 kayit_asc -1"} << 3
            << "" << false;
        QTest::newRow("sort of a complete list is local")
            << herd << pregnant << "reply 3; open kuru; sort kupeDown" << QStringList{"kuru 1 kayit_asc -1"}
            << 3 << "" << false;
        QTest::newRow("sort of a partial list asks page 1 in the new order")
            << herd << pregnant << "reply 60; open gebe; reply 60; last; reply 60; sort isim"
            << QStringList{"gebe 1 kayit_asc -1", "gebe 2 kayit_asc -1", "gebe 1 isim_asc -1"} << 60 << ""
            << false;
        QTest::newRow("sort of a partial list keeps the herd filter")
            << herd << pregnant
            << "replyG 60 100; open gebe; replyG 60 100; herd; replyG 60 100; sort isimDown"
            << QStringList{"gebe 1 kayit_asc -1", "gebe 1 kayit_asc 7", "gebe 1 isim_desc 7"} << 60 << ""
            << false;
        QTest::newRow("removing none changes nothing and reloads nothing")
            << herd << pregnant << "reply 3; open kuru; removeNone; settle"
            << QStringList{"kuru 1 kayit_asc -1"} << 3 << "" << false;
        QTest::newRow("reset keeps the search and the order and sends nothing")
            << herd << pregnant << "reply 3; open kuru; search T; sort uyari; reset; settle"
            << QStringList{"kuru 1 kayit_asc -1"} << 0 << "T" << false;
        QTest::newRow("a search that hides the highlighted row takes the highlight")
            << herd << pregnant << "reply 3; open kuru; select 1; search T3"
            << QStringList{"kuru 1 kayit_asc -1"} << 3 << "T3" << false;
        QTest::newRow("a search that keeps the highlighted row keeps the highlight")
            << herd << pregnant << "reply 3; open kuru; select 1; search t2"
            << QStringList{"kuru 1 kayit_asc -1"} << 3 << "t2" << true;
    }
    void edgeCases() {
        QFETCH(QByteArray, numbers);
        QFETCH(QByteArray, durums);
        QFETCH(QString, steps);
        QFETCH(QStringList, pages);
        QFETCH(int, rows);
        QFETCH(QString, search);
        QFETCH(bool, highlighted);
        loadFarm(numbers, durums);
        const int before = sent();
        TimerWatch timers(list_);
        const TimerWatch appTimers(QCoreApplication::instance());
        int retries = 0;
        qint64 next = 1;
        for (const QString& step : steps.split(QStringLiteral("; "))) {
            const QStringList w = step.split(u' ');
            const QString& verb = w.at(0);
            if (verb == u"reply" || verb == u"replyG") {
                server_->respond(200, pageOf(next, w.at(1).toInt(), verb == u"replyG",
                                             w.size() > 2 ? w.at(2).toInt() : 40));
                next += w.at(1).toInt();
            } else if (verb == u"late") {
                server_->respondLater(w.at(1).toInt(), 200, pageOf(next, w.at(2).toInt()));
                next += w.at(2).toInt();
            } else if (verb == u"open" || verb == u"start") {
                list_->getList(enumFromKey<ListSelect::Value>(w.at(1)).value());
                if (verb == u"open")
                    QTRY_VERIFY(!list_->isLoading());
            } else if (verb == u"last") {
                QCoro::waitFor(list_->getNextPage());
            } else if (verb == u"sort") {
                QCoro::waitFor(list_->changeSort(enumFromKey<CowOrder::Value>(w.at(1)).value()));
                QTRY_VERIFY(!list_->isLoading());
            } else if (verb == u"herd") {
                list_->changeHerd(list_->herdSet().first());
                QTRY_VERIFY(!list_->isLoading());
            } else if (verb == u"search") {
                list_->updateSearch(w.at(1));
            } else if (verb == u"select") {
                list_->setSelectCow(list_->cowRows()->rows().at(w.at(1).toInt()));
            } else if (verb == u"add") {
                ListCow added;
                added.id = 9999;
                added.kupe = QStringLiteral("NEW");
                list_->addNewCowToList(added);
            } else if (verb == u"removeNone") {
                QCoro::waitFor(list_->removeCowFromList(std::nullopt));
            } else if (verb == u"reset") {
                list_->resetListCtrl();
            } else if (verb == u"retry") {
                QVERIFY(timers.waitFired(QStringLiteral("emptyPageRetryTimer"), ++retries));
            } else if (verb == u"settle") {
                QVERIFY(waitCallsAnswered());
                QCOMPARE(timers.armed(), QStringList());
                QCOMPARE(appTimers.armed(), QStringList());
            } else {
                QFAIL(qPrintable(step));
            }
        }
        QStringList asked;
        for (qsizetype i = before; i < server_->requests().size(); ++i) {
            const ScriptedServer::Request& request = server_->requests().at(i);
            // Nothing but list pages: no dashboard reload either.
            QVERIFY2(request.path.endsWith("/cowlist1"), request.path.constData());
            const QJsonObject body = request.json();
            asked.append(QStringLiteral("%1 %2 %3 %4")
                             .arg(body.value("list").toString())
                             .arg(body.value("page").toInt())
                             .arg(body.value("order").toString())
                             .arg(body.value("herd").toInt()));
        }
        QCOMPARE(asked, pages);
        QCOMPARE(list_->cowRows()->rowCount(), rows);
        QCOMPARE(list_->searchText(), search);
        QCOMPARE(list_->selectedCowId() >= 0, highlighted);
    }

private:
    QJsonObject lastBodyAfter(int count) {
        server_->waitForRequests(count + 1);
        return server_->requests().at(count).json();
    }
};

QTEST_GUILESS_MAIN(TstCowListReplies)
#include "tst_cowlist_replies.moc"
