// The per-cow batch entry against the real stand-in: the milking cows it offers, the batch it builds
// from the amounts, the save that stores every cow or none and shows why, the reload of the per-cow list
// a moment after a batch of the shown range, and the amount box's reading of what is typed.
#include "app_controller.h"
#include "calls_answered.h"
#include "cattle_vm.h"
#include "farm_fixture.h"
#include "farm_session.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "many_milk_controller.h"
#include "milk_controller.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"
#include "timer_watch.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
constexpr qint64 kFarm = 4;

} // namespace

class TstManyMilk : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<ServiceCalls> calls_;
    std::unique_ptr<FarmFixture> farm_;
    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ManyMilkOpening> opening_;
    qint64 first_ = 0; // milking cows, by ear tag
    qint64 second_ = 0;
    qint64 third_ = 0;
    qint64 dry_ = 0;

    ManyMilkController* many() { return opening_->controller(); }
    qint64 stored() {
        return farm_->db()
            .scalar(QStringLiteral("SELECT count(*) FROM cow_milk WHERE farm_id = ?"), {kFarm})
            .toLongLong();
    }
    void signIn(const QString& email, const QString& pass) {
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(email, pass));
        QVERIFY(Registry::instance().find<AppController>()->isSignedIn());
        QTRY_VERIFY(!Registry::instance().find<CattleVM>()->isLoading());
        opening_ = std::make_unique<ManyMilkOpening>();
        QVERIFY(many());
    }
    // Amounts by cow, in the offered order.
    void enter(std::initializer_list<double> amounts) {
        QTRY_VERIFY(!many()->cows().isEmpty());
        int i = 0;
        for (const double amount : amounts)
            many()->updateMilk(many()->cows().at(i++).hid, amount);
    }
    bool saveAndWait() {
        QSignalSpy saved(many(), &ManyMilkController::saved);
        many()->save();
        if (!QTest::qWaitFor([this] { return !many()->saving(); }, 10000))
            return false;
        return saved.size() == 1;
    }

