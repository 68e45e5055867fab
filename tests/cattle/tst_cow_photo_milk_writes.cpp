// The detail controller's photo and milk writes against the real stand-in: the first photo becomes the
// list row's picture, deleting the favourite hands the favourite on, the photo limit and a refused milking
// change nothing, and a dialog's ticket reports the end of its write with the translated error.
#include "app_controller.h"
#include "cattle_vm.h"
#include "cow_detail_controller.h"
#include "cowlist_controller.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
constexpr qint64 kFarm = 4;

} // namespace

class TstCowPhotoMilkWrites : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<FarmFixture> farm_;
    std::unique_ptr<StorageFixture> storage_;
    QTemporaryDir pictures_;
    CowDetayCtrl* ctrl_ = nullptr;
    qint64 cow_ = 0;

    QString picture(int n) {
        QImage image(60 + n, 40, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(n * 40 % 360, 200, 200));
        const QString path = pictures_.filePath(QStringLiteral("p%1.jpg").arg(n));
        image.save(path, "JPEG");
        return path;
    }
    ListCow shownRow() {
        for (const ListCow& row : Registry::instance().find<CowListController>()->cattleList()) {
            if (row.id == cow_)
                return row;
        }
        return {};
    }
    void open() {
        ctrl_->setListCow(shownRow());
        QTRY_VERIFY(ctrl_->detailsLoaded());
        QTRY_VERIFY(!ctrl_->isLoading());
    }
    int photos() {
        return farm_->db().scalar(QStringLiteral("SELECT count(*) FROM photos WHERE owner_kind = 'animal' AND owner_id = ?"), {cow_}).toInt();
    }
    QString favourite() {
        return farm_->db()
            .scalar(QStringLiteral("SELECT file FROM photos WHERE owner_kind = 'animal' AND owner_id = ? AND fav = 1"), {cow_})
            .toString();
    }

private slots:
    void initTestCase() {
        QVERIFY(pictures_.isValid());
        QVERIFY(service_.start());
        ServiceCalls calls(service_);
        farm_ = std::make_unique<FarmFixture>(calls, service_.dataDir(), kFarm);
        cow_ = farm_->animal(QStringLiteral("P1"), 0, 1500);
        farm_->event(cow_, "DY", 60, 1);
        farm_->rederive();
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(kEmail, kPass));
        QTRY_VERIFY(!Registry::instance().find<CattleVM>()->isLoading());
        CowListController* list = Registry::instance().find<CowListController>();
        list->openList(0);
        QTRY_VERIFY(shownRow().id == cow_);
        ctrl_ = Registry::instance().find<CowDetayCtrl>();
        QVERIFY(ctrl_);
        open();
    }
    void cleanup() {
        Registry::instance().clear();
        ctrl_ = nullptr;
        storage_.reset();
    }

    // Three photos at most; the first is the row's picture, and the favourite's deletion hands it on.
    void photosFollowTheRow() {
        farm_->db().exec(QStringLiteral("DELETE FROM photos WHERE owner_kind = 'animal' AND owner_id = ?"), {cow_});
        open();
        QVERIFY(QCoro::waitFor(ctrl_->addCowImage(picture(1))));
        QCOMPARE(ctrl_->cowImages().size(), 1);
        QCOMPARE(ctrl_->cowImages().first().fav, 1);
        QCOMPARE(shownRow().image->img, ctrl_->cowImages().first().img);
        const QString first = *ctrl_->cowImages().first().img;
        QVERIFY(QCoro::waitFor(ctrl_->addCowImage(picture(2))));
        QVERIFY(QCoro::waitFor(ctrl_->addCowImage(picture(3))));
        QCOMPARE(photos(), 3);
        // A fourth, refused: nothing stored, nothing shown, the service's text over the pane.
        QVERIFY(!QCoro::waitFor(ctrl_->addCowImage(picture(4))));
        QCOMPARE(photos(), 3);
        QCOMPARE(ctrl_->cowImages().size(), 3);
        QCOMPARE(ctrl_->detayErrorMessage(), Localization::instance().translate(QStringLiteral("svcerr_photolimit")));
        // The favourite goes: the service names the next one, and the row shows it.
        QVERIFY(QCoro::waitFor(ctrl_->delCowImage(ctrl_->cowImages().first())));
        QCOMPARE(photos(), 2);
        QVERIFY(favourite() != first);
        QCOMPARE(ctrl_->cowImages().first().fav, 1);
        QCOMPARE(*ctrl_->cowImages().first().img, favourite());
        QCOMPARE(shownRow().image->img, favourite());
        // Another favourite chosen by hand.
        const CowImage other = ctrl_->cowImages().last();
        QVERIFY(QCoro::waitFor(ctrl_->setFavImage(other)));
        QCOMPARE(favourite(), *other.img);
        QCOMPARE(shownRow().image->img, *other.img);
    }

    // A dialog's write through its ticket: ok on a stored milking, the translated refusal otherwise.
    void milkThroughTicket_data() {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("error");
        QTest::newRow("in the lactation") << 3 << QString();
        QTest::newRow("before the lactation") << 90 << QStringLiteral("AddCowMilk_sagmalerr");
    }
    void milkThroughTicket() {
        QFETCH(int, daysAgo);
        QFETCH(QString, error);
        QSignalSpy done(ctrl_, &CowDetayCtrl::writeDone);
        NewCowMilk milk;
        milk.milk = 12.5;
        milk.mdate = farm_->day(daysAgo);
        milk.period = MilkTime::evening;
        const int ticket = ctrl_->track(ctrl_->addCowMilk(milk));
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().at(0).toInt(), ticket);
        QCOMPARE(done.first().at(1).toBool(), error.isEmpty());
        const int stored = farm_->db()
                               .scalar(QStringLiteral("SELECT count(*) FROM cow_milk WHERE animal_id = ? AND mdate = ?"),
                                       {cow_, farm_->day(daysAgo)})
                               .toInt();
        QCOMPARE(stored, error.isEmpty() ? 1 : 0);
        if (!error.isEmpty())
            QCOMPARE(done.first().at(2).toString(), Localization::instance().translate(error));
        else
            QCOMPARE(done.first().at(2).toString(), QString());
    }

    // A write refused before it is sent (no animal shown) still ends after its ticket was handed out.
    void ticketOfAWriteNeverSent() {
        ctrl_->setListCow(std::nullopt);
        QSignalSpy done(ctrl_, &CowDetayCtrl::writeDone);
        NewCowMilk milk;
        milk.milk = 5;
        milk.mdate = farm_->day(1);
        const int ticket = ctrl_->track(ctrl_->addCowMilk(milk));
        QCOMPARE(done.size(), 0);
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().at(0).toInt(), ticket);
        QCOMPARE(done.first().at(1).toBool(), false);
        QVERIFY(!done.first().at(2).toString().isEmpty());
    }
};

QTEST_MAIN(TstCowPhotoMilkWrites)
#include "tst_cow_photo_milk_writes.moc"
