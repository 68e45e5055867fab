// An account whose session or rights change while the app is open, against the real stand-in with a second
// client: a password changed elsewhere ends the session (said over the open screen, then the sign-in page),
// and a member's rights taken away or given reach the rail, the page and the dashboard without a restart.
#include "app_binding.h"
#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "cattle_vm.h"
#include "cowlist_controller.h"
#include "localization.h"
#include "registry.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kOwner = QStringLiteral("owner@example.com");
const QString kStaff = QStringLiteral("staff@example.com");

QString text(const char* key) {
    return Localization::instance().translate(QString::fromLatin1(key));
}

// The nine rights of staff@example.com as the owner stores them.
ServiceCalls::Json staffRights(int hr, int fr) {
    return {{"sid", 1},
            {"user", kStaff.toStdString()},
            {"yetki",
             {{"hr", hr}, {"hw", hr}, {"hmw", hr}, {"ras", 0}, {"mr", 1}, {"mw", 0}, {"fr", fr}, {"fw", 0},
              {"set", 0}}}};
}

} // namespace

class TstSessionRights : public QObject {
    Q_OBJECT

    std::unique_ptr<StorageFixture> storage_;

    // The owner's password changed from another installation, which revokes this one's token; the
    // service's error key, empty when it took the change.
    static QString changePasswordElsewhere(ServiceCalls& calls) {
        const QByteArray elsewhere = calls.token(kOwner, QStringLiteral("Demo1234"));
        return ServiceCalls::error(calls.call(QStringLiteral("changepass"),
                                              {{"sid", 1},
                                               {"uid", 1},
                                               {"email", kOwner.toStdString()},
                                               {"pass", "Demo1234"},
                                               {"newpass", "Fresh5678"}},
                                              elsewhere));
    }

    bool signIn(ServiceProcess& service, const QString& email, const QString& pass) {
        Registry::instance().clear();
        storage_ = std::make_unique<StorageFixture>();
        return AppBinding::signInAndLoad(service.baseUrl(), email, pass);
    }

private slots:
    void cleanup() {
        Registry::instance().clear();
        storage_.reset();
    }

    // The password changed from another installation revokes this one's token: the next call's
    // "svcerr_session" is said over the open shell (an open dialog keeps its entries meanwhile), and going on
    // signs out to the sign-in page, which says why; the new password signs in again and clears it.
    void revokedSessionSignsOut() {
        ServiceProcess service;
        QVERIFY(service.start());
        ServiceCalls calls(service);
        QVERIFY(signIn(service, kOwner, QStringLiteral("Demo1234")));
        AppController* app = Registry::instance().find<AppController>();
        AppControllerNetworkOps* ops = Registry::instance().find<AppControllerNetworkOps>();
        CattleVM* vm = Registry::instance().find<CattleVM>();
        const int cows = vm->allCowCount();
        QVERIFY(cows > 0);

        QCOMPARE(changePasswordElsewhere(calls), QString());

        QSignalSpy ended(ops, &AppControllerNetworkOps::endedSessionChanged);
        QCoro::waitFor(vm->getCattleSummary());
        QCoro::waitFor(vm->getCattleSummary());
        const QString said = text("svcerr_session");
        QVERIFY(said != QStringLiteral("svcerr_session"));
        QTRY_COMPARE(ops->endedSessionText(), said);
        QCOMPARE(ended.count(), 1);
        // Nothing is torn down before the person has read it: still signed in, the shell and its figures.
        QVERIFY(app->isSignedIn());
        QCOMPARE(app->screen(), AppScreen::App);
        QCOMPARE(vm->allCowCount(), cows);

        ops->leaveEndedSession();
        QTRY_COMPARE(app->screen(), AppScreen::Login);
        QVERIFY(!app->isSignedIn());
        QCOMPARE(ops->endedSessionText(), QString());
        QCOMPARE(ops->signInNotice(), said);

        QVERIFY(AppBinding::signInByForm(kOwner, QStringLiteral("Fresh5678")));
        QCOMPARE(ops->signInNotice(), QString());
        QCOMPARE(ops->endedSessionText(), QString());
    }

