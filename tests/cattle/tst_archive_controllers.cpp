// The archives' controllers against the real stand-in: the deleted list with its restore and the
// dashboard's count after it, the disposed archive's groups, years, events, restore and delete for good,
// refusals that change nothing, and the controllers' lifetimes (the dialog's list, sign-out, farm change).
// Through a line to the stand-in that keeps chosen answers back: a second restore or delete of an animal
// whose first is on its way sends nothing, and a list asked for before a write does not bring it back.
#include "app_binding.h"
#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "calls_answered.h"
#include "cattle_vm.h"
#include "cowlist_controller.h"
#include "deleted_controller.h"
#include "disposed_controller.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "registry.h"
#include "scripted_server.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

namespace {

const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
constexpr qint64 kFarm = 4;

QString farmMoment(qint64 secondsFromNow) {
    return QDateTime::currentDateTime()
        .addSecs(secondsFromNow)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QStringList kupes(const QList<DisposedCow>& cows) {
    QStringList tags;
    for (const DisposedCow& cow : cows)
        tags << cow.kupe;
    return tags;
}

} // namespace

class TstArchiveControllers : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<FarmFixture> farm_;
    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ScriptedServer> line_;
    QHash<QString, qint64> ids_;
    int year_ = 0;
    int fresh_ = 0;

    // The calls of `endpoint` the service has answered so far, by its log.
    qsizetype calls(const char* endpoint) { return service_.settledOutput().count(endpoint); }
    qint64 disposed(const char* kupe, const QString& day, const char* reason, int bornDaysAgo = 1500) {
        const qint64 id =
            farm_->animal(QString::fromLatin1(kupe), 0, bornDaysAgo, {}, QStringLiteral("disposed"));
        farm_->db().exec(QStringLiteral("UPDATE animals SET dis_date = ?, dis_reason = ? WHERE id = ?"),
                         {day, QString::fromLatin1(reason), id});
        ids_[QString::fromLatin1(kupe)] = id;
        return id;
    }
    qint64 deleted(const char* kupe, qint64 secondsAgo) {
        const qint64 id = farm_->animal(QString::fromLatin1(kupe), 0, 900, {}, QStringLiteral("deleted"));
        farm_->db().exec(QStringLiteral("UPDATE animals SET deleted_at = ? WHERE id = ?"),
                         {farmMoment(-secondsAgo), id});
        ids_[QString::fromLatin1(kupe)] = id;
        return id;
    }
    QString status(const char* kupe) {
        return farm_->db()
            .scalar(QStringLiteral("SELECT status FROM animals WHERE id = ?"), {ids_[kupe]})
            .toString();
    }
    DisposedController* archive() {
        DisposedController* ctrl = Registry::instance().find<DisposedController>();
        [&] {
            QVERIFY(ctrl);
            QTRY_VERIFY(ctrl->total() > 0 || calls("dislist") > 0);
        }();
        return ctrl;
    }
    DisposedCow rowOf(DisposedController* ctrl, const char* kupe) {
        for (const DisposedCow& cow : ctrl->disCows())
            if (cow.kupe == QLatin1StringView(kupe))
                return cow;
        return {};
    }
    // The account signed in again through a line to the stand-in, which can keep answers back.
    void throughLine() {
        line_ = std::make_unique<ScriptedServer>();
        line_->relayTo(service_.baseUrl());
        QVERIFY(AppBinding::signInAndLoad(line_->baseUrl(), kEmail, kPass));
    }
    qsizetype sent(const char* endpoint) const { return line_->bodiesTo(endpoint).size(); }
    void release(const char* endpoint) {
        line_->keepAnswersTo(endpoint);
        line_->releaseHeld();
    }
    // An animal disposed of today, for one test of its own.
    QByteArray freshDisposed() {
        const QByteArray kupe = "F" + QByteArray::number(++fresh_);
        disposed(kupe.constData(), QDate::currentDate().toString(Qt::ISODate), "dis_sold");
        return kupe;
    }

private slots:
    void initTestCase() {
        service_.setCaptureOutput(true);
        QVERIFY(service_.start());
        ServiceCalls calls(service_);
        farm_ = std::make_unique<FarmFixture>(calls, service_.dataDir(), kFarm);
        year_ = QDate::currentDate().year();
        // This year, newest first in the reply: sold, died, sold; one of last year; all of them cows.
        const QDate today = QDate::currentDate();
        const auto thisYear = [&](int back) {
            const QDate day = today.addDays(-back);
            return (day.year() == year_ ? day : QDate(year_, 1, 1)).toString(Qt::ISODate);
        };
        disposed("S1", thisYear(1), "dis_sold");
        disposed("D1", thisYear(2), "dis_died");
        disposed("S2", thisYear(3), "dis_sold");
        disposed("OLD", QDate(year_ - 1, 6, 1).toString(Qt::ISODate), "dis_culled");
        disposed("LATE", today.addDays(-366).toString(Qt::ISODate), "dis_lost");
        farm_->event(ids_["S1"], "AY", 40);
        farm_->event(ids_["S1"], "DY", 300, 1);
        deleted("DEL1", 3600);
        deleted("DEL2", 7200);
        deleted("GONE", 73 * 3600);
        farm_->rederive();
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        QVERIFY(AppBinding::signInAndLoad(service_.baseUrl(), kEmail, kPass));
    }
    void cleanup() {
        Registry::instance().clear();
        line_.reset();
        storage_.reset();
    }

