// The profile controller against the real stand-in: a farm owner's members and entry codes from the issue of
// a code to the removal of the member who used it, the farm's rules, and a member whose owner-only and rule
// calls are refused and change nothing, and a member removed while it has the owner's farm open; a member
// whose removal is on its way (its answer kept back on a line to the stand-in) takes no second one.
#include "app_binding.h"
#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "app_storage.h"
#include "calls_answered.h"
#include "cattle_vm.h"
#include "localization.h"
#include "profile_access.h"
#include "profile_controller.h"
#include "registry.h"
#include "scripted_server.h"
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

QStringList emails(const QList<SyncUser>& users) {
    QStringList all;
    for (const SyncUser& u : users)
        all << u.email;
    return all;
}

CustomNotif newRule() {
    CustomNotif r;
    r.type = CusNotifType::afterTY;
    r.title = QStringLiteral("Tohumlama sonrası");
    r.text = QStringLiteral("Kontrol ediniz");
    r.days = 40;
    return r;
}

} // namespace

class TstProfileController : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<ServiceCalls> calls_;
    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ScriptedServer> line_;

    // `email` signed in (through `url` when given, else straight to the stand-in), and the profile page's
    // controller once its first loads are in.
    ProfileController* signIn(const QString& email, const QString& pass, const QUrl& url = {}) {
        Registry::instance().clear();
        storage_.reset();
        storage_ = std::make_unique<StorageFixture>();
        if (!AppBinding::signInAndLoad(url.isEmpty() ? service_.baseUrl() : url, email, pass))
            return nullptr;
        ProfileAccess page;
        ProfileController* ctl = page.controller();
        const bool loaded = ctl && QTest::qWaitFor([ctl] { return !ctl->adminEmail().isEmpty(); });
        return loaded ? ctl : nullptr;
    }
    QString stored() {
        QString all;
        const ServiceDb db(service_.dataDir());
        for (const char* sql :
             {"SELECT * FROM memberships ORDER BY account_id", "SELECT * FROM entry_codes ORDER BY id",
              "SELECT * FROM farm_rules ORDER BY id"})
            for (const QVariantList& row : db.rows(QString::fromLatin1(sql)))
                for (const QVariant& value : row)
                    all += value.toString() + QLatin1Char('|');
        return all;
    }

