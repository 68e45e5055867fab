// The sire controller, its access and the sire dialog's form against the real stand-in: the lists and their
// photo addresses, the picker's own controller and the page's, the selection with its inseminations and
// calves, and writes that change the catalogue and the dashboard's sire counter only once the service
// took them; a sire whose delete is on its way (its answer kept back on a line to the stand-in) takes no
// second one.
#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "calls_answered.h"
#include "cattle_vm.h"
#include "farm_fixture.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "registry.h"
#include "scripted_server.h"
#include "service_calls.h"
#include "service_process.h"
#include "sire_form.h"
#include "sire_list_access.h"
#include "sire_list_controller.h"
#include "storage_fixture.h"
#include "taken_replies.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

const QString kOwner = QStringLiteral("owner@example.com");
constexpr qint64 kFarm = 1;

QList<qint64> ids(const QList<SireBull>& sires) {
    QList<qint64> result;
    for (const SireBull& sire : sires)
        result.append(sire.id);
    return result;
}

} // namespace

class TstSireListController : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<ServiceCalls> calls_;
    std::unique_ptr<FarmFixture> farm_;
    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ScriptedServer> line_;
    QByteArray ownerToken_;
    CattleVM* vm_ = nullptr;

    // Through `url` when given, else straight to the stand-in.
    void signIn(const QString& email, const QString& pass, const QUrl& url = {}) {
        Registry::instance().clear();
        storage_.reset(); // the old stores close before the new ones open
        storage_ = std::make_unique<StorageFixture>();
        InitialBinding::dependencies(url.isEmpty() ? service_.baseUrl() : url);
        Registry::instance().find<AppController>()->applyConnectivity({QStringLiteral("ethernet")});
        vm_ = Registry::instance().find<CattleVM>();
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(email, pass));
        QVERIFY(Registry::instance().find<AppController>()->isSignedIn());
        QTRY_COMPARE(vm_->loadedSid(), kFarm);
        QTRY_VERIFY(!vm_->isLoading());
    }
    // The page's controller, registered for the account, once both lists are in.
    SireListController* pageController() {
        SireListAccess page;
        page.setProperty("keep", true);
        page.componentComplete();
        SireListController* ctl = page.controller();
        const bool loaded = ctl && QTest::qWaitFor([ctl] {
                                return !ctl->catalogSires().isEmpty() && !ctl->herdBulls().isEmpty();
                            });
        return loaded ? ctl : nullptr;
    }
    QList<SireBull> serviceCatalogue() {
        const ServiceCalls::Json reply = calls_->call(
            QStringLiteral("sirelist"), {{"sid", kFarm}, {"email", kOwner.toStdString()}}, ownerToken_);
        QList<SireBull> sires;
        for (const auto& item : reply["data"]) {
            SireBull sire;
            sire.id = item["id"].get<qint64>();
            sire.name = QString::fromStdString(item["name"].get<std::string>());
            sire.eartag = QString::fromStdString(item["eartag"].get<std::string>());
            for (const auto& image : item["images"])
                sire.images.append(QString::fromStdString(image.get<std::string>()));
            sires.append(sire);
        }
        return sires;
    }
    const SireBull* byName(SireListController* ctl, const QString& name) {
        const auto it = std::find_if(ctl->catalogSires().cbegin(), ctl->catalogSires().cend(),
                                     [&](const SireBull& s) { return s.name == name; });
        return it == ctl->catalogSires().cend() ? nullptr : &*it;
    }
    // Waits for the selection's two lists.
    void select(SireListController* ctl, const SireBull& sire) {
        QSignalSpy tohum(ctl, &SireListController::tohumEventsChanged);
        QSignalSpy calves(ctl, &SireListController::sireCalvesChanged);
        ctl->setSelectSire(sire);
        QVERIFY(ctl->tohumEvents().isEmpty() && ctl->sireCalves().isEmpty()); // emptied at once
        QTRY_COMPARE(tohum.count(), 2);
        QTRY_COMPARE(calves.count(), 2);
    }