    // The dialog's scope registers a new list that loads at once and goes with the dialog; a restore takes
    // the row out, makes the cattle list load again and reloads the dashboard's count.
    void deletedListRestoresAndReloads() {
        CattleVM* vm = Registry::instance().find<CattleVM>();
        const qint64 countBefore = vm->deletedCount();
        QCOMPARE(countBefore, 2);
        const qsizetype listsBefore = calls("dellist");
        auto scope = std::make_unique<DeletedScope>();
        DeletedController* ctrl = scope->controller();
        QVERIFY(ctrl);
        QCOMPARE(Registry::instance().find<DeletedController>(), ctrl);
        QTRY_COMPARE(ctrl->deletedCows().size(), 2);
        QCOMPARE(ctrl->deletedCows()[0].kupe, QStringLiteral("DEL1"));
        QVERIFY(ctrl->canRestore());

        CowListController* list = Registry::instance().find<CowListController>();
        list->getList(ListSelect::all);
        QTRY_VERIFY(!list->isLoading());
        const qsizetype cowlists = calls("cowlist1");
        QVERIFY(QCoro::waitFor(ctrl->undoDeletedCow(ids_["DEL1"])));
        QCOMPARE(ctrl->deletedCows().size(), 1);
        QCOMPARE(status("DEL1"), QStringLiteral("live"));
        QTRY_COMPARE_WITH_TIMEOUT(vm->deletedCount(), countBefore - 1, 5000);
        // The same selection asks the service again: the restored animal is in it.
        list->getList(ListSelect::all);
        QTRY_VERIFY(calls("cowlist1") > cowlists);

        scope.reset();
        QVERIFY(!Registry::instance().isRegistered<DeletedController>());
        DeletedScope again;
        QTRY_COMPARE(calls("dellist"), listsBefore + 2);
        QTRY_COMPARE(again.controller()->deletedCows().size(), 1);
    }

