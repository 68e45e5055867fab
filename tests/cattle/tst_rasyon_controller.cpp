// The ration controller against the real stand-in: what a start loads and keeps, when the kept catalogue
// and stock are used again, the assignment with its counts and refusals, and the controller of the next
// account.
#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "app_storage.h"
#include "cattle_vm.h"
#include "cow_detail_records.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "rasyon_controller.h"
#include "registry.h"
#include "service_db.h"
#include "service_process.h"
#include "storage_fixture.h"
#include "taken_replies.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kOwner = QStringLiteral("owner@example.com");
const QString kOwnerPass = QStringLiteral("Demo1234");

// A one-feed catalogue as the controller keeps it, told apart from the service's 31 feeds.
const QString kKeptCatalogue =
    QStringLiteral(R"({"feedlist":[{"id":2,"name":"Önbellek yemi","grup":"kaba","km":35.0,"me":2.6,"hp":8.0,)"
                   R"("ndf":43.0,"ca":0.25,"p":0.24,"na":0.01,"k":1.2,"cl":0.3,"s":0.12,"min":0.0,"max":35.0,)"
                   R"("step":1.0,"stok":0.0}]})");
// Id 99 is not in the service's stock, so its presence in the map tells kept stock from fetched
// stock.
const QString kKeptStock = QStringLiteral(R"({"stoklist":[{"id":99,"stok":1.5}]})");

// Blocks until the write is done, so a controller started on the next line already finds the
// value.
void write(const QString& key, const QVariant& value) {
    QCoro::waitFor(AppStorage::write(key, value));
}

// A missing key and a stored empty text both come back as an empty string.
QString read(const QString& key) {
    return AppStorage::readString(key, QString()).value_or(QString());
}

} // namespace

// Every test gets new storage, a cleared registry and a fresh sign-in as the owner, while one
// service process and its database serve the whole run. A test that changes data through the
// shared service therefore has to put it back, as the assignment test does by taking its calf off
// the ration again.
class TstRasyonController : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ServiceDb> db_;

    // Returns once a farm is loaded, not merely once the login is accepted, because the tests that
    // follow rely on that farm's data.
    void signIn(const QString& email, const QString& password) {
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(email, password));
        QVERIFY(Registry::instance().find<AppController>()->isSignedIn());
        QTRY_VERIFY(Registry::instance().find<CattleVM>()->loadedSid() > 0);
    }
    // The controller as the pick list finds it, once its start loads are done.
    RasyonCtrl* started() {
        // Values a test wants the controller to find in storage must be written before this call:
        // on its first find the controller comes back already loading.
        RasyonCtrl* ctrl = Registry::instance().find<RasyonCtrl>();
        if (ctrl)
            waitForLoads(ctrl);
        return ctrl;
    }
    // Kept apart from started() because the QTRY macros contain a plain return and so compile only
    // in a function that returns void.
    static void waitForLoads(RasyonCtrl* ctrl) { QTRY_VERIFY_WITH_TIMEOUT(!ctrl->isLoading(), 10000); }
    // Keyed by ration id, so two snapshots compare equal whatever order the list model shows its
    // rows in.
    static std::map<qint64, int> counts(RasyonCtrl* ctrl) {
        std::map<qint64, int> result;
        for (const SavedRasyon& rasyon : ctrl->rasyonList()->rations())
            result[rasyon.id] = rasyon.count;
        return result;
    }
    // A live calf of the demo farm on no ration.
    qint64 calf() {
        // Ordering by id makes the choice repeatable. An invalid result converts to 0, which is
        // why the assignment test first checks that the id is above 0.
        return db_->scalar(QStringLiteral("SELECT a.id FROM animals a JOIN animal_state s ON s.animal_id = a.id WHERE "
                                          "a.farm_id = 1 AND a.status = 'live' AND a.ration_id IS NULL AND s.snf = 1 "
                                          "ORDER BY a.id LIMIT 1"))
            .toLongLong();
    }
    // Handed back as a variant because null, meaning no ration, must stay distinct from the number
    // 0.
    QVariant storedRation(qint64 animal) {
        return db_->scalar(QStringLiteral("SELECT ration_id FROM animals WHERE id = ?"), {animal});
    }

