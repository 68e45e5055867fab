// Bulk entry's controller against the real stand-in: the animals by group with their selection and values
// kept by animal, the search that only hides rows, the values a category change clears, the request each
// category sends, and the save that waits for the service and keeps every entry when it is refused.
#include "app_controller.h"
#include "bulk_event_controller.h"
#include "bulk_event_opening.h"
#include "cattle_vm.h"
#include "clock.h"
#include "event_offers.h"
#include "events_controller.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
constexpr qint64 kFarm = 4;

QStringList kupes(const QList<EventCow>& cows) {
    QStringList out;
    for (const EventCow& c : cows)
        out << c.kupe;
    return out;
}

QStringList sent(const BulkEventRequest& request, const QHash<qint64, QString>& tags) {
    QStringList out;
    for (const BulkEvent& cow : request.cows)
        out << QStringLiteral("%1=%2").arg(tags.value(cow.hid)).arg(cow.deger);
    return out;
}

} // namespace

class TstBulkEventController : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<FarmFixture> farm_;
    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<BulkEventOpening> opening_;
    QHash<QString, qint64> ids_;
    QHash<qint64, QString> tags_;

    BulkEventController* bulk() { return opening_->controller(); }
    qint64 id(const char* kupe) const { return ids_.value(QString::fromLatin1(kupe)); }
    void select(std::initializer_list<const char*> tags) {
        for (const char* tag : tags)
            bulk()->toggleSelected(id(tag));
    }
    qint64 storedEvents() {
        return farm_->db().scalar(QStringLiteral("SELECT count(*) FROM events")).toLongLong();
    }
    int valueOf(const char* kupe) {
        for (const EventCow& c : bulk()->allCows())
            if (c.hid == id(kupe))
                return c.evtDeger;
        return -999;
    }

