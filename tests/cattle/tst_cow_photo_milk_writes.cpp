// The detail controller's photo and milk writes against the real stand-in: the first photo becomes the
// list row's picture, deleting the favourite hands the favourite on, the photo limit and a refused milking
// change nothing, and a dialog's ticket reports the end of its write with the translated error. Through a
// line that keeps chosen answers back: a photo whose write is on its way takes no second one, and a row
// reload asked before a favourite was chosen does not bring back the picture before it.
#include "app_controller.h"
#include "calls_answered.h"
#include "cattle_vm.h"
#include "cow_detail_controller.h"
#include "cowlist_controller.h"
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
    std::unique_ptr<ScriptedServer> line_;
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
        return farm_->db()
            .scalar(
                QStringLiteral("SELECT count(*) FROM photos WHERE owner_kind = 'animal' AND owner_id = ?"),
                {cow_})
            .toInt();
    }
    QString favourite() {
        return farm_->db()
            .scalar(QStringLiteral(
                        "SELECT file FROM photos WHERE owner_kind = 'animal' AND owner_id = ? AND fav = 1"),
                    {cow_})
            .toString();
    }
    // The app bound to the farm service at `url`, signed in, with the animal open.
    void bindTo(const QUrl& url) {
        Registry::instance().clear();
        InitialBinding::dependencies(url);
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(kEmail, kPass));
        QTRY_VERIFY(!Registry::instance().find<CattleVM>()->isLoading());
        CowListController* list = Registry::instance().find<CowListController>();
        list->openList(0);
        QTRY_VERIFY(shownRow().id == cow_);
        ctrl_ = Registry::instance().find<CowDetayCtrl>();
        QVERIFY(ctrl_);
        open();
    }
    // Two photos of the animal, the first its favourite, shown through a line to the stand-in that can keep
    // answers back.
    void twoPhotosThroughLine() {
        farm_->db().exec(QStringLiteral("DELETE FROM photos WHERE owner_kind = 'animal' AND owner_id = ?"),
                         {cow_});
        line_ = std::make_unique<ScriptedServer>();
        line_->relayTo(service_.baseUrl());
        bindTo(line_->baseUrl());
        QVERIFY(QCoro::waitFor(ctrl_->addCowImage(picture(1))));
        QVERIFY(QCoro::waitFor(ctrl_->addCowImage(picture(2))));
        QCOMPARE(ctrl_->cowImages().size(), 2);
        QCOMPARE(ctrl_->cowImages().first().fav, 1);
    }
    qsizetype sent(const char* endpoint) const { return line_->bodiesTo(endpoint).size(); }
    void release(const char* endpoint) {
        line_->keepAnswersTo(endpoint);
        line_->releaseHeld();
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
        bindTo(service_.baseUrl());
    }
    void cleanup() {
        Registry::instance().clear();
        ctrl_ = nullptr;
        line_.reset();
        storage_.reset();
    }

    // Three photos at most; the first is the row's picture, and the favourite's deletion hands it on.
    void photosFollowTheRow() {
        farm_->db().exec(QStringLiteral("DELETE FROM photos WHERE owner_kind = 'animal' AND owner_id = ?"),
                         {cow_});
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
        QCOMPARE(ctrl_->detayErrorMessage(),
                 Localization::instance().translate(QStringLiteral("svcerr_photolimit")));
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

    // A second delete or choice of favourite of a photo whose write is on its way is refused at once and
    // sends nothing; the photo shows it is on its way until the answer.
    void secondPhotoWriteWhileOnItsWay_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("deleted twice") << "delete"
                                       << "delete";
        QTest::newRow("chosen while deleted") << "delete"
                                              << "favourite";
        QTest::newRow("deleted while chosen") << "favourite"
                                              << "delete";
        QTest::newRow("chosen twice") << "favourite"
                                      << "favourite";
    }
    void secondPhotoWriteWhileOnItsWay() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        twoPhotosThroughLine();
        const CowImage photo = ctrl_->cowImages().last();
        const QString file = photo.imgText();
        const auto endpoint = [](const QString& op) { return op == u"delete" ? "delcowimg" : "setfavimg"; };
        const auto write = [&](const QString& op) {
            return op == u"delete" ? ctrl_->delCowImage(photo) : ctrl_->setFavImage(photo);
        };
        const qsizetype firstSent = sent(endpoint(first));
        const qsizetype secondSent = sent(endpoint(second));

        line_->loseAnswersTo(endpoint(first), ScriptedServer::Reply::Kind::Held);
        QCoro::Task<WriteOutcome> firstWrite = write(first);
        QTRY_COMPARE(line_->heldCount(), 1);
        QVERIFY(ctrl_->imageWriting(file));
        QCOMPARE(ctrl_->imagesWriting(), QStringList{file});
        QVERIFY(!QCoro::waitFor(write(second)));
        release(endpoint(first));
        QVERIFY(QCoro::waitFor(std::move(firstWrite)));
        QVERIFY(!ctrl_->imageWriting(file));
        QVERIFY(waitCallsAnswered());
        QCOMPARE(sent(endpoint(first)), firstSent + 1);
        if (second != first)
            QCOMPARE(sent(endpoint(second)), secondSent);
        if (first == u"delete") {
            QCOMPARE(photos(), 1);
            QCOMPARE(ctrl_->cowImages().size(), 1);
            QVERIFY(ctrl_->cowImages().first().imgText() != file);
        } else {
            QCOMPARE(favourite(), file);
            QCOMPARE(ctrl_->cowImages().first().imgText(), file);
        }
    }

    // A heat reloads the animal's row; a favourite chosen while that reload's answer is on its way stays
    // the row's picture in the list and in the pane once the reload is answered.
    void lateRowReloadKeepsTheFavourite() {
        twoPhotosThroughLine();
        const QString chosen = ctrl_->cowImages().last().imgText();
        const qsizetype reloads = sent("listcow");
        line_->loseAnswersTo("listcow", ScriptedServer::Reply::Kind::Held);
        CowEvent heat;
        heat.cat = EventCat::KG;
        heat.date = farm_->day(1) + QStringLiteral(" 10:00:00");
        heat.info = QStringLiteral("x");
        QCoro::Task<WriteOutcome> heatWrite = ctrl_->addCowEvent(heat);
        QTRY_COMPARE(line_->heldCount(), 1);
        QVERIFY(QCoro::waitFor(ctrl_->setFavImage(ctrl_->cowImages().last())));
        QCOMPARE(shownRow().image->img, chosen);
        release("listcow");
        QVERIFY(QCoro::waitFor(std::move(heatWrite)));
        QVERIFY(waitCallsAnswered());
        QCOMPARE(sent("listcow"), reloads + 2);
        QCOMPARE(shownRow().image->img, chosen);
        QCOMPARE(ctrl_->listCow()->image->img, chosen);
        QVERIFY(farm_->db().exec(QStringLiteral("DELETE FROM events WHERE animal_id = ? AND cat = 'KG'"),
                                 {cow_}));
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
        const int stored =
            farm_->db()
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