private slots:
    void initTestCase() {
        // The calls are counted in the service's log.
        service_.setCaptureOutput(true);
        QVERIFY(service_.start());
        calls_ = std::make_unique<ServiceCalls>(service_);
        farm_ = std::make_unique<FarmFixture>(*calls_, service_.dataDir(), kFarm);
        first_ = farm_->animal(QStringLiteral("B1"), 0, 1500);
        second_ = farm_->animal(QStringLiteral("B2"), 0, 1500);
        third_ = farm_->animal(QStringLiteral("B3"), 0, 1500);
        for (const qint64 cow : {first_, second_, third_})
            farm_->event(cow, "DY", 40, 1);
        dry_ = farm_->animal(QStringLiteral("B4"), 0, 1500);
        farm_->event(dry_, "DY", 300, 1);
        farm_->event(dry_, "KA", 30);
        farm_->rederive();
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        Localization::instance().setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        farm_->db().exec(QStringLiteral("DELETE FROM cow_milk WHERE farm_id = ?"), {kFarm});
    }
    void cleanup() {
        opening_.reset();
        QVERIFY(!Registry::instance().isRegistered<ManyMilkController>());
        Registry::instance().clear();
        storage_.reset();
    }

    // The dialog offers the dashboard's milking cows, by ear tag, each at 0.
    void offersTheMilkingCows() {
        signIn(kEmail, kPass);
        QTRY_COMPARE(many()->cows().size(), 3);
        QCOMPARE(many()->cows().size(),
                 qsizetype(Registry::instance().find<CattleVM>()->conditionCounts().sagmal));
        QCOMPARE(many()->cows().first().kupe, QStringLiteral("B1"));
        QCOMPARE(many()->cowsModel()->count(), 3);
        QCOMPARE(many()->totalmilk(), 0.0);
        QCOMPARE(many()->milkTime(), MilkTime::morning);
        QCOMPARE(many()->date().date(), QDate::currentDate());
        // Later openings get the cows from the dashboard's cache, every time.
        for (int opening = 0; opening < 2; ++opening) {
            opening_ = std::make_unique<ManyMilkOpening>();
            QTRY_COMPARE(many()->cows().size(), 3);
        }
    }

    void batchOfTheAmounts_data() {
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<double>("milk");
        QTest::addColumn<int>("sagmal");
        QTest::addColumn<QList<double>>("sent");
        QTest::newRow("one cow without")
            << QList<double>{10.5, 0, 7.3} << 17.8 << 2 << QList<double>{10.5, 7.3};
        QTest::newRow("total rounded, amounts not")
            << QList<double>{10.04, 7.03} << 17.1 << 2 << QList<double>{10.04, 7.03};
        QTest::newRow("a cleared amount") << QList<double>{4, 0, 0} << 4.0 << 1 << QList<double>{4};
    }
    void batchOfTheAmounts() {
        QFETCH(QList<double>, amounts);
        QFETCH(double, milk);
        QFETCH(int, sagmal);
        QFETCH(QList<double>, sent);
        signIn(kEmail, kPass);
        QTRY_VERIFY(!many()->cows().isEmpty());
        for (int i = 0; i < amounts.size(); ++i) {
            many()->updateMilk(many()->cows().at(i).hid, 9.9); // cleared later, when 0
            many()->updateMilk(many()->cows().at(i).hid, amounts[i]);
        }
        many()->setMilkTime(MilkTime::evening);
        const ManyBireyMilk batch = many()->batch();
        QCOMPARE(batch.milk, milk);
        QCOMPARE(batch.sagmal, sagmal);
        QCOMPARE(many()->sagmalsay(), sagmal);
        QCOMPARE(batch.period, MilkTime::evening);
        QCOMPARE(batch.mdate, QDate::currentDate().toString(Qt::ISODate));
        QList<double> amountsSent;
        for (const BireyCowMilk& cow : batch.list)
            amountsSent << cow.milk;
        QCOMPARE(amountsSent, sent);
        QCOMPARE(batch.list.first().hid, first_);
    }

    // Saved: every cow with an amount is stored and the caller gets the batch; nothing typed: a message.
    void savesTheBatch() {
        signIn(kEmail, kPass);
        QTRY_VERIFY(!many()->cows().isEmpty());
        many()->save();
        QCOMPARE(many()->message(), QStringLiteral("Süt miktar değerleri 0.0"));
        QCOMPARE(stored(), 0);
        enter({12.5, 0, 8});
        many()->setDate(QDateTime(QDate::currentDate().addDays(-2), QTime(0, 0)));
        QVERIFY(saveAndWait());
        QCOMPARE(stored(), 2);
        QCOMPARE(farm_->db()
                     .scalar(QStringLiteral("SELECT milk FROM cow_milk WHERE animal_id = ? AND mdate = ?"),
                             {first_, farm_->day(2)})
                     .toLongLong(),
                 1250);
    }

    void refusedBatchKeepsTheAmounts_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("key");
        QTest::newRow("a dry cow") << "dry"
                                   << "AddCowMilk_sagmalerr";
        QTest::newRow("another farm's cow") << "foreign"
                                            << "svcerr_notfound";
        QTest::newRow("without hmw and mw") << "reader"
                                            << "cattle_nomilk_right";
        QTest::newRow("no session") << "token"
                                    << "svcerr_session";
    }
    // Refused: nothing stored, the dialog keeps every amount and shows the reason in the interface's
    // language, and the caller is not told of a save.
    void refusedBatchKeepsTheAmounts() {
        QFETCH(QString, who);
        QFETCH(QString, key);
        if (who == QLatin1String("reader")) {
            static const QByteArray token = farm_->member(QStringLiteral("reader@example.com"),
                                                          {QStringLiteral("hr"), QStringLiteral("mr")});
            QVERIFY(!token.isEmpty());
            signIn(QStringLiteral("reader@example.com"), QStringLiteral("Member123"));
        } else {
            signIn(kEmail, kPass);
        }
        enter({10, 6});
        if (who == QLatin1String("dry") || who == QLatin1String("foreign")) {
            // Offered by the list the dialog was given, refused by the service.
            const qint64 hid =
                who == QLatin1String("dry")
                    ? dry_
                    : farm_->db()
                          .scalar(QStringLiteral("SELECT min(id) FROM animals WHERE farm_id = 3"))
                          .toLongLong();
            // The dialog's batch with one cow more.
            ManyBireyMilk batch = many()->batch();
            batch.list.append(BireyCowMilk{hid, 5});
            const ManyMilkController::SaveOutcome outcome = QCoro::waitFor(many()->saveManyMilkData(batch));
            QVERIFY(!outcome.done);
            QCOMPARE(outcome.message, Localization::instance().translate(key));
            QVERIFY(outcome.message != key);
            QCOMPARE(stored(), 0);
            return;
        }
        if (who == QLatin1String("token"))
            Registry::instance().find<FarmSession>()->api().setSessionToken(QString());
        QSignalSpy saved(many(), &ManyMilkController::saved);
        many()->save();
        QTRY_VERIFY(!many()->saving());
        QCOMPARE(saved.size(), 0);
        QCOMPARE(many()->message(), Localization::instance().translate(key));
        QCOMPARE(many()->sagmalsay(), 2);
        QCOMPARE(many()->totalmilk(), 16.0);
        QCOMPARE(stored(), 0);
    }

    // One amount past what a cow gives at one milking: the batch stays unsent and says whose it is.
    void amountPastTheCeilingNamesTheCow() {
        signIn(kEmail, kPass);
        enter({10, 150});
        const SagmalCow cow = many()->cows().at(1);
        QSignalSpy saved(many(), &ManyMilkController::saved);
        many()->save();
        QVERIFY(!many()->saving());
        QCOMPARE(saved.size(), 0);
        QCOMPARE(many()->message(), cow.kupe + QStringLiteral(": ") +
                                        Localization::instance().translate(QStringLiteral("AddCowMilk_miktarerr")));
        QCOMPARE(many()->sagmalsay(), 2);
        QCOMPARE(stored(), 0);
    }

    // A member with per-cow milk entry saves a batch of the farm's milking cows.
    void staffSavesABatch() {
        signIn(QStringLiteral("staff@example.com"), QStringLiteral("Staff1234"));
        QTRY_VERIFY(many()->cows().size() >= 2);
        const qint64 before = farm_->db()
                                  .scalar(QStringLiteral("SELECT count(*) FROM cow_milk WHERE farm_id = 1"))
                                  .toLongLong();
        many()->setMilkTime(MilkTime::night);
        enter({11, 9.5});
        QVERIFY(saveAndWait());
        QCOMPARE(farm_->db()
                     .scalar(QStringLiteral("SELECT count(*) FROM cow_milk WHERE farm_id = 1"))
                     .toLongLong(),
                 before + 2);
    }

    // A batch of the shown range shows in the per-cow records 990 ms after the save; one after the range
    // reloads nothing.
    void batchOfTheRangeReloadsTheList() {
        signIn(kEmail, kPass);
        MilkController* milk = Registry::instance().find<MilkController>();
        QCoro::waitFor(milk->getCowMilk(true));
        QCOMPARE(milk->cowRecords().size(), 0);
        enter({7, 3});
        many()->setMilkTime(MilkTime::noon);
        QVERIFY(saveAndWait());
        TimerWatch timers(milk);
        milk->addToCowMilk(many()->batch());
        QCOMPARE(timers.intervals(QStringLiteral("cowReloadTimer")), QList<int>{990});
        QCOMPARE(milk->cowRecords().size(), 0);
        QVERIFY(timers.waitFired(QStringLiteral("cowReloadTimer")));
        QTRY_COMPARE_WITH_TIMEOUT(milk->cowRecords().size(), 2, 10000);

        // The month before: today lies after its range.
        milk->changeCowMilkDates(1);
        QTRY_VERIFY(milk->cowRecords().isEmpty());
        QTRY_COMPARE(milk->cowByDayModel()->rowCount(), 0);
        // The list changes in place, so the service's log of answered loads tells whether one came.
        const qsizetype loads = service_.settledOutput().count("bireymilk1");
        const TimerWatch later(milk);
        milk->addToCowMilk(many()->batch());
        QCOMPARE(later.ran(), QStringList());
        QVERIFY(waitCallsAnswered());
        QCOMPARE(service_.settledOutput().count("bireymilk1"), loads);
    }

    void amountBox_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<QStringList>("typed"); // each text in turn, as the person leaves it
        QTest::addColumn<QList<double>>("reported");
        QTest::addColumn<bool>("invalid");
        QTest::addColumn<QString>("left"); // the text after leaving the box
        QTest::newRow("comma as point")
            << 0.0 << QStringList{"1", "12", "12,", "12,5"} << QList<double>{1, 12, 12.5} << false << "12,5";
        QTest::newRow("two decimals shown as one, kept as typed")
            << 0.0 << QStringList{"12,34"} << QList<double>{12.34} << false << "12,3";
        QTest::newRow("letters keep the amount")
            << 4.0 << QStringList{"4a"} << QList<double>{} << true << "4a";
        QTest::newRow("cleared") << 4.0 << QStringList{""} << QList<double>{0} << false << "";
        QTest::newRow("the same amount again")
            << 4.0 << QStringList{"4,0", "4"} << QList<double>{} << false << "4,0";
    }
    // Only a changed amount is told, once, and leaving the box tells nothing the typing did not.
    void amountBox() {
        QFETCH(double, start);
        QFETCH(QStringList, typed);
        QFETCH(QList<double>, reported);
        QFETCH(bool, invalid);
        QFETCH(QString, left);
        ManyMilkFieldState box;
        box.setAmount(start);
        QList<double> told;
        connect(&box, &ManyMilkFieldState::reported, this, [&told](double amount) { told << amount; });
        for (const QString& text : typed)
            box.edit(text);
        QCOMPARE(box.invalid(), invalid);
        const QString shown = box.commit(typed.last());
        QCOMPARE(shown, left);
        QCOMPARE(told, reported);
        // In the language's format, as every figure on the page.
        QCOMPARE(ManyMilkFieldState::textFor(12.34), QStringLiteral("12,3"));
        QCOMPARE(ManyMilkFieldState::textFor(0), QString());
    }
};

QTEST_MAIN(TstManyMilk)
#include "tst_many_milk.moc"
