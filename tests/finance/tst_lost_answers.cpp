// Writes whose answer is lost after the service took them, through a line to the real stand-in that drops
// or withholds chosen answers: the app says the answer did not arrive, reloads what the write touches, keeps
// the dialog's entries, and the retry it offers books nothing twice, for a finance item and a whole-dairy
// milking. A second whole-dairy record of the same milking is refused and the list then shows the first.
#include "add_dairy_milk_controller.h"
#include "add_fin_controller.h"
#include "app_binding.h"
#include "app_controller.h"
#include "fin_controller.h"
#include "fin_dialog_openings.h"
#include "localization.h"
#include "milk_controller.h"
#include "registry.h"
#include "scripted_server.h"
#include "service_db.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace {

using Kind = ScriptedServer::Reply::Kind;
constexpr qint64 kFarm = 4;
const QString kOwner = QStringLiteral("newcomer@example.com");

QString text(const char* key) {
    return Localization::instance().translate(QString::fromLatin1(key));
}

} // namespace

class TstLostAnswers : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ScriptedServer> line_;

    qint64 stored(const char* table) {
        const ServiceDb db(service_.dataDir());
        return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE farm_id = ?").arg(QLatin1String(table)),
                         {kFarm})
            .toLongLong();
    }
    // The retry the app offers after a lost answer only looks for what the service holds. On a loaded
    // machine that look can itself fail on the line (seen: its request never reached the line and the
    // client read a closed connection); the app then says again that the answer did not arrive. So it is
    // tried up to three times, and no try may send the write a second time.
    bool retriedUntilDone(const std::function<bool()>& retry, const QByteArray& write) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const bool done = retry();
            if (line_->bodiesTo(write).size() != 1) {
                qWarning() << "a retry sent" << write << "again";
                return false;
            }
            if (done)
                return true;
        }
        return false;
    }
    // The owner of the empty farm 4 signed in through the line.
    bool signIn() {
        Registry::instance().clear();
        storage_ = std::make_unique<StorageFixture>();
        line_ = std::make_unique<ScriptedServer>();
        line_->relayTo(service_.baseUrl());
        return AppBinding::signInAndLoad(line_->baseUrl(), kOwner, QStringLiteral("Newcomer1"));
    }