private slots:
    void initTestCase() {
        Localization::instance().setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        QVERIFY(service_.start());
        calls_ = std::make_unique<ServiceCalls>(service_);
        farm_ = std::make_unique<FarmFixture>(*calls_, service_.dataDir(), kFarm);
        ownerToken_ = calls_->token(kOwner, QStringLiteral("Demo1234"));
        QVERIFY(!ownerToken_.isEmpty());
        QVERIFY(!farm_->member(QStringLiteral("sire.reader@example.com"), {QStringLiteral("hr")}).isEmpty());
    }
    void cleanup() {
        Registry::instance().clear();
        line_.reset();
        storage_.reset();
    }

    void pickText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("text");
        QTest::newRow("named") << "Aras"
                               << "TRS0001"
                               << "Aras, TRS0001";
        QTest::newRow("no name") << ""
                                 << "TRS0002"
                                 << "TRS0002";
    }
    void pickText() {
        QFETCH(QString, name);
        QFETCH(QString, tag);
        SireBull sire;
        sire.name = name;
        sire.eartag = tag;
        QFETCH(QString, text);
        QCOMPARE(SireListController::pickText(sire), text);
    }

    // Catalogue photos from the sire folder, a herd bull's from the animal folder.
    void listsAndPhotos() {
        signIn(kOwner, QStringLiteral("Demo1234"));
        SireListController* ctl = pageController();
        QVERIFY(ctl);
        QCOMPARE(ids(ctl->catalogSires()), ids(serviceCatalogue()));
        const SireBull* bora = byName(ctl, QStringLiteral("Bora"));
        QVERIFY(bora && bora->images.size() == 2);
        QVERIFY(ctl->photoUrl(*bora).contains(QStringLiteral("/sireimages/1/") + bora->images.first()));

        SireBull bull = ctl->herdBulls().first();
        QCOMPARE(bull.source, SireSource::herd);
        bull.images = {QStringLiteral("bull.jpg")};
        QVERIFY(ctl->photoUrl(bull).contains(QStringLiteral("/cowimages/1/bull.jpg")));
        QVERIFY(!SireListController::isChangeable(bull) && !SireListController::canAddPhoto(bull));
    }

    // A picker without the page's controller registers one for its life only; with the page's, it shares
    // it and the source it chooses stays for the page.
    void pickerAndPage() {
        signIn(kOwner, QStringLiteral("Demo1234"));
        {
            SireListAccess picker;
            picker.componentComplete();
            QVERIFY(picker.controller());
            QCOMPARE(Registry::instance().find<SireListController>(), picker.controller());
        }
        QVERIFY(!Registry::instance().isRegistered<SireListController>());

        SireListController* page = pageController();
        QVERIFY(page);
        {
            SireListAccess picker;
            picker.componentComplete();
            QCOMPARE(picker.controller(), page);
            picker.controller()->setSireSource(1);
        }
        QCOMPARE(Registry::instance().find<SireListController>(), page);
        QCOMPARE(page->sireSource(), 1);
        QCOMPARE(page->shownSires(), page->herdBulls());
        // Removal resets the source and the selection.
        page->setSelectSire(page->herdBulls().first());
        Registry::instance().remove<SireListController>();
        QVERIFY(!Registry::instance().isRegistered<SireListController>());
    }

    // The selection's lists are the service's; the same sire again asks nothing, and a reply for a sire no
    // longer selected is dropped.
    void selection() {
        signIn(kOwner, QStringLiteral("Demo1234"));
        SireListController* ctl = pageController();
        QVERIFY(ctl);
        const SireBull aras = *byName(ctl, QStringLiteral("Aras"));
        select(ctl, aras);
        QVERIFY(!ctl->tohumEvents().isEmpty());
        const ServiceCalls::Json body{
            {"sid", kFarm}, {"email", kOwner.toStdString()}, {"sire", aras.toJson()}};
        const ServiceCalls::Json tohum = calls_->call(QStringLiteral("siretohum"), body, ownerToken_)["data"];
        const ServiceCalls::Json calves = calls_->call(QStringLiteral("sirecalf"), body, ownerToken_)["data"];
        QCOMPARE(qsizetype(tohum.size()), ctl->tohumEvents().size());
        QCOMPARE(qsizetype(calves.size()), ctl->sireCalves().size());
        QCOMPARE(ctl->tohumEvents().first().id, tohum[0]["id"].get<qint64>());

        QSignalSpy changed(ctl, &SireListController::tohumEventsChanged);
        ctl->setSelectSire(aras);
        QVERIFY(waitCallsAnswered());
        QCOMPARE(changed.count(), 0);

        // A sire no animal names, selected before Aras' replies arrive: its lists stay empty.
        SireBull unknown;
        unknown.id = -5;
        unknown.eartag = QStringLiteral("NOPE");
        TakenReplies taken(service_.baseUrl());
        ctl->setSelectSire(*byName(ctl, QStringLiteral("Bora")));
        ctl->setSelectSire(aras);
        ctl->setSelectSire(unknown);
        // Every one of the three selections' replies has been read by the client.
        QVERIFY(taken.waitFor(3, "siretohum"));
        QVERIFY(taken.waitFor(3, "sirecalf"));
        QVERIFY(ctl->tohumEvents().isEmpty());
        QVERIFY(ctl->sireCalves().isEmpty());
        QCOMPARE(ctl->selectedSire()->eartag, QStringLiteral("NOPE"));
    }

    // A new sire appears once, at the end; an edit keeps the photos; a delete clears the selection; the
    // counter follows each.
    void writes() {
        signIn(kOwner, QStringLiteral("Demo1234"));
        SireListController* ctl = pageController();
        QVERIFY(ctl);
        const qint64 counter = vm_->sireCount();
        const qsizetype before = ctl->catalogSires().size();

        SireForm form;
        form.setController(ctl);
        QSignalSpy saved(&form, &SireForm::saved);
        form.startNew();
        QCOMPARE(form.record().birth, SireListController::defaultBirth().toString(Qt::ISODate));
        form.setEarTag(QStringLiteral("   "));
        form.save();
        QCOMPARE(form.earTagError(), QStringLiteral("Küpe numarası boş bırakılamaz"));
        QVERIFY(!form.saving());
        form.setEarTag(QStringLiteral(" YN-1 "));
        form.setName(QStringLiteral("Yeni"));
        form.save();
        QVERIFY(form.saving());
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(ctl->catalogSires().size(), before + 1);
        const SireBull added = ctl->catalogSires().last();
        QVERIFY(added.id > 0);
        QCOMPARE(added.eartag, QStringLiteral("YN-1"));
        QCOMPARE(vm_->sireCount(), counter + 1);
        QCOMPARE(ids(ctl->catalogSires()), ids(serviceCatalogue()));

        // Bora has two photos and, after this, no birth.
        const SireBull bora = *byName(ctl, QStringLiteral("Bora"));
        SireBull noBirth = bora;
        noBirth.birth.clear();
        QCOMPARE(QCoro::waitFor(ctl->saveSire(noBirth)), QString());
        select(ctl, *byName(ctl, QStringLiteral("Bora")));
        form.edit(ctl->selectedSire().value());
        form.setName(QStringLiteral("Bora II"));
        form.save();
        QTRY_COMPARE(saved.count(), 2);
        QCOMPARE(ctl->selectedSire()->name, QStringLiteral("Bora II"));
        QCOMPARE(ctl->selectedSire()->images, bora.images);
        QCOMPARE(ctl->selectedSire()->birth, QString()); // stays empty, no date was picked
        QCOMPARE(byName(ctl, QStringLiteral("Bora II"))->images, bora.images);
        QCOMPARE(serviceCatalogue()
                     .at(ctl->catalogSires().indexOf(*byName(ctl, QStringLiteral("Bora II"))))
                     .images,
                 bora.images);
        QCOMPARE(ctl->catalogSires().size(), before + 1);

        // A fourth photo is not offered; the third goes through and returns the full list.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.jpg"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkMagenta);
        QVERIFY(picture.save(path, "JPEG"));
        QCOMPARE(QCoro::waitFor(ctl->addSireImage(path)), QString());
        QCOMPARE(ctl->selectedSire()->images.size(), 3);
        QCOMPARE(ctl->selectedSire()->images.mid(0, 2), bora.images);
        QVERIFY(!SireListController::canAddPhoto(*ctl->selectedSire()));

        select(ctl, added);
        QCOMPARE(QCoro::waitFor(ctl->deleteSireBull(added)), QString());
        QVERIFY(!ctl->hasSelectedSire());
        QCOMPARE(ctl->catalogSires().size(), before);
        QCOMPARE(vm_->sireCount(), counter);
    }

    // A second delete of the selected sire while the first one's answer is on its way is refused at once
    // and sends nothing; the sire shows it is on its way until the answer.
    void secondDeleteWhileOnItsWay() {
        line_ = std::make_unique<ScriptedServer>();
        line_->relayTo(service_.baseUrl());
        signIn(kOwner, QStringLiteral("Demo1234"), line_->baseUrl());
        SireListController* ctl = pageController();
        QVERIFY(ctl);
        const SireBull fresh = SireListController::formSire(
            -1, QStringLiteral("Giden"), QStringLiteral("GD-1"), QString(), QString(), QDate());
        QCOMPARE(QCoro::waitFor(ctl->saveSire(fresh)), QString());
        const SireBull added = ctl->catalogSires().last();
        select(ctl, added);
        const qint64 counter = vm_->sireCount();
        QSignalSpy marks(ctl, &SireListController::deletingChanged);
        QSignalSpy toasts(Registry::instance().find<AppController>(), &AppController::toastChanged);
        line_->loseAnswersTo("delsire", ScriptedServer::Reply::Kind::Held);
        ctl->deleteSelected();
        QTRY_COMPARE(line_->heldCount(), 1);
        QVERIFY(ctl->isDeleting(added.id));
        QCOMPARE(marks.count(), 1);
        ctl->deleteSelected();
        QCOMPARE(QCoro::waitFor(ctl->deleteSireBull(added)), QString());
        line_->keepAnswersTo("delsire");
        line_->releaseHeld();
        QTRY_VERIFY(!ctl->hasSelectedSire());
        QVERIFY(waitCallsAnswered());
        QVERIFY(!ctl->isDeleting(added.id));
        QCOMPARE(marks.count(), 2);
        QCOMPARE(line_->bodiesTo("delsire").size(), 1);
        QCOMPARE(vm_->sireCount(), counter - 1);
        QCOMPARE(ids(ctl->catalogSires()), ids(serviceCatalogue()));
        QCOMPARE(toasts.count(), 0);
    }

    // The dialog closed while its save runs and opened again: the old reply closes nothing and touches
    // nothing typed since; a refusal it brings shows as the toast, as no field is left to show it under.
    void reopenedDuringSave_data() {
        QTest::addColumn<bool>("taken");
        QTest::newRow("the old save is stored") << true;
        QTest::newRow("the old save is refused") << false;
    }
    void reopenedDuringSave() {
        QFETCH(bool, taken);
        signIn(kOwner, QStringLiteral("Demo1234"));
        SireListController* ctl = pageController();
        QVERIFY(ctl);
        AppController* app = Registry::instance().find<AppController>();
        const qsizetype before = ctl->catalogSires().size();
        SireForm form;
        form.setController(ctl);
        QSignalSpy saved(&form, &SireForm::saved);
        form.startNew();
        form.setEarTag(taken ? QStringLiteral("ESK-%1").arg(before) : ctl->catalogSires().first().eartag);
        form.save();
        QVERIFY(form.saving());
        form.abandon(); // the dialog closed
        form.startNew();
        form.setEarTag(QStringLiteral("YENI-%1").arg(before));
        form.setName(QStringLiteral("Taze"));
        QVERIFY(form.saving()); // Save waits for the request that still runs
        QTRY_VERIFY(!ctl->saving());
        QVERIFY(!form.saving());
        QCOMPARE(saved.count(), 0);
        QCOMPARE(form.earTag(), QStringLiteral("YENI-%1").arg(before));
        QCOMPARE(form.name(), QStringLiteral("Taze"));
        QCOMPARE(form.saveError(), QString());
        QCOMPARE(ctl->catalogSires().size(), before + (taken ? 1 : 0));
        QCOMPARE(app->toastMessage(),
                 taken ? QString() : Localization::instance().translate(QStringLiteral("svcerr_duplicate")));
        // The new opening's own save closes it.
        form.save();
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(ctl->catalogSires().last().name, QStringLiteral("Taze"));
    }

    // Refusals change nothing, leave the counter and come back translated; the dialog keeps its input.
    void refusals() {
        signIn(kOwner, QStringLiteral("Demo1234"));
        SireListController* ctl = pageController();
        QVERIFY(ctl);
        const QList<SireBull> before = ctl->catalogSires();
        const qint64 counter = vm_->sireCount();

        SireForm form;
        form.setController(ctl);
        QSignalSpy saved(&form, &SireForm::saved);
        form.startNew();
        form.setEarTag(before.first().eartag.toLower()); // another sire's, in other case
        form.save();
        QTRY_VERIFY(!form.saving());
        QCOMPARE(saved.count(), 0);
        QCOMPARE(form.saveError(), Localization::instance().translate(QStringLiteral("svcerr_duplicate")));
        QCOMPARE(form.earTag(), before.first().eartag.toLower());

        // A herd bull sharing a catalogue sire's id is never sent as one.
        SireBull bull = ctl->herdBulls().first();
        bull.id = before.first().id;
        QVERIFY(!QCoro::waitFor(ctl->deleteSireBull(bull)).isEmpty());
        QVERIFY(!QCoro::waitFor(ctl->saveSire(bull)).isEmpty());
        QCOMPARE(ctl->catalogSires(), before);
        QCOMPARE(vm_->sireCount(), counter);
        QCOMPARE(ids(serviceCatalogue()), ids(before));

        // A member without the herd-write right.
        signIn(QStringLiteral("sire.reader@example.com"), QStringLiteral("Member123"));
        SireListController* reader = pageController();
        QVERIFY(reader);
        const qint64 readerCounter = vm_->sireCount();
        const QString noRight = Localization::instance().translate(QStringLiteral("cattle_noedit_yetki"));
        select(reader, reader->catalogSires().first());
        QCOMPARE(QCoro::waitFor(reader->deleteSireBull(reader->catalogSires().first())), noRight);
        SireBull renamed = reader->catalogSires().first();
        renamed.name = QStringLiteral("Başka");
        QCOMPARE(QCoro::waitFor(reader->saveSire(renamed)), noRight);
        QCOMPARE(reader->catalogSires(), before);
        QVERIFY(reader->hasSelectedSire());
        QCOMPARE(vm_->sireCount(), readerCounter);
    }

    // A photo upload refused because the password was changed elsewhere ends the session as any other call
    // does: the notice is said over the open page.
    void photoUploadFollowsEndedSession() {
        signIn(kOwner, QStringLiteral("Demo1234"));
        SireListController* ctl = pageController();
        QVERIFY(ctl);
        const auto open = std::find_if(ctl->catalogSires().cbegin(), ctl->catalogSires().cend(),
                                       [](const SireBull& s) { return SireListController::canAddPhoto(s); });
        QVERIFY(open != ctl->catalogSires().cend());
        select(ctl, *open);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.jpg"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(path, "JPEG"));

        const QByteArray elsewhere = calls_->token(kOwner, QStringLiteral("Demo1234"));
        const auto changePass = [&](const char* from, const char* to) {
            return ServiceCalls::error(calls_->call(QStringLiteral("changepass"),
                                                    {{"sid", kFarm},
                                                     {"uid", 1},
                                                     {"email", kOwner.toStdString()},
                                                     {"pass", from},
                                                     {"newpass", to}},
                                                    elsewhere));
        };
        QCOMPARE(changePass("Demo1234", "Fresh5678"), QString());
        const QString ended = Localization::instance().translate(QStringLiteral("svcerr_session"));
        const QString error = QCoro::waitFor(ctl->addSireImage(path));
        // The other installation's token outlives the change, so the farm's password goes back for the rest.
        QCOMPARE(changePass("Fresh5678", "Demo1234"), QString());
        QCOMPARE(error, ended);
        QTRY_COMPARE(Registry::instance().find<AppControllerNetworkOps>()->endedSessionText(), ended);
        QCOMPARE(ctl->selectedSire()->images, open->images);
    }
};

QTEST_MAIN(TstSireListController)
#include "tst_sire_list_controller.moc"