    // A restore after the window is refused: the row stays, the refusal is told translated.
    void refusedRestoreChangesNothing() {
        DeletedScope scope;
        DeletedController* ctrl = scope.controller();
        QTRY_VERIFY(!ctrl->busy());
        const QList<DeletedCow> before = ctrl->deletedCows();
        QSignalSpy failed(ctrl, &DeletedController::writeFailed);
        QVERIFY(!QCoro::waitFor(ctrl->undoDeletedCow(ids_["GONE"])));
        QCOMPARE(ctrl->deletedCows(), before);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(), Localization::instance().translate(QStringLiteral("svcerr_state")));
        QCOMPARE(status("GONE"), QStringLiteral("deleted"));
    }

    // Groups in the order of first appearance, the group filter, the total, and the stepper's bounds.
    void disposedGroupsAndYears() {
        DisposedController* ctrl = archive();
        QTRY_COMPARE(ctrl->total(), 3);
        const Localization& loc = Localization::instance();
        const QString sold = loc.translate(QStringLiteral("dis_sold"));
        const QString died = loc.translate(QStringLiteral("dis_died"));
        QCOMPARE(ctrl->disGrups().size(), std::size_t(2));
        QCOMPARE(ctrl->disGrups()[0].first, sold);
        QCOMPARE(ctrl->disGrups()[1].first, died);
        ctrl->selectDisGrup(sold);
        QCOMPARE(kupes(ctrl->shownDisCows()), (QStringList{"S1", "S2"}));
        ctrl->selectDisGrup(std::nullopt);
        QCOMPARE(ctrl->shownDisCows().size(), 3);

        ctrl->selectDisCow(rowOf(ctrl, "S1"));
        ctrl->selectDisGrup(died);
        const qsizetype lists = calls("dislist");
        ctrl->increaseYear(); // at this year: nothing
        QCOMPARE(ctrl->selectedYear(), year_);
        QCOMPARE(calls("dislist"), lists);
        ctrl->decreaseYear();
        QVERIFY(!ctrl->hasSelectedDisCow());
        QTRY_COMPARE(calls("dislist"), lists + 1);
        QTRY_VERIFY(!ctrl->hasSelectedGrup());
        ctrl->decreaseYear();
        ctrl->decreaseYear();
        QCOMPARE(ctrl->selectedYear(), year_ - 3);
        QTRY_COMPARE(calls("dislist"), lists + 3);
        ctrl->decreaseYear();
        QCOMPARE(ctrl->selectedYear(), year_ - 3);
        QVERIFY(waitCallsAnswered());
        QCOMPARE(calls("dislist"), lists + 3);
        QCOMPARE(DisposedController::yearBounds(year_), std::make_pair(year_ - 3, year_));
    }

    // The groups are named again in a new language, and all animals show.
    void groupsFollowTheLanguage() {
        DisposedController* ctrl = archive();
        QTRY_COMPARE(ctrl->total(), 3);
        Localization& loc = Localization::instance();
        ctrl->selectDisGrup(loc.translate(QStringLiteral("dis_died")));
        loc.setCurrentLocale(QLocale(QStringLiteral("en_US")));
        QCOMPARE(ctrl->disGrups()[0].first, QStringLiteral("Sold"));
        QVERIFY(!ctrl->hasSelectedGrup());
        QCOMPARE(ctrl->shownDisCows().size(), 3);
        loc.setCurrentLocale(QLocale(QStringLiteral("tr_TR")));
        QCOMPARE(ctrl->disGrups()[0].first, loc.translate(QStringLiteral("dis_sold")));
    }

    // A quick step back and forth ends on this year's rows: the reply for the year left behind is dropped.
    void lateYearReplyIsDropped() {
        DisposedController* ctrl = archive();
        QTRY_COMPARE(ctrl->total(), 3);
        const qsizetype lists = calls("dislist");
        ctrl->decreaseYear();
        ctrl->increaseYear();
        // Both replies are in, the late one included.
        QTRY_COMPARE(calls("dislist"), lists + 2);
        QCOMPARE(ctrl->selectedYear(), year_);
        QCOMPARE(ctrl->total(), 3);
    }

    // Selecting loads the events newest first; selecting it again asks nothing.
    void selectedAnimalsEvents() {
        DisposedController* ctrl = archive();
        QTRY_COMPARE(ctrl->total(), 3);
        const qsizetype before = calls("discowevents");
        ctrl->selectDisCow(rowOf(ctrl, "S1"));
        QTRY_COMPARE(ctrl->disEvents().size(), 2);
        QCOMPARE(ctrl->disEvents()[0].catName(), QStringLiteral("AY"));
        ctrl->selectDisCow(rowOf(ctrl, "S1"));
        QVERIFY(waitCallsAnswered());
        QCOMPARE(calls("discowevents"), before + 1);
    }

    // A bring-back leaves the list and the detail pane, keeps the chosen group; a refused one changes
    // nothing and is told; a delete for good is final.
    void restoreAndDeleteForGood() {
        DisposedController* ctrl = archive();
        QTRY_COMPARE(ctrl->total(), 3);
        const QString sold = Localization::instance().translate(QStringLiteral("dis_sold"));
        ctrl->selectDisGrup(sold);
        ctrl->selectDisCow(rowOf(ctrl, "S2"));
        QTRY_VERIFY(ctrl->hasSelectedDisCow());
        QVERIFY(ctrl->canWrite());
        QVERIFY(QCoro::waitFor(ctrl->cowBackToDairy(ids_["S2"])));
        QCOMPARE(status("S2"), QStringLiteral("live"));
        QCOMPARE(ctrl->total(), 2);
        QCOMPARE(kupes(ctrl->shownDisCows()), QStringList{"S1"});
        QVERIFY(ctrl->hasSelectedGrup());
        QVERIFY(!ctrl->hasSelectedDisCow());
        QVERIFY(ctrl->disEvents().isEmpty());

        const qsizetype lists = calls("dislist");
        ctrl->decreaseYear();
        ctrl->increaseYear();
        QTRY_COMPARE(calls("dislist"), lists + 2);
        QSignalSpy failed(ctrl, &DisposedController::writeFailed);
        QVERIFY(!QCoro::waitFor(ctrl->cowBackToDairy(ids_["LATE"])));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(status("LATE"), QStringLiteral("disposed"));

        QTRY_COMPARE(ctrl->total(), 2);
        ctrl->selectDisCow(rowOf(ctrl, "S1"));
        QVERIFY(QCoro::waitFor(ctrl->deleteDisCow(ids_["S1"], true)));
        QCOMPARE(status("S1"), QStringLiteral("purged"));
        QCOMPARE(ctrl->total(), 1);
        QVERIFY(!ctrl->hasSelectedDisCow());
        QVERIFY(!QCoro::waitFor(ctrl->deleteDisCow(ids_["S1"], true)));
        QCOMPARE(ctrl->total(), 1);
    }

    // A second restore or delete for good of an animal whose first is on its way is refused at once and
    // sends nothing; the animal shows it is on its way until the answer, which the lists then follow.
    void secondArchiveWriteWhileOnItsWay_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("deleted animal restored twice") << "undo"
                                                       << "undo";
        QTest::newRow("brought back twice") << "back"
                                            << "back";
        QTest::newRow("deleted for good while brought back") << "back"
                                                             << "purge";
        QTest::newRow("brought back while deleted for good") << "purge"
                                                             << "back";
        QTest::newRow("deleted for good twice") << "purge"
                                                << "purge";
    }
    void secondArchiveWriteWhileOnItsWay() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const bool undo = first == u"undo";
        const QByteArray kupe = undo ? "U" + QByteArray::number(++fresh_) : freshDisposed();
        if (undo)
            deleted(kupe.constData(), 60);
        const qint64 hid = ids_[QString::fromLatin1(kupe)];
        throughLine();
        std::unique_ptr<DeletedScope> scope;
        DeletedController* deletedList = nullptr;
        DisposedController* disposedList = nullptr;
        if (undo) {
            scope = std::make_unique<DeletedScope>();
            deletedList = scope->controller();
            QTRY_VERIFY(!deletedList->busy());
        } else {
            disposedList = Registry::instance().find<DisposedController>();
            QTRY_COMPARE(rowOf(disposedList, kupe.constData()).hid, hid);
        }
        const auto endpoint = [](const QString& op) {
            return op == u"undo" ? "undodelcow" : op == u"back" ? "disback" : "disdelete";
        };
        const auto write = [&](const QString& op) {
            if (op == u"undo")
                return deletedList->undoDeletedCow(hid);
            return op == u"back" ? disposedList->cowBackToDairy(hid) : disposedList->deleteDisCow(hid, false);
        };
        const auto onItsWay = [&] {
            return undo ? deletedList->restoring().contains(hid) : disposedList->isWriting(hid);
        };
        const qsizetype firstSent = sent(endpoint(first));
        const qsizetype secondSent = sent(endpoint(second));

        line_->loseAnswersTo(endpoint(first), ScriptedServer::Reply::Kind::Held);
        QCoro::Task<bool> firstWrite = write(first);
        QTRY_COMPARE(line_->heldCount(), 1);
        QVERIFY(onItsWay());
        // Refused silently: the first write tells how it ended.
        QObject* list = undo ? static_cast<QObject*>(deletedList) : disposedList;
        QSignalSpy failed(list, SIGNAL(writeFailed(QString)));
        QVERIFY(!QCoro::waitFor(write(second)));
        QCOMPARE(failed.count(), 0);
        release(endpoint(first));
        QVERIFY(QCoro::waitFor(std::move(firstWrite)));
        QVERIFY(!onItsWay());
        QVERIFY(waitCallsAnswered());
        QCOMPARE(sent(endpoint(first)), firstSent + 1);
        if (second != first)
            QCOMPARE(sent(endpoint(second)), secondSent);
        QCOMPARE(status(kupe.constData()),
                 first == u"purge" ? QStringLiteral("purged") : QStringLiteral("live"));
        if (undo)
            QVERIFY(std::none_of(deletedList->deletedCows().begin(), deletedList->deletedCows().end(),
                                 [hid](const DeletedCow& cow) { return cow.hid == hid; }));
        else
            QCOMPARE(rowOf(disposedList, kupe.constData()).hid, 0);
    }

    // The archive's list asked for before a restore or a delete for good and answered after it does not
    // bring the animal back: it is asked again.
    void lateListKeepsTheWrite_data() {
        QTest::addColumn<bool>("back");
        QTest::newRow("brought back") << true;
        QTest::newRow("deleted for good") << false;
    }
    void lateListKeepsTheWrite() {
        QFETCH(bool, back);
        const QByteArray kupe = freshDisposed();
        const qint64 hid = ids_[QString::fromLatin1(kupe)];
        throughLine();
        DisposedController* ctrl = Registry::instance().find<DisposedController>();
        QTRY_COMPARE(rowOf(ctrl, kupe.constData()).hid, hid);
        const int total = ctrl->total();
        const qsizetype lists = sent("dislist");
        line_->loseAnswersTo("dislist", ScriptedServer::Reply::Kind::Held);
        ctrl->decreaseYear();
        ctrl->increaseYear();
        QTRY_COMPARE(line_->heldCount(), 2);
        QVERIFY(QCoro::waitFor(back ? ctrl->cowBackToDairy(hid) : ctrl->deleteDisCow(hid, false)));
        QCOMPARE(rowOf(ctrl, kupe.constData()).hid, 0);
        release("dislist");
        QVERIFY(waitCallsAnswered());
        QCOMPARE(sent("dislist"), lists + 3);
        QCOMPARE(ctrl->selectedYear(), year_);
        QCOMPARE(rowOf(ctrl, kupe.constData()).hid, 0);
        QCOMPARE(ctrl->total(), total - 1);
    }

    // Sign-out and a farm change drop the archive; the next look-up loads afresh.
    void archiveBelongsToTheAccount() {
        DisposedController* first = archive();
        QTRY_VERIFY(first->total() > 0);
        QPointer<DisposedController> watched(first);
        InitialBinding::resetFarmControllers();
        QTRY_VERIFY(!watched);
        QVERIFY(!Registry::instance().isCreated<DisposedController>());
        DisposedController* second = archive();
        QVERIFY(second);
        QPointer<DisposedController> watchedSecond(second);
        Registry::instance().find<AppControllerNetworkOps>()->signOut();
        QTRY_VERIFY(!watchedSecond);
        QVERIFY(!Registry::instance().isCreated<DisposedController>());
    }
};

QTEST_GUILESS_MAIN(TstArchiveControllers)
#include "tst_archive_controllers.moc"