private slots:
    void initTestCase() {
        QVERIFY(service_.start());
        calls_ = std::make_unique<ServiceCalls>(service_);
    }
    void cleanup() {
        Registry::instance().clear();
        line_.reset();
        storage_.reset();
    }

    // The owner of farm 4 issues and saves a code; the list shows the rights the service stored; another
    // account joins with the code, gets its rights changed and is removed.
    void ownerMembers() {
        ProfileController* ctl = signIn(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
        QVERIFY(ctl);
        QCOMPARE(ctl->adminEmail(), QStringLiteral("newcomer@example.com"));
        QVERIFY(ctl->syncUsers().isEmpty());

        const ProfileController::EntryCode issued = QCoro::waitFor(ctl->getEntryCode());
        QCOMPARE(issued.error, QString());
        QVERIFY(issued.code.endsWith(u"?U"));
        QSignalSpy listed(ctl, &ProfileController::syncUsersChanged);
        QVERIFY(QCoro::waitFor(ctl->saveEntryCode(issued.code)));
        QCOMPARE(emails(ctl->syncUsers()), QStringList{issued.code});
        // The reload confirms what the service keeps: the herd read right alone.
        QTRY_COMPARE_WITH_TIMEOUT(listed.count(), 2, 10000);
        QCOMPARE(emails(ctl->syncUsers()), QStringList{issued.code});
        const SyncUser pending = ctl->syncUsers().first();
        QVERIFY(pending.hr && !pending.hw && !pending.mr && !pending.set);

        const QByteArray other =
            calls_->token(QStringLiteral("other@example.com"), QStringLiteral("Other1234"));
        const ServiceCalls::Json joined = calls_->call(QStringLiteral("syncjointo"),
                                                       {{"uid", 3},
                                                        {"user", "other@example.com"},
                                                        {"admin", "newcomer@example.com"},
                                                        {"code", issued.code.toStdString()}},
                                                       other);
        QCOMPARE(ServiceCalls::error(joined), QString());
        QCoro::waitFor(ctl->getSyncUserList());
        QCOMPARE(emails(ctl->syncUsers()), QStringList{"other@example.com"});

        SyncUser member = ctl->syncUsers().first();
        member.mr = member.mw = member.set = true;
        QCoro::waitFor(ctl->updateUserYetki(member));
        QVERIFY(ctl->syncUsers().first().mw);
        QCoro::waitFor(ctl->getSyncUserList());
        QCOMPARE(ctl->syncUsers().first(), member);

        QCoro::waitFor(ctl->deleteSyncUser(member));
        QVERIFY(ctl->syncUsers().isEmpty());
        QCoro::waitFor(ctl->getSyncUserList());
        QVERIFY(ctl->syncUsers().isEmpty());
    }

    // A new rule is listed with the service's id; an edit replaces it; a delete removes it. Sign-out drops
    // the controller with its lists.
    void ownerRules() {
        ProfileController* ctl = signIn(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
        QVERIFY(ctl);
        QVERIFY(ctl->customNotifs().isEmpty());
        const ProfileController::RuleSave added = QCoro::waitFor(ctl->saveCustomNotif(newRule()));
        QVERIFY(added.ok);
        QCOMPARE(ctl->customNotifs().size(), 1);
        CustomNotif rule = ctl->customNotifs().first();
        QVERIFY(rule.id > 0);
        rule.days = 60;
        QVERIFY(QCoro::waitFor(ctl->saveCustomNotif(rule)).ok);
        QCoro::waitFor(ctl->getCustomNotifs());
        QCOMPARE(ctl->customNotifs().first().days, 60);
        QCOMPARE(ctl->customNotifs().first().cat, QStringLiteral("TY"));
        QCOMPARE(QCoro::waitFor(ctl->deleteCustomNotif(rule)), QString());
        QVERIFY(ctl->customNotifs().isEmpty());

        QPointer<ProfileController> held(ctl);
        QCoro::waitFor(Registry::instance().find<AppControllerNetworkOps>()->userLogOut(true));
        QVERIFY(!Registry::instance().isRegistered<ProfileController>());
        QTRY_VERIFY(held.isNull());
    }

    // staff@example.com works on farm 1 without the settings right: it sees the members but not the owner's
    // codes, and every owner-only or rule write is refused by the service, leaving everything as it was.
    void memberIsRefused() {
        const ServiceDb db(service_.dataDir());
        QVERIFY(
            db.exec(QStringLiteral("INSERT INTO entry_codes (farm_id, code, issuer_id, issued_at, saved_at, "
                                   "expires_at, hr) VALUES (1, 'WAITING001?U', 1, ?, ?, ?, 1)"),
                    {ServiceCalls::moment(-60), ServiceCalls::moment(-30), ServiceCalls::moment(3600)}));
        ProfileController* ctl = signIn(QStringLiteral("staff@example.com"), QStringLiteral("Staff1234"));
        QVERIFY(ctl);
        QCOMPARE(ctl->adminEmail(), QStringLiteral("owner@example.com"));
        QCOMPARE(emails(ctl->syncUsers()), QStringList{"staff@example.com"});
        QTRY_COMPARE(ctl->customNotifs().size(), 2);
        const QString before = stored();

        QCOMPARE(QCoro::waitFor(ctl->getEntryCode()).error, QStringLiteral("svcerr_right"));
        QVERIFY(!QCoro::waitFor(ctl->saveEntryCode(QStringLiteral("WAITING001?U"))));
        SyncUser self = ctl->syncUsers().first();
        self.set = true;
        QCoro::waitFor(ctl->updateUserYetki(self));
        QVERIFY(!ctl->syncUsers().first().set);
        SyncUser code;
        code.email = QStringLiteral("WAITING001?U");
        QCoro::waitFor(ctl->deleteSyncUser(code));
        const ProfileController::RuleSave save = QCoro::waitFor(ctl->saveCustomNotif(newRule()));
        QVERIFY(!save.ok);
        QCOMPARE(save.message.value_or(QString()), QStringLiteral("svcerr_right"));
        QCOMPARE(QCoro::waitFor(ctl->deleteCustomNotif(ctl->customNotifs().first())),
                 QStringLiteral("svcerr_right"));
        QCOMPARE(ctl->customNotifs().size(), 2);
        QCOMPARE(stored(), before);
    }

    // A second removal of a waiting code while the first one's answer is on its way, or a change of its
    // rights, is refused at once and sends nothing; the line shows it is on its way until the answer.
    void secondRemovalWhileOnItsWay() {
        line_ = std::make_unique<ScriptedServer>();
        line_->relayTo(service_.baseUrl());
        ProfileController* ctl =
            signIn(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"), line_->baseUrl());
        QVERIFY(ctl);
        const ProfileController::EntryCode issued = QCoro::waitFor(ctl->getEntryCode());
        QVERIFY(QCoro::waitFor(ctl->saveEntryCode(issued.code)));
        // The reload after the save is in.
        QVERIFY(waitCallsAnswered());
        QCOMPARE(emails(ctl->syncUsers()), QStringList{issued.code});
        const SyncUser code = ctl->syncUsers().first();
        SyncUser changed = code;
        changed.mr = true;
        QSignalSpy marks(ctl, &ProfileController::removingChanged);

        line_->loseAnswersTo("syncdelete", ScriptedServer::Reply::Kind::Held);
        QCoro::Task<void> removal = ctl->deleteSyncUser(code);
        QTRY_COMPARE(line_->heldCount(), 1);
        QCOMPARE(ctl->removing(), QStringList{code.email});
        QCOMPARE(marks.count(), 1);
        QCoro::waitFor(ctl->deleteSyncUser(code));
        QCoro::waitFor(ctl->updateUserYetki(changed));
        line_->keepAnswersTo("syncdelete");
        line_->releaseHeld();
        QCoro::waitFor(std::move(removal));
        QVERIFY(ctl->removing().isEmpty());
        QCOMPARE(marks.count(), 2);
        QVERIFY(ctl->syncUsers().isEmpty());
        QVERIFY(waitCallsAnswered());
        QCOMPARE(line_->bodiesTo("syncdelete").size(), 1);
        QCOMPARE(line_->bodiesTo("syncedit").size(), 0);
        QCOMPARE(ServiceDb(service_.dataDir())
                     .scalar(QStringLiteral("SELECT count(*) FROM entry_codes WHERE code = ?"), {issued.code})
                     .toInt(),
                 0);
    }

    // staff@example.com has the owner's farm open when the owner removes it: its next farm read is refused,
    // the app says the farm is no longer reachable and opens the account's own farm with that farm's
    // settings and herd, as a sign-in would. A service of its own: the membership does not come back.
    void removedMemberLandsOnOwnFarm() {
        ServiceProcess service;
        QVERIFY(service.start());
        ServiceCalls calls(service);
        const QByteArray owner = calls.token(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
        const ServiceCalls::Json settings = {
            {"units", "birim_metric"}, {"currency", "EUR"}, {"weannotif", true}, {"weanday", 60},
            {"pregnotif", true},       {"pregday", 35},     {"drynotif", true},  {"dryday", 55}};
        QCOMPARE(
            ServiceCalls::error(calls.call(
                QStringLiteral("updatesettings"),
                {{"sid", 1}, {"uid", 1}, {"email", "owner@example.com"}, {"settings", settings}}, owner)),
            QString());

        Registry::instance().clear();
        storage_.reset();
        storage_ = std::make_unique<StorageFixture>();
        QVERIFY(AppBinding::signInAndLoad(service.baseUrl(), QStringLiteral("staff@example.com"),
                                          QStringLiteral("Staff1234")));
        AppController* app = Registry::instance().find<AppController>();
        CattleVM* vm = Registry::instance().find<CattleVM>();
        QCOMPARE(app->user().farmId(), 1);
        QVERIFY(vm->allCowCount() > 0);
        QTRY_COMPARE(AppStorage::readString(QStringLiteral("user_currency")), std::optional<QString>("EUR"));

        QCOMPARE(ServiceCalls::error(calls.call(QStringLiteral("syncdelete"),
                                                {{"sid", 1}, {"user", "staff@example.com"}}, owner)),
                 QString());
        QCoro::waitFor(vm->getCattleSummary());

        const QString told = Localization::instance().translate(QStringLiteral("Farm_unreachable"));
        QVERIFY(told != QStringLiteral("Farm_unreachable"));
        QTRY_COMPARE(app->toastMessage(), told);
        QTRY_COMPARE(app->user().farmId(), 2);
        QTRY_COMPARE(AppStorage::readString(QStringLiteral("user_currency")), std::optional<QString>("TRY"));
        QTRY_COMPARE(AppStorage::readInt(QStringLiteral("user_drycow_days")), std::optional<qint64>(60));
        QTRY_VERIFY(!vm->isLoading() && vm->allCowCount() == 0);
        // The own farm answers: its reads are not refused again, and nothing more is said.
        QSignalSpy toasts(app, &AppController::toastChanged);
        QCoro::waitFor(vm->getCattleSummary());
        QCOMPARE(vm->allCowCount(), 0);
        QCOMPARE(app->user().farmId(), 2);
        QCOMPARE(toasts.count(), 0);
    }
};

QTEST_MAIN(TstProfileController)
#include "tst_profile_controller.moc"
