// Which shell pages an account may open, against the real stand-in: the rights come from the service's
// membership rows, changeScreen refuses what they do not allow, and an account change that takes the
// current page's right away falls back to the dashboard.
#include "app_binding.h"
#include "localization.h"
#include "service_db.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

struct Account {
    QString email;
    QString password;
};
// The owner holds every right; the staff member of farm 1 reads herd and milk, not finance.
const Account kOwner{QStringLiteral("owner@example.com"), QStringLiteral("Demo1234")};
const Account kStaff{QStringLiteral("staff@example.com"), QStringLiteral("Staff1234")};
constexpr qint64 kStaffId = 2;

} // namespace

class TstPageRights : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<StorageFixture> storage_;
    AppController* app_ = nullptr;
    AppControllerNetworkOps* ops_ = nullptr;

    bool signIn(const Account& account) { return AppBinding::signInByForm(account.email, account.password); }
    bool setStaffRight(const char* right, int value) {
        const ServiceDb db(service_.dataDir());
        return db.exec(QStringLiteral("UPDATE memberships SET \"%1\" = ? WHERE account_id = ?")
                           .arg(QString::fromLatin1(right)),
                       {value, kStaffId});
    }

private slots:
    void initTestCase() {
        QVERIFY(QStandardPaths::isTestModeEnabled());
        QVERIFY(service_.start());
        Localization::instance().setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        ops_ = AppBinding::bind(service_.baseUrl());
        app_ = Registry::instance().find<AppController>();
        QVERIFY(app_ && ops_);
    }
    void cleanup() {
        Registry::instance().clear();
        storage_.reset();
        QVERIFY(setStaffRight("mr", 1));
    }

    void changeScreenFollowsTheRights_data() {
        QTest::addColumn<bool>("staff");
        QTest::addColumn<ContentScreen::Value>("page");
        QTest::addColumn<bool>("opens");
        QTest::newRow("owner, finance") << false << ContentScreen::Finance << true;
        QTest::newRow("staff, finance") << true << ContentScreen::Finance << false;
        QTest::newRow("staff, milk") << true << ContentScreen::Milk << true;
        QTest::newRow("staff, cattle list") << true << ContentScreen::CattleList << true;
        QTest::newRow("staff, herd groups") << true << ContentScreen::HerdList << true;
        QTest::newRow("staff, settings") << true << ContentScreen::Settings << true;
        QTest::newRow("staff, placeholder module") << true << ContentScreen::Tarla << true;
    }
    void changeScreenFollowsTheRights() {
        QFETCH(bool, staff);
        QFETCH(ContentScreen::Value, page);
        QFETCH(bool, opens);
        QVERIFY(signIn(staff ? kStaff : kOwner));
        QCOMPARE(app_->screen(), AppScreen::App);
        QCOMPARE(app_->page(), ContentScreen::Summary);
        QSignalSpy pages(app_, &AppController::pageChanged);

        app_->changeScreen(page);
        QCOMPARE(app_->page(), opens ? page : ContentScreen::Summary);
        QCOMPARE(pages.count(), opens ? 1 : 0);
        QCOMPARE(app_->screen(), AppScreen::App);
        QCOMPARE(AppController::pageAllowed(page, app_->user().yetki), opens);
    }

    // The rights come from the service at each reload: one taken away there moves the shell off its page.
    void aReloadWithoutThePagesRightLeavesIt() {
        QVERIFY(signIn(kStaff));
        app_->changeScreen(ContentScreen::Milk);
        QCOMPARE(app_->page(), ContentScreen::Milk);

        QVERIFY(setStaffRight("mr", 0));
        QSignalSpy pages(app_, &AppController::pageChanged);
        QCoro::waitFor(ops_->refreshUser());
        QCOMPARE(app_->user().yetki.mr, 0);
        QCOMPARE(app_->page(), ContentScreen::Summary);
        QCOMPARE(pages.count(), 1);
        app_->changeScreen(ContentScreen::Milk);
        QCOMPARE(app_->page(), ContentScreen::Summary);

        // A reload that keeps the page's right keeps the page.
        app_->changeScreen(ContentScreen::CattleList);
        QCoro::waitFor(ops_->refreshUser());
        QCOMPARE(app_->page(), ContentScreen::CattleList);
    }

    // Switching accounts keeps the page unless the next account may not see it.
    void anotherAccountWithoutTheRightLandsOnTheDashboard() {
        QVERIFY(signIn(kOwner));
        app_->changeScreen(ContentScreen::Finance);
        QCoro::waitFor(ops_->userLogOut(true));
        QCOMPARE(app_->page(), ContentScreen::Finance);

        QVERIFY(signIn(kStaff));
        QCOMPARE(app_->page(), ContentScreen::Summary);

        app_->changeScreen(ContentScreen::Milk);
        QCoro::waitFor(ops_->userLogOut(true));
        QVERIFY(signIn(kOwner));
        QCOMPARE(app_->page(), ContentScreen::Milk);
    }

    // Signed out, no page opens and the sign-in screen shows; the page waits on the dashboard.
    void signOutLeavesForTheSignIn() {
        QVERIFY(signIn(kOwner));
        app_->changeScreen(ContentScreen::Finance);
        QCoro::waitFor(ops_->userLogOut());
        QCOMPARE(app_->screen(), AppScreen::Login);
        QCOMPARE(app_->page(), ContentScreen::Summary);
        app_->changeScreen(ContentScreen::Milk);
        QCOMPARE(app_->page(), ContentScreen::Summary);
        QCOMPARE(app_->screen(), AppScreen::Login);
    }
};

QTEST_GUILESS_MAIN(TstPageRights)
#include "tst_page_rights.moc"