private slots:
    void initTestCase() {
        QVERIFY(service_.start());
        ServiceCalls calls(service_);
        farm_ = std::make_unique<FarmFixture>(calls, service_.dataDir(), kFarm);
        const auto add = [this](const char* kupe, int gender, int bornDaysAgo) {
            const qint64 id = farm_->animal(QString::fromLatin1(kupe), gender, bornDaysAgo);
            ids_.insert(QString::fromLatin1(kupe), id);
            tags_.insert(id, QString::fromLatin1(kupe));
            return id;
        };
        add("A1", 1, 500);                          // a young bull
        farm_->event(add("C1", 0, 1500), "DY", 10); // fresh, milking
        for (const char* open : {"C2", "C3", "C4"})
            farm_->event(add(open, 0, 1500), "DY", 100); // open
        for (const char* pregnant : {"P1", "P2"}) {
            const qint64 cow = add(pregnant, 0, 1500);
            farm_->event(cow, "DY", 200);
            farm_->event(cow, "TY", 60, 0, QStringLiteral("Boğa, TR9"));
        }
        add("H1", 0, 500); // a heifer
        farm_->db().exec(QStringLiteral("UPDATE animals SET name = 'Işık' WHERE id = ?"), {id("C2")});
        farm_->db().exec(QStringLiteral("UPDATE animals SET name = 'ilk' WHERE id = ?"), {id("C3")});
        farm_->rederive();
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(kEmail, kPass));
        QVERIFY(Registry::instance().find<AppController>()->isSignedIn());
        Localization::instance().setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        opening_ = std::make_unique<BulkEventOpening>();
        QVERIFY(bulk());
        QCOMPARE(Registry::instance().find<BulkEventController>(), bulk());
        QTRY_COMPARE(bulk()->allCows().size(), 8);
    }
    void cleanup() {
        Clock::reset();
        opening_.reset();
        QVERIFY(!Registry::instance().isRegistered<BulkEventController>());
        Registry::instance().clear();
        storage_.reset();
    }

    // Groups follow the service's flags; the list is ordered by ear tag or by name.
    void groupsAndOrder() {
        QAbstractItemModelTester tester(bulk()->rowsModel());
        QCOMPARE(bulk()->rowsModel()->count(), 8);
        bulk()->changeGrupSelected(EventCowSelect::open);
        QCOMPARE(kupes(bulk()->shownCows()), QStringList({"C2", "C3", "C4"}));
        bulk()->changeGrupSelected(EventCowSelect::pregnant);
        QCOMPARE(kupes(bulk()->shownCows()), QStringList({"P1", "P2"}));
        QCOMPARE(bulk()->eventCats(), bulkEventOffer(EventCowSelect::pregnant));
        bulk()->changeGrupSelected(EventCowSelect::male);
        QCOMPARE(kupes(bulk()->shownCows()), QStringList({"A1"}));
        bulk()->changeGrupSelected(EventCowSelect::cows);
        bulk()->changeOrder(BulkEventController::ByName);
        // Names in the Turkish alphabet, I before İ and i: "C1 adı" < "C4 adı" < "Işık" < "ilk" < "P1 adı".
        QCOMPARE(kupes(bulk()->visibleCows()), QStringList({"C1", "C4", "C2", "C3", "P1", "P2"}));
    }

    // A group change keeps each animal's selection and value; only the group's selected ones count and go.
    void groupChangeKeepsSelectionAndValues() {
        bulk()->changeGrupSelected(EventCowSelect::cows);
        select({"C1", "C2", "P1"});
        bulk()->changeCategory(EventCat::KO);
        bulk()->setWeightText(id("C1"), QStringLiteral("412"));
        bulk()->setWeightText(id("P1"), QStringLiteral("385,7"));
        QCOMPARE(bulk()->selectedCount(), 3);
        // One change of group tells the screen once that the group, its categories and the count changed.
        QSignalSpy groups(bulk(), &BulkEventController::groupChanged);
        QSignalSpy counts(bulk(), &BulkEventController::selectionChanged);
        bulk()->changeGrupSelected(EventCowSelect::pregnant);
        QCOMPARE(groups.count(), 1);
        QCOMPARE(counts.count(), 1);
        QCOMPARE(bulk()->selectedCat(), std::optional(EventCat::KO));
        QCOMPARE(bulk()->selectedCount(), 1);
        QCOMPARE(sent(bulk()->pendingRequest(), tags_), QStringList({"P1=385"}));
        bulk()->changeGrupSelected(EventCowSelect::cows);
        QCOMPARE(bulk()->selectedCount(), 3);
        QCOMPARE(sent(bulk()->pendingRequest(), tags_), QStringList({"C1=412", "C2=0", "P1=385"}));
        // A group without KO clears the category and the drop-down's choice; weights stay for a return.
        bulk()->changeGrupSelected(EventCowSelect::dry);
        QCOMPARE(bulk()->selectedCatValue(), -1);
        QCOMPARE(valueOf("C1"), 412);
    }

    // The search only hides rows: select-all and the count work on the whole group.
    void searchOnlyHides() {
        bulk()->changeSearch(QStringLiteral("zzz"));
        QCOMPARE(bulk()->rowsModel()->count(), 0);
        bulk()->toggleAllSelection(true);
        QVERIFY(bulk()->selectAll());
        QCOMPARE(bulk()->selectedCount(), 8);
        bulk()->changeCategory(EventCat::DW);
        QCOMPARE(bulk()->pendingRequest().cows.size(), 8);
        bulk()->toggleAllSelection(false);
        QCOMPARE(bulk()->selectedCount(), 0);
        // Trimmed and folded by the language: in Turkish "I" is "ı".
        bulk()->changeSearch(QStringLiteral(" IŞIK "));
        QCOMPARE(kupes(bulk()->visibleCows()), QStringList({"C2"}));
        bulk()->changeSearch(QStringLiteral("İLK"));
        QCOMPARE(kupes(bulk()->visibleCows()), QStringList({"C3"}));
    }

    // Each keystroke shows what the whole group filtered afresh would show; one that narrows or widens the
    // rows removes or inserts them where they stand, so the list keeps the rows it has made.
    void keystrokesChangeRowsInPlace() {
        QAbstractItemModelTester tester(bulk()->rowsModel());
        QSignalSpy resets(bulk()->rowsModel(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(bulk()->rowsModel(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(bulk()->rowsModel(), &QAbstractItemModel::rowsInserted);
        const struct {
            const char* typed;
            QStringList shown;
            bool inPlace;
        } steps[] = {
            {"c", {"C1", "C2", "C3", "C4"}, true},
            {"c1", {"C1"}, true},
            {"c", {"C1", "C2", "C3", "C4"}, true},
            {"", {"A1", "C1", "C2", "C3", "C4", "H1", "P1", "P2"}, true},
            {"p", {"P1", "P2"}, true},
            // Not a longer search: filtered afresh, and still more rows around the same two.
            {"adı", {"A1", "C1", "C4", "H1", "P1", "P2"}, true},
            {"ilk", {"C3"}, false},
        };
        for (const auto& step : steps) {
            const qsizetype before = resets.size();
            bulk()->changeSearch(QString::fromUtf8(step.typed));
            QCOMPARE(kupes(bulk()->visibleCows()), step.shown);
            QCOMPARE(bulk()->rowsModel()->count(), step.shown.size());
            QCOMPARE(resets.size() == before, step.inPlace);
        }
        QVERIFY(!removed.isEmpty());
        QVERIFY(!inserted.isEmpty());
        // The rows still find their animals after the changes in place.
        bulk()->changeSearch(QStringLiteral("c"));
        QSignalSpy changed(bulk()->rowsModel(), &QAbstractItemModel::dataChanged);
        bulk()->toggleSelected(id("C3"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 2);
    }

    // Test results belong to the group they were given in: a group without GK zeroes them.
    void gkClearedByGroupZeroesItsValues() {
        bulk()->changeGrupSelected(EventCowSelect::pregnant);
        bulk()->changeCategory(EventCat::GK);
        select({"P1", "P2"});
        bulk()->setValue(id("P1"), 1);
        bulk()->setValue(id("P2"), 1);
        QSignalSpy changed(bulk()->rowsModel(), &QAbstractItemModel::dataChanged);
        bulk()->changeGrupSelected(EventCowSelect::all);
        QCOMPARE(bulk()->selectedCatValue(), -1);
        QCOMPARE(valueOf("P1"), 0);
        QCOMPARE(valueOf("P2"), 0);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(bulk()->selectedCount(), 2);
    }

    // A value entered under one category does not travel under another, except between the weighings.
    void categoryChangeResetsValues() {
        bulk()->changeGrupSelected(EventCowSelect::heifers);
        bulk()->changeCategory(EventCat::KO);
        select({"H1"});
        bulk()->setWeightText(id("H1"), QStringLiteral("250"));
        bulk()->changeCategory(EventCat::BA);
        QCOMPARE(valueOf("H1"), 250);
        bulk()->changeCategory(EventCat::KG);
        QCOMPARE(valueOf("H1"), 0);
        bulk()->setInfo(QStringLiteral("left from before"));
        QCOMPARE(bulk()->pendingRequest().einfo, QString());
    }

    // What each category sends, for the group's selected animals in the group's order.
    void payloads_data() {
        QTest::addColumn<int>("cat");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QStringList>("weights"); // C2, C3 weight texts
        QTest::addColumn<QString>("einfo");
        QTest::addColumn<QStringList>("cows");
        QTest::newRow("HG at 10 days") << int(EventCat::HG) << QStringLiteral(" Mastitis ") << QStringList()
                                       << "Mastitis" << QStringList({"C2=10", "C3=10"});
        QTest::newRow("AY") << int(EventCat::AY) << QStringLiteral("Şap") << QStringList() << "Şap"
                            << QStringList({"C2=0", "C3=0"});
        QTest::newRow("TY from the picker")
            << int(EventCat::TY) << QStringLiteral("Karabaş, TR77") << QStringList() << "Karabaş, TR77"
            << QStringList({"C2=0", "C3=0"});
        QTest::newRow("KO") << int(EventCat::KO) << QStringLiteral("ignored") << QStringList({"412", "385"})
                            << "" << QStringList({"C2=412", "C3=385"});
    }
    void payloads() {
        QFETCH(int, cat);
        QFETCH(QString, info);
        QFETCH(QStringList, weights);
        QFETCH(QString, einfo);
        QFETCH(QStringList, cows);
        bulk()->changeGrupSelected(EventCowSelect::open);
        bulk()->changeCategory(cat);
        select({"C3", "C2"});
        bulk()->changeTreatDays(10.2);
        bulk()->setInfo(info);
        bulk()->setNote(QStringLiteral("  not  "));
        for (int i = 0; i < weights.size(); ++i)
            bulk()->setWeightText(id(i == 0 ? "C2" : "C3"), weights[i]);
        const BulkEventRequest request = bulk()->pendingRequest();
        QCOMPARE(request.sid, kFarm);
        QCOMPARE(request.email, kEmail);
        QCOMPARE(request.cat, EventCat::name(EventCat::Value(cat)));
        QCOMPARE(request.einfo, einfo);
        QCOMPARE(request.not_, QStringLiteral("not"));
        QCOMPARE(sent(request, tags_), cows);
        QCOMPARE(request.edate.size(), 19);
    }

    // A refused check keeps the dialog's entries and shows its message for three seconds.
    void refusedCheckShowsMessage() {
        QSignalSpy saved(bulk(), &BulkEventController::saved);
        QVERIFY(!QCoro::waitFor(bulk()->saveBulkEvent()));
        QCOMPARE(bulk()->message(), Localization::instance().translate(QStringLiteral("AddCowEvt_durumsec")));
        bulk()->changeCategory(EventCat::KO);
        select({"C1"});
        bulk()->setWeightText(id("C1"), QStringLiteral("-3"));
        QVERIFY(!QCoro::waitFor(bulk()->saveBulkEvent()));
        QCOMPARE(bulk()->message(), Localization::instance().translate(QStringLiteral("EventBulk_kiloerr")));
        // The message's own timer holds it for three seconds; it goes when that timer ends, not before.
        const QTimer* timer = bulk()->messageTimer();
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(bulk()->message(), QString(), 15000);
        QVERIFY(!timer->isActive());
        QCOMPARE(saved.count(), 0);
        QCOMPARE(valueOf("C1"), -3);
    }

    // A weight typed as the language writes it is the figure it shows; a text that does not read keeps the
    // animal's value and stops the save with its own message until the field reads again.
    void weightTextsReadAsTheLanguageWrites() {
        bulk()->changeCategory(EventCat::KO);
        select({"C1"});
        bulk()->setWeightText(id("C1"), QStringLiteral("1.000"));
        QCOMPARE(valueOf("C1"), 1000);
        bulk()->setWeightText(id("C1"), QStringLiteral("41.5"));
        QCOMPARE(valueOf("C1"), 1000);
        QVERIFY(!QCoro::waitFor(bulk()->saveBulkEvent()));
        QCOMPARE(bulk()->message(), Localization::instance().translate(QStringLiteral("shared_sayiokunmaz")));
        bulk()->setWeightText(id("C1"), QStringLiteral("2.001"));
        QVERIFY(!QCoro::waitFor(bulk()->saveBulkEvent()));
        QCOMPARE(bulk()->message(), Localization::instance().translate(QStringLiteral("EventBulk_kiloerr")));
        QCOMPARE(valueOf("C1"), 2001);
    }

    // The service's refusal keeps every entry and shows its message; nothing is stored.
    void refusedSaveKeepsEntries() {
        const qint64 before = storedEvents();
        bulk()->changeGrupSelected(EventCowSelect::cows);
        bulk()->changeCategory(EventCat::DY);
        select({"C4", "C1"}); // C1 calved 10 days ago
        QSignalSpy saving(bulk(), &BulkEventController::savingChanged);
        QSignalSpy saved(bulk(), &BulkEventController::saved);
        QVERIFY(!QCoro::waitFor(bulk()->saveBulkEvent()));
        QCOMPARE(saving.count(), 2);
        QVERIFY(!bulk()->saving());
        QCOMPARE(saved.count(), 0);
        QCOMPARE(bulk()->message(),
                 Localization::instance().translate(QStringLiteral("AddCowEvt_tutarsizDY")));
        QCOMPARE(bulk()->selectedCat(), std::optional(EventCat::DY));
        QCOMPARE(bulk()->selectedCount(), 2);
        QCOMPARE(storedEvents(), before);
    }

    // A stored entry is reported, and the event log shows it when its day is in the log's range.
    void storedSaveReloadsTheLog() {
        EventsController* log = Registry::instance().find<EventsController>();
        QVERIFY(log);
        QTRY_VERIFY(!log->isLoading());
        const qsizetype logged = log->eventList().size();
        CattleVM* vm = Registry::instance().find<CattleVM>();
        QVERIFY(vm);
        const int counted = vm->eventCount();
        bulk()->changeCategory(EventCat::KO);
        select({"C3", "C4"});
        bulk()->setWeightText(id("C3"), QStringLiteral("412,9"));
        bulk()->setWeightText(id("C4"), QStringLiteral("385"));
        QSignalSpy saved(bulk(), &BulkEventController::saved);
        QVERIFY(QCoro::waitFor(bulk()->saveBulkEvent()));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(farm_->db()
                     .scalar(QStringLiteral("SELECT group_concat(deger) FROM (SELECT deger FROM events WHERE "
                                            "farm_id = ? AND cat = 'KO' ORDER BY animal_id)"),
                             {kFarm})
                     .toString(),
                 QStringLiteral("412,385"));
        QTRY_COMPARE(log->eventList().size(), logged + 2);
        // The dashboard follows a moment later.
        QTRY_COMPARE_WITH_TIMEOUT(vm->eventCount(), counted + 2, 5000);
    }

    // A new entry is dated now.
    void eventDateIsNow() {
        QVERIFY(bulk()->eventDate().secsTo(QDateTime::currentDateTime()) < 60);
    }

    // The entry's moment is the app's clock; the earliest day offered is 500 calendar days before it, from
    // its first moment, whatever the time of day.
    void firstDateIsCalendarDays_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("first");
        QTest::newRow("over a leap day") << QDateTime(QDate(2025, 5, 15), QTime(16, 20)) << QDate(2024, 1, 1);
        QTest::newRow("at midnight") << QDateTime(QDate(2024, 3, 1), QTime(0, 0)) << QDate(2022, 10, 18);
        QTest::newRow("before midnight") << QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59))
                                         << QDate(2022, 10, 18);
    }
    void firstDateIsCalendarDays() {
        QFETCH(QDateTime, now);
        QFETCH(QDate, first);
        opening_.reset();
        Clock::setNow(now);
        opening_ = std::make_unique<BulkEventOpening>();
        QCOMPARE(bulk()->eventDate(), now);
        QCOMPARE(bulk()->firstDate(), QDateTime(first, QTime(0, 0)));
        Clock::reset();
    }
};

QTEST_GUILESS_MAIN(TstBulkEventController)
#include "tst_bulk_event_controller.moc"