private slots:
    void initTestCase() {
        QVERIFY(service_.start());
        // Opened on the running service's own data directory, so the tests can check what was
        // really stored and not just what the controller reports.
        db_ = std::make_unique<ServiceDb>(service_.dataDir());
        QVERIFY(db_->isOpen());
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        // Set again for each test, since some leave the locale English. It comes before the
        // controllers are built because the catalogue is fetched and kept by language.
        Localization::instance().setCurrentLocale(QLocale(QStringLiteral("tr_TR")));
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        signIn(kOwner, kOwnerPass);
    }
    void cleanup() {
        // Controllers go before the storage, so none is left in the registry when the storage
        // fixture is destroyed.
        Registry::instance().clear();
        storage_.reset();
    }

    // A first start fetches the catalogue, the stock and the saved rations, and keeps the first two with the
    // day (and the catalogue's language) they were fetched on.
    void startLoadsAndKeeps() {
        RasyonCtrl* ctrl = started();
        QVERIFY(ctrl);
        QCOMPARE(ctrl->feedList().size(), 31);
        QCOMPARE(ctrl->stokMap().size(), 12);
        QCOMPARE(ctrl->stokMap().value(2), 85000.0);
        QCOMPARE(ctrl->rasyonList()->rowCount(), 4);
        QCOMPARE(ctrl->rasyonList()->rations().first().name, QStringLiteral("Sağmal Rasyonu"));

        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(read(RasyonCtrl::feedDayKey()), today);
        QCOMPARE(read(RasyonCtrl::feedLanguageKey()), QStringLiteral("tr"));
        // The kept text is parsed back and compared with the whole list in memory, so a field lost
        // on the way to storage would show here.
        QCOMPARE(FeedListModel::fromJsonString(read(FeedListModel::storageKey()))->feedlist, ctrl->feedList());
        QCOMPARE(read(RasyonCtrl::stockDayKey()), today);
        QCOMPARE(StokListModel::fromJsonString(read(StokListModel::storageKey()))->stoklist.size(), 12);

        // The first ration's feed lines in its order, named by the catalogue, with the animals on it.
        const SavedRasyon& first = ctrl->rasyonList()->rations().first();
        const QVariantList lines = ctrl->feedLines(first.id);
        QCOMPARE(lines.size(), first.items.size());
        QCOMPARE(lines.first().toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Mısır silajı"));
        // The amount is 25 kg for each animal times the head count, in Turkish number format. With
        // 40 animals it would read "25,0 kg x40 = 1.000,0 kg".
        QCOMPARE(lines.first().toMap().value(QStringLiteral("amount")).toString(),
                 QStringLiteral("25,0 kg x%1 = %2 kg")
                     .arg(first.count)
                     .arg(QLocale(QStringLiteral("tr_TR")).toString(25.0 * first.count, 'f', 1)));
    }

    // Each refused row breaks one condition for using the kept catalogue again: a readable day
    // from 0 to 3 days back, the current language, and a text that parses to at least one feed.
    // The rows for 3 and 4 days hold the age limit from both sides.
    void keptCatalogue_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reused");
        const QDate today = QDate::currentDate();
        const auto day = [](QDate d) { return d.toString(Qt::ISODate); };
        QTest::newRow("kept today") << day(today) << "tr" << kKeptCatalogue << true;
        QTest::newRow("kept 3 days ago") << day(today.addDays(-3)) << "tr" << kKeptCatalogue << true;
        QTest::newRow("kept 4 days ago") << day(today.addDays(-4)) << "tr" << kKeptCatalogue << false;
        // A comparison of day numbers alone would take this for today, though it lies 28 to 31
        // days back.
        QTest::newRow("same day of an earlier month") << day(today.addMonths(-1)) << "tr" << kKeptCatalogue << false;
        // The age here is -1 day, which a bare "at most 3" test would let through.
        QTest::newRow("a day still to come") << day(today.addDays(1)) << "tr" << kKeptCatalogue << false;
        QTest::newRow("in the other language") << day(today) << "en" << kKeptCatalogue << false;
        QTest::newRow("no language kept") << day(today) << "" << kKeptCatalogue << false;
        QTest::newRow("only the day of the month") << QString::number(today.day()) << "tr" << kKeptCatalogue << false;
        // The text breaks off inside an object, so parsing fails and the controller has to
        // download as if nothing were kept.
        QTest::newRow("unreadable text") << day(today) << "tr" << QStringLiteral(R"({"feedlist":[{"id":"2",)") << false;
        // This one parses, but a catalogue without feeds counts as none.
        QTest::newRow("an empty catalogue") << day(today) << "tr" << QStringLiteral(R"({"feedlist":[]})") << false;
    }
    void keptCatalogue() {
        QFETCH(QString, day);
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(bool, reused);
        write(FeedListModel::storageKey(), text);
        write(RasyonCtrl::feedDayKey(), day);
        write(RasyonCtrl::feedLanguageKey(), language);

        RasyonCtrl* ctrl = started();
        // The kept catalogue has one feed and the service's has 31, so the size alone shows which
        // was used.
        QCOMPARE(ctrl->feedList().size(), reused ? 1 : 31);
        QCOMPARE(ctrl->feedList().first().name, reused ? QStringLiteral("Önbellek yemi") : QStringLiteral("Süt yemi (%19 HP)"));
        // The saved rations come in either way.
        QCOMPARE(ctrl->rasyonList()->rowCount(), 4);
        // A download must renew the day, the language and the text together; a stale one among
        // them would make the next start judge the catalogue wrongly.
        if (!reused) {
            QCOMPARE(read(RasyonCtrl::feedDayKey()), QDate::currentDate().toString(Qt::ISODate));
            QCOMPARE(read(RasyonCtrl::feedLanguageKey()), QStringLiteral("tr"));
            QCOMPARE(FeedListModel::fromJsonString(read(FeedListModel::storageKey()))->feedlist.size(), 31);
        }
    }

    // A change of language fetches the catalogue in the new one, and keeps that one from then on.
    void catalogueFollowsTheLanguage() {
        RasyonCtrl* ctrl = started();
        QCOMPARE(read(RasyonCtrl::feedLanguageKey()), QStringLiteral("tr"));
        // Nothing is called on the controller: the change of locale by itself has to set off the
        // download.
        Localization::instance().setCurrentLocale(QLocale(QStringLiteral("en_US")));
        QTRY_COMPARE(ctrl->feedList().first().name, QStringLiteral("Dairy concentrate (19% CP)"));
        // The new names can show before loading has ended, so the kept language is read only after
        // this second wait.
        waitForLoads(ctrl);
        QCOMPARE(read(RasyonCtrl::feedLanguageKey()), QStringLiteral("en"));
        QCOMPARE(ctrl->feedLines(ctrl->rasyonList()->rations().first().id).first().toMap().value("name").toString(),
                 QStringLiteral("Corn silage"));
        // The next controller takes the kept English catalogue as it is.
        Registry::instance().remove<RasyonCtrl>();
        // The locale is still English at this point, so the kept catalogue matches both the day
        // and the language for the new controller.
        InitialBinding::resetFarmControllers();
        QCOMPARE(started()->feedList().first().name, QStringLiteral("Dairy concentrate (19% CP)"));
    }

    // Turkish, English and back before the English download answered: the English catalogue that comes
    // late is neither shown nor kept.
    void catalogueOfALanguageLeftMeanwhile() {
        RasyonCtrl* ctrl = started();
        // Created after the first load, so it counts only changes caused by the two switches
        // below.
        QSignalSpy feeds(ctrl, &RasyonCtrl::feedListChanged);
        // Has to watch before the locale changes, or the English reply could go by uncounted.
        TakenReplies taken(service_.baseUrl());
        Localization::instance().setCurrentLocale(QLocale(QStringLiteral("en_US")));
        // Makes sure the English download is under way before the locale goes back; otherwise the
        // late reply this test is about would not arise.
        QVERIFY(ctrl->isLoading());
        Localization::instance().setCurrentLocale(QLocale(QStringLiteral("tr_TR")));
        waitForLoads(ctrl);
        // The English catalogue has come and been dropped.
        QVERIFY(taken.waitFor(1, "en"));
        // Going back to Turkish must not announce a change either, since the list shown was
        // Turkish all along.
        QCOMPARE(feeds.count(), 0);
        QCOMPARE(ctrl->feedList().first().name, QStringLiteral("Süt yemi (%19 HP)"));
        QCOMPARE(read(RasyonCtrl::feedLanguageKey()), QStringLiteral("tr"));
        QCOMPARE(FeedListModel::fromJsonString(read(FeedListModel::storageKey()))->feedlist.first().name,
                 QStringLiteral("Süt yemi (%19 HP)"));
        QCOMPARE(ctrl->feedLines(ctrl->rasyonList()->rations().first().id)
                     .first()
                     .toMap()
                     .value("name")
                     .toString(),
                 QStringLiteral("Mısır silajı"));
    }

    // A change of language while the first catalogue download runs: the new language's catalogue comes, and
    // the saved rations are asked for all the same.
    void languageChangedDuringTheFirstDownload() {
        // Found directly and not through started(), which would wait until the first download is
        // over.
        RasyonCtrl* ctrl = Registry::instance().find<RasyonCtrl>();
        QVERIFY(ctrl && ctrl->isLoading());
        Localization::instance().setCurrentLocale(QLocale(QStringLiteral("en_US")));
        waitForLoads(ctrl);
        // Polled and not compared once, so the test does not depend on which load finishes first.
        QTRY_COMPARE(ctrl->rasyonList()->rowCount(), 4);
        QTRY_COMPARE(ctrl->feedList().size(), 31);
        QCOMPARE(ctrl->feedList().first().name, QStringLiteral("Dairy concentrate (19% CP)"));
    }

    // The download fails: a kept catalogue of the language serves however old it is.
    void failedDownloadServesAnOldCatalogue() {
        // A process of its own can be stopped without taking the shared service away from the
        // other tests.
        ServiceProcess own;
        QVERIFY(own.start());
        Registry::instance().clear();
        InitialBinding::dependencies(own.baseUrl());
        signIn(kOwner, kOwnerPass);
        write(FeedListModel::storageKey(), kKeptCatalogue);
        // Forty days is far past the three-day limit, so only the failed download can lead to this
        // catalogue being used.
        write(RasyonCtrl::feedDayKey(), QDate::currentDate().addDays(-40).toString(Qt::ISODate));
        write(RasyonCtrl::feedLanguageKey(), QStringLiteral("tr"));
        // Stopped between sign-in, which needs the service, and the controller's first start,
        // whose download has to fail.
        own.stop();
        RasyonCtrl* ctrl = started();
        QCOMPARE(ctrl->feedList().size(), 1);
        QCOMPARE(ctrl->feedList().first().name, QStringLiteral("Önbellek yemi"));
    }

    // Kept stock has a stricter rule than the catalogue: it serves only on the day it was stored
    // and only for the farm it was stored for. Yesterday's stock is fetched again, where a
    // catalogue of that age would still do.
    void keptStock_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("farm");
        QTest::addColumn<bool>("kept");
        const QDate today = QDate::currentDate();
        QTest::newRow("kept today") << today.toString(Qt::ISODate) << "1" << true;
        QTest::newRow("kept yesterday") << today.addDays(-1).toString(Qt::ISODate) << "1" << false;
        QTest::newRow("same day of an earlier month")
            << today.addMonths(-1).toString(Qt::ISODate) << "1" << false;
        QTest::newRow("only the day of the month") << QString::number(today.day()) << "1" << false;
        // A change of farm keeps the user store.
        QTest::newRow("kept today for another farm") << today.toString(Qt::ISODate) << "3" << false;
        // Without a noted farm there is no telling whose stock it is, so it is fetched again.
        QTest::newRow("kept today, no farm") << today.toString(Qt::ISODate) << "" << false;
    }
    void keptStock() {
        QFETCH(QString, day);
        QFETCH(QString, farm);
        QFETCH(bool, kept);
        write(StokListModel::storageKey(), kKeptStock);
        write(RasyonCtrl::stockDayKey(), day);
        write(RasyonCtrl::stockFarmKey(), farm);
        RasyonCtrl* ctrl = started();
        if (kept) {
            // The whole map is compared, so fetched stock mixed in with the kept entry would fail
            // too.
            QCOMPARE(ctrl->stokMap(), (QMap<qint64, double>{{99, 1.5}}));
        } else {
            QCOMPARE(ctrl->stokMap().size(), 12);
            // Fetched stock replaces the kept map and is not merged into it: 12 entries, with 99
            // gone.
            QVERIFY(!ctrl->stokMap().contains(99));
            QCOMPARE(read(RasyonCtrl::stockDayKey()), QDate::currentDate().toString(Qt::ISODate));
            QCOMPARE(read(RasyonCtrl::stockFarmKey()), QStringLiteral("1"));
        }
    }

    // A stored assignment moves one animal between the counts, as the service counts them; 0 takes the
    // animal off its ration.
    void assignmentMovesCounts() {
        RasyonCtrl* ctrl = started();
        const qint64 animal = calf();
        QVERIFY(animal > 0);
        const std::map<qint64, int> before = counts(ctrl);
        // The map is sorted by id, so these are the two lowest ration ids; the farm needs at least
        // two rations for this.
        const qint64 first = before.begin()->first;
        const qint64 second = std::next(before.begin())->first;

        // The arguments are the animal, its ration so far and the new one, with 0 for none. If the
        // two rations start with 10 and 20 animals, the three calls give 11 and 20, then 10 and
        // 21, then 10 and 20 again.
        RasyonCtrl::Outcome outcome = QCoro::waitFor(ctrl->updateCowRasyon(animal, 0, first));
        QVERIFY(outcome.stored);
        QCOMPARE(outcome.error, QString());
        QCOMPARE(storedRation(animal).toLongLong(), first);
        std::map<qint64, int> expected = before;
        ++expected[first];
        // Compared before any reload, so the controller itself must have moved the count after the
        // service accepted.
        QCOMPARE(counts(ctrl), expected);

        outcome = QCoro::waitFor(ctrl->updateCowRasyon(animal, first, second));
        QVERIFY(outcome.stored);
        --expected[first];
        ++expected[second];
        QCOMPARE(counts(ctrl), expected);
        // The counts are the service's.
        QCoro::waitFor(ctrl->getRasyonList());
        QCOMPARE(counts(ctrl), expected);

        outcome = QCoro::waitFor(ctrl->updateCowRasyon(animal, second, 0));
        QVERIFY(outcome.stored);
        // Taking the animal off is stored as null, not as a ration with id 0.
        QVERIFY(storedRation(animal).isNull());
        QCOMPARE(counts(ctrl), before);

        // What a view is told: the chosen ration as the animal's card shows it, or null.
        QSignalSpy finished(ctrl, &RasyonCtrl::assignFinished);
        ctrl->assign(animal, 0, second);
        // wait() sees only a signal emitted after it is called, so assign() has to return before
        // its answer is announced.
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().at(0).toLongLong(), animal);
        QVERIFY(finished.first().at(1).toBool());
        const CowRasyon shown = finished.first().at(2).value<CowRasyon>();
        QCOMPARE(shown.id, second);
        QCOMPARE(shown.name, QStringLiteral("Kuru Dönem Rasyonu"));
        QCOMPARE(shown.type, RasyonType::kuru);
        // Checks the null answer and also leaves the calf without a ration, as calf() requires of
        // the animal it picks.
        ctrl->assign(animal, second, 0);
        QVERIFY(finished.wait());
        QVERIFY(finished.at(1).at(1).toBool());
        QVERIFY(finished.at(1).at(2).isNull());
        QVERIFY(storedRation(animal).isNull());
    }

    // The rows separate two grounds for refusal: the owner has the right but names an animal of
    // another farm, while the staff member names an animal of the right farm but may not assign.
    void refusedAssignment_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("foreignAnimal");
        QTest::addColumn<QString>("errorKey");
        QTest::newRow("another farm's animal") << kOwner << kOwnerPass << true << "svcerr_notfound";
        QTest::newRow("a member without the right")
            << "staff@example.com" << "Staff1234" << false << "svcerr_right";
    }
    void refusedAssignment() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, foreignAnimal);
        QFETCH(QString, errorKey);
        // init() has already signed in the owner, so another account needs a sign-out first.
        if (email != kOwner) {
            QCoro::waitFor(Registry::instance().find<AppControllerNetworkOps>()->userLogOut());
            signIn(email, password);
        }
        RasyonCtrl* ctrl = started();
        const qint64 animal =
            foreignAnimal
                ? db_->scalar(QStringLiteral("SELECT id FROM animals WHERE farm_id = 3 AND status = 'live' LIMIT 1"))
                      .toLongLong()
                : calf();
        // The ration belongs to the signed-in farm in both rows, so it cannot be the ground for
        // the refusal.
        const qint64 ration = db_->scalar(QStringLiteral("SELECT min(id) FROM rations WHERE farm_id = 1")).toLongLong();
        const std::map<qint64, int> before = counts(ctrl);
        // Another farm's animal may already be on a ration, so the stored value is compared with
        // itself later and not with null.
        const QVariant stored = storedRation(animal);

        const RasyonCtrl::Outcome outcome = QCoro::waitFor(ctrl->updateCowRasyon(animal, 0, ration));
        QVERIFY(!outcome.stored);
        QCOMPARE(outcome.error, Localization::instance().translate(errorKey));
        // The comparison above would also hold if both sides were the bare key; this makes sure
        // there is a translated text.
        QVERIFY(outcome.error != errorKey);
        QCOMPARE(counts(ctrl), before);
        QCOMPARE(storedRation(animal), stored);
        // A refusal has to end the updating state just as a success does.
        QVERIFY(!ctrl->isUpdating());
    }

    // Signed out and in as the owner of the other farm: a new controller with that farm's rations only.
    void nextAccountGetsItsOwnController() {
        // QPointer becomes null when its object is destroyed, so the check after sign-out touches
        // no dangling pointer.
        QPointer<RasyonCtrl> first = started();
        QCOMPARE(first->rasyonList()->rowCount(), 4);
        QCoro::waitFor(Registry::instance().find<AppControllerNetworkOps>()->userLogOut());
        // An object released with deleteLater() stays alive until its deferred delete event is
        // delivered; sending these events here makes the check on the next line independent of the
        // event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        signIn(QStringLiteral("other@example.com"), QStringLiteral("Other1234"));
        RasyonCtrl* next = started();
        QVERIFY(next);
        // The two farms differ in their number of rations, 4 against 2, so rows carried over from
        // the first account would show in the count.
        QCOMPARE(next->rasyonList()->rowCount(), 2);
        for (const SavedRasyon& rasyon : next->rasyonList()->rations())
            QVERIFY2(rasyon.name.startsWith(QStringLiteral("Yayla")), qPrintable(rasyon.name));
        // The stock went with the user store at sign-out, and is the second farm's now.
        QCOMPARE(next->stokMap().size(), 6);
    }
};

// The guiless main still creates a QCoreApplication, whose event loop the awaited tasks, the
// polling checks and the signal waits all need.
QTEST_GUILESS_MAIN(TstRasyonController)
#include "tst_rasyon_controller.moc"