private slots:
    void initTestCase() { QVERIFY(service_.start()); }
    void init() {
        const ServiceDb db(service_.dataDir());
        QVERIFY(db.exec(QStringLiteral("DELETE FROM fin_items WHERE farm_id = ?"), {kFarm}));
        QVERIFY(db.exec(QStringLiteral("DELETE FROM total_milk WHERE farm_id = ?"), {kFarm}));
    }
    void cleanup() {
        Registry::instance().clear();
        line_.reset();
        storage_.reset();
    }

    void financeAdd_data() {
        QTest::addColumn<int>("lost");
        QTest::addColumn<bool>("lookAnswered");
        QTest::newRow("answer broken off, found at once") << int(Kind::Drop) << true;
        QTest::newRow("answer broken off, found at the retry") << int(Kind::Drop) << false;
        QTest::newRow("answer never comes, found at the retry") << int(Kind::Silent) << false;
    }
    // The service stores the income, its answer is lost. When the reload after it is answered, the dialog
    // closes as saved, saying the item was found; when that is lost too, the dialog says the answer did not
    // arrive and keeps its entries, and its retry finds the item instead of booking it again.
    void financeAdd() {
        QFETCH(int, lost);
        QFETCH(bool, lookAnswered);
        QVERIFY(signIn());
        AppController* app = Registry::instance().find<AppController>();
        FinController* fin = Registry::instance().find<FinController>();
        QVERIFY(fin);
        AddFinOpening opening;
        AddFinController* add = opening.controller();
        QVERIFY(add);
        add->setFinType(FinType::gelir);
        add->setCategory(QStringLiteral("Satış"));
        add->setAmountText(QStringLiteral("5,00"));
        QSignalSpy saved(add, &FinFormController::saved);

        line_->loseAnswerTo("addfinitems", Kind(lost));
        // The page's reload and the look for the item go out side by side, in either order: the lists are
        // lost until the first try has ended.
        if (!lookAnswered)
            line_->loseAnswersTo("finliste", Kind::Drop);
        const bool first = QCoro::waitFor(add->addFinItems());
        line_->keepAnswersTo("finliste");
        QCOMPARE(stored("fin_items"), 1);
        if (!lookAnswered) {
            QVERIFY(!first);
            QCOMPARE(saved.count(), 0);
            QCOMPARE(add->errorText(), text("error-lost"));
            QVERIFY(add->errorText() != text("error-network"));
            QCOMPARE(add->category(), QStringLiteral("Satış"));
            QCOMPARE(add->amountCents(), 500);
            QVERIFY(retriedUntilDone([add] { return QCoro::waitFor(add->addFinItems()); }, "addfinitems"));
        } else {
            QVERIFY(first);
        }
        QCOMPARE(saved.count(), 1);
        QCOMPARE(app->toastMessage(), text("answer-found"));
        QCOMPARE(stored("fin_items"), 1);
        QCOMPARE(line_->bodiesTo("addfinitems").size(), 1);
        // The page shows the one item the service holds.
        QTRY_COMPARE(fin->finItems().size(), 1);
    }

    void milkAdd_data() {
        QTest::addColumn<int>("lost");
        QTest::newRow("answer broken off") << int(Kind::Drop);
        QTest::newRow("answer never comes") << int(Kind::Silent);
    }
    // The same for a whole-dairy milking; a new dialog for the same milking is refused as a duplicate, and
    // the list reloads with the record the service holds.
    void milkAdd() {
        QFETCH(int, lost);
        QVERIFY(signIn());
        MilkController* milk = Registry::instance().find<MilkController>();
        QVERIFY(milk);
        auto opening = std::make_unique<AddDairyMilkOpening>();
        opening->componentComplete();
        AddDairyMilkController* add = opening->controller();
        QVERIFY(add);
        add->setField(0, AddDairyMilkController::Field::milked, QStringLiteral("120"));
        add->setField(0, AddDairyMilkController::Field::cows, QStringLiteral("8"));
        QSignalSpy closed(add, &AddDairyMilkController::closeApproved);

        line_->loseAnswerTo("addtotalmilklist", Kind(lost));
        line_->loseAnswersTo("totalmilk1", Kind::Drop);
        QVERIFY(!QCoro::waitFor(add->saveAllEntries()));
        line_->keepAnswersTo("totalmilk1");
        QCOMPARE(stored("total_milk"), 1);
        QCOMPARE(add->saveMessage(), text("error-lost"));
        QCOMPARE(add->rows().first().milked, QStringLiteral("120"));
        QCOMPARE(closed.count(), 0);

        QVERIFY(retriedUntilDone([&add] { return QCoro::waitFor(add->saveAllEntries()); }, "addtotalmilklist"));
        QCOMPARE(closed.count(), 1);
        QCOMPARE(stored("total_milk"), 1);
        QCOMPARE(line_->bodiesTo("addtotalmilklist").size(), 1);
        QTRY_COMPARE(milk->dairyRecords().size(), 1);

        // Another dialog for the same milking: the service keeps one record a milking.
        opening = std::make_unique<AddDairyMilkOpening>();
        opening->componentComplete();
        add = opening->controller();
        add->setField(0, AddDairyMilkController::Field::milked, QStringLiteral("90"));
        add->setField(0, AddDairyMilkController::Field::cows, QStringLiteral("8"));
        const qsizetype loads = line_->bodiesTo("totalmilk1").size();
        QVERIFY(!QCoro::waitFor(add->saveAllEntries()));
        QCOMPARE(add->saveMessage(), text("svcerr_duplicate"));
        QTRY_VERIFY(line_->bodiesTo("totalmilk1").size() > loads);
        QCOMPARE(milk->dairyRecords().size(), 1);
        QCOMPARE(milk->dairyRecords().first().milked, 120.0);
        QCOMPARE(stored("total_milk"), 1);
    }
};

QTEST_MAIN(TstLostAnswers)
#include "tst_lost_answers.moc"