    // A page's call sent while the account signs out is refused for the token the sign-out revoked: that is
    // no ended session, and the next account signed in meets no notice of one.
    void callRefusedDuringSignOutSaysNothing() {
        ServiceProcess service;
        QVERIFY(service.start());
        ServiceCalls calls(service);
        QVERIFY(signIn(service, kOwner, QStringLiteral("Demo1234")));
        AppController* app = Registry::instance().find<AppController>();
        AppControllerNetworkOps* ops = Registry::instance().find<AppControllerNetworkOps>();
        CattleVM* vm = Registry::instance().find<CattleVM>();
        // The token is revoked before the page's call, whichever of the two the service takes first.
        QCOMPARE(changePasswordElsewhere(calls), QString());

        QSignalSpy ended(ops, &AppControllerNetworkOps::endedSessionChanged);
        ops->signOut();
        QVERIFY(app->isSignedIn());
        QCoro::waitFor(vm->getCattleSummary());
        QTRY_VERIFY(!app->isSignedIn());
        QCOMPARE(app->screen(), AppScreen::Login);
        QCOMPARE(ops->endedSessionText(), QString());
        QCOMPARE(ended.count(), 0);

        QVERIFY(AppBinding::signInByForm(kOwner, QStringLiteral("Fresh5678")));
        QCOMPARE(ops->endedSessionText(), QString());
        QCOMPARE(ops->signInNotice(), QString());
    }

    // The owner takes staff's herd right away while staff has the cattle list open: the refused read says
    // the service's text and reloads the account once, the page leaves for the dashboard and the rail loses
    // the herd. The owner then gives the finance right: the next page opening finds it, and the finance page
    // opens, its figures on the dashboard loaded.
    void memberFollowsRights() {
        ServiceProcess service;
        QVERIFY(service.start());
        ServiceCalls calls(service);
        const QByteArray owner = calls.token(kOwner, QStringLiteral("Demo1234"));
        QVERIFY(signIn(service, kStaff, QStringLiteral("Staff1234")));
        AppController* app = Registry::instance().find<AppController>();
        AppControllerNetworkOps* ops = Registry::instance().find<AppControllerNetworkOps>();
        CattleVM* vm = Registry::instance().find<CattleVM>();
        QCOMPARE(app->user().yetki.hr, 1);
        QCOMPARE(app->user().yetki.fr, 0);
        QSignalSpy followed(ops, &AppControllerNetworkOps::rightsFollowed);
        QSignalSpy users(app, &AppController::userChanged);
        app->changeScreen(ContentScreen::CattleList);
        QCOMPARE(app->page(), ContentScreen::CattleList);
        // Opening a page looks at the rights; nothing changed yet, so nothing is reloaded.
        QTRY_COMPARE(followed.count(), 1);
        QCOMPARE(users.count(), 0);
        QVERIFY(!AppController::pageAllowed(ContentScreen::Finance, app->user().yetki));

        QCOMPARE(ServiceCalls::error(calls.call(QStringLiteral("syncedit"), staffRights(0, 0), owner)), QString());
        Registry::instance().find<CowListController>()->getList(ListSelect::all);
        QTRY_COMPARE(app->toastMessage(), text("svcerr_right"));
        QTRY_COMPARE(followed.count(), 2);
        QCOMPARE(app->user().yetki.hr, 0);
        QCOMPARE(users.count(), 1);
        QCOMPARE(app->page(), ContentScreen::Summary);
        QVERIFY(!AppController::pageAllowed(ContentScreen::CattleList, app->user().yetki));
        QTRY_VERIFY(!vm->isLoading());
        QCOMPARE(vm->allCowCount(), 0);

        QCOMPARE(ServiceCalls::error(calls.call(QStringLiteral("syncedit"), staffRights(0, 1), owner)), QString());
        app->changeScreen(ContentScreen::Milk);
        QTRY_COMPARE(followed.count(), 3);
        QCOMPARE(app->user().yetki.fr, 1);
        QCOMPARE(app->user().yetki.hr, 0);
        QCOMPARE(users.count(), 2);
        app->changeScreen(ContentScreen::Finance);
        QCOMPARE(app->page(), ContentScreen::Finance);
        QTRY_VERIFY(!vm->isLoading() && vm->finSummary().gelir > 0);
        QTRY_COMPARE(followed.count(), 4);
        QCOMPARE(users.count(), 2);
    }
};

QTEST_MAIN(TstSessionRights)
#include "tst_session_rights.moc"
