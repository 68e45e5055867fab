// Every road into a signed-in account and out of it, against the real stand-in: the start-up decision with
// its day and slot rules, the form sign-in and its error routing, sign-out, joining another farm, the
// account's names, deletion, the password change and the version check.
#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "app_storage.h"
#include "calls_answered.h"
#include "cattle_vm.h"
#include "farm_session.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "registry.h"
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QTest>

namespace {

const QString kOwner = QStringLiteral("owner@example.com");
const QString kOwnerPass = QStringLiteral("Demo1234");
// Nothing listens here: a road that calls the service fails on it.
const QUrl kDeadService(QStringLiteral("http://127.0.0.1:9"));

} // namespace

// Each case gets its own store fixture and freshly bound controllers, but one service process
// serves them all, so what a case changes in the service stays for the later ones. A second bind()
// within a case acts as a restart of the app: the controllers are new, the store is kept.
class TstSignIn : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<StorageFixture> storage_;
    // Not owned here. Both point into the registry and are fetched again by bind(), so a copy
    // taken before a rebind must not be used after it.
    AppController* app_ = nullptr;
    AppControllerNetworkOps* ops_ = nullptr;
    // The clock reads this member at each call, so assigning it moves the time for the bound
    // operations at once, without another bind().
    QDateTime now_;

    // The composition root for `url`, the clock fixed at now_.
    void bind(const QUrl& url) {
        // The old controllers go before the new ones are made; the store is not touched, so
        // credentials, day and slot written earlier are found by the next start.
        Registry::instance().clear();
        InitialBinding::dependencies(url);
        app_ = Registry::instance().find<AppController>();
        ops_ = Registry::instance().find<AppControllerNetworkOps>();
        QVERIFY(app_ && ops_);
        ops_->setClock([this] { return now_; });
        // Cases are online by default. One that needs another state has to apply it after bind(),
        // as laterStartsOfTheDay() does.
        app_->applyConnectivity({QStringLiteral("ethernet")});
    }
    // Writes the credentials under the keys a form sign-in leaves them in, but without calling the
    // service, so that splashLogin() has an account to start from.
    void storeCredentials(const QString& email, const QString& pass) {
        QCoro::waitFor(AppStorage::write(QStringLiteral("user_email"), email));
        QCoro::waitFor(AppStorage::write(QStringLiteral("user_pass"), pass));
    }
    // Gives the app's resulting state, not the answer of the call, so any refusal reads as false;
    // its reason is found in the controller's error texts.
    bool signInByForm(const QString& email, const QString& pass) {
        LoginController* login = Registry::instance().find<LoginController>();
        QCoro::waitFor(login->userLogin(email, pass));
        return app_->isSignedIn();
    }
    // The five-minute slot of the day, from 0 to 287, by integer division: 10:17 is 617 / 5 = 123,
    // and 0:02 is 0. It has to agree with the app's own figure, since the cases compare it with
    // the stored one.
    qint64 slotOf(const QDateTime& t) { return (t.time().hour() * 60 + t.time().minute()) / 5; }
    // Puts a code straight into the service's database. Its issue and save moments lie before now
    // and its expiry after, so it can be used at once. Of the rights only hr is always given, hw
    // is the caller's choice and the rest are 0; the farm's id also fills the issuer column.
    void addEntryCode(qint64 farmId, const QString& code, bool hw) {
        const ServiceDb db(service_.dataDir());
        QVERIFY(
            db.exec(QStringLiteral("INSERT INTO entry_codes (farm_id, code, issuer_id, issued_at, saved_at, "
                                   "expires_at, hr, hw, hmw, ras, mr, mw, fr, fw, \"set\") VALUES "
                                   "(?, ?, ?, ?, ?, ?, 1, ?, 0, 0, 0, 0, 0, 0, 0)"),
                    {farmId, code, farmId, ServiceCalls::moment(-60), ServiceCalls::moment(-30),
                     ServiceCalls::moment(3600), int(hw)}));
    }

private slots:
    void initTestCase() {
        // Test mode moves the QStandardPaths locations away from the user's real ones. A failure
        // here stops the run before a case writes anything.
        QVERIFY(QStandardPaths::isTestModeEnabled());
        QVERIFY(service_.start());
        Localization::instance().setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        // Today's date with a fixed time: 10:17 falls in slot 123, well clear of slot 0, which has
        // a rule of its own.
        now_ = QDateTime(QDate::currentDate(), QTime(10, 17));
        bind(service_.baseUrl());
    }
    void cleanup() {
        // The reverse of init(): the controllers are dropped while the store fixture still exists,
        // so what they do on closing does not meet a missing store.
        Registry::instance().clear();
        storage_.reset();
    }

    void nothingStoredShowsTheSignIn() {
        QCoro::waitFor(ops_->splashLogin());
        // With no credentials the call returns while the splash is still up, and the change to the
        // sign-in comes later. Hence a plain compare first and a waiting one after it.
        QCOMPARE(app_->screen(), AppScreen::Splash);
        QTRY_COMPARE(app_->screen(), AppScreen::Login);
    }

    void firstStartOfTheDaySignsInFully() {
        storeCredentials(kOwner, kOwnerPass);
        QCoro::waitFor(ops_->splashLogin());
        QCOMPARE(app_->screen(), AppScreen::App);
        QCOMPARE(app_->user().isim, QStringLiteral("Deniz Kaya"));
        // The day and the slot together decide what the next start does, so a full sign-in has to
        // leave both: the date in ISO form and, for 10:17, slot 123.
        QCOMPARE(AppStorage::read(QStringLiteral("user_login_day")).toString(),
                 now_.date().toString(Qt::ISODate));
        QCOMPARE(AppStorage::readInt(QStringLiteral("user_ping_minute")),
                 std::optional<qint64>(slotOf(now_)));
        QVERIFY(Registry::instance().find<FarmSession>()->hasToken());
        // The herd and the settings load after the sign-in has returned, so these checks wait for
        // them.
        QTRY_COMPARE(Registry::instance().find<CattleVM>()->loadedSid(), 1);
        // The settings are mirrored into the user store.
        QTRY_COMPARE(AppStorage::readString(QStringLiteral("user_currency")), std::optional<QString>("TRY"));
        QCOMPARE(AppStorage::readInt(QStringLiteral("user_drycow_days")), std::optional<qint64>(60));
    }

    // The same day of the year a year later is another day; a wrong password ends at the sign-in at once.
    void theDayIsTheCalendarDate() {
        storeCredentials(kOwner, kOwnerPass);
        QCoro::waitFor(AppStorage::write(QStringLiteral("user_login_day"),
                                         now_.date().addYears(-1).toString(Qt::ISODate)));
        QCoro::waitFor(ops_->splashLogin());
        QCOMPARE(app_->screen(), AppScreen::App);

        bind(service_.baseUrl());
        storeCredentials(kOwner, QStringLiteral("Wrong999"));
        QCoro::waitFor(AppStorage::write(QStringLiteral("user_login_day"), QStringLiteral("")));
        QCoro::waitFor(ops_->splashLogin());
        // Unlike the start with nothing stored, a refused password has the sign-in screen up by
        // the time the call returns, so this compare does not wait.
        QCOMPARE(app_->screen(), AppScreen::Login);
    }

    void laterStartsOfTheDay_data() {
        QTest::addColumn<int>("minutesLater"); // from the first start's slot
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("reloads"); // "dgetuser", or the stored account without a call

        // The first start is at 10:15, slot 123. Two minutes later is 10:17, still 123, so the
        // stored account is reused. Forty minutes later is 10:55, slot 131: online that calls for
        // a reload, offline the stored account has to do.
        QTest::newRow("same slot") << 2 << true << false;
        QTest::newRow("offline, later slot") << 40 << false << false;
        QTest::newRow("online, later slot") << 40 << true << true;
    }
    void laterStartsOfTheDay() {
        QFETCH(int, minutesLater);
        QFETCH(bool, online);
        QFETCH(bool, reloads);
        now_ = QDateTime(now_.date(), QTime(10, 15));
        storeCredentials(kOwner, kOwnerPass);
        QCoro::waitFor(ops_->splashLogin());
        QCOMPARE(app_->screen(), AppScreen::App);
        // The stored account carries a name the service does not: a reload replaces it.
        VelbrookUser stale = app_->user();
        stale.isim = QStringLiteral("Eski Ad");
        QCoro::waitFor(app_->saveVelbrookUserJson(stale));

        now_ = now_.addSecs(minutesLater * 60);
        // A reuse must not call: the second run talks to a dead address unless it is to reload.
        bind(reloads ? service_.baseUrl() : kDeadService);
        // Must follow bind(), which sets every newly bound app to ethernet.
        app_->applyConnectivity({online ? QStringLiteral("ethernet") : QStringLiteral("none")});
        QCoro::waitFor(ops_->splashLogin());
        QTRY_COMPARE(app_->screen(), AppScreen::App);
        QCOMPARE(app_->user().isim, reloads ? QStringLiteral("Deniz Kaya") : QStringLiteral("Eski Ad"));
        // A reload stores its own slot, 131 for the last row. A reuse leaves the mark of the first
        // start, and taking the added minutes off again gives that start's time, so 123 is
        // expected.
        QCOMPARE(AppStorage::readInt(QStringLiteral("user_ping_minute")),
                 std::optional<qint64>(slotOf(reloads ? now_ : now_.addSecs(-minutesLater * 60))));
    }

    // A check made in the first five minutes of the day stores slot 0, which never counts as a match.
    void slotZeroIsNoCheck() {
        now_ = QDateTime(now_.date(), QTime(0, 2));
        storeCredentials(kOwner, kOwnerPass);
        QCoro::waitFor(ops_->splashLogin());
        QCOMPARE(AppStorage::readInt(QStringLiteral("user_ping_minute")), std::optional<qint64>(0));
        // Both times give slot 0 (2 / 5 and 3 / 5) on the same day. Were equal slots enough, this
        // start would reuse the stored account and show the app, as the "same slot" row does, even
        // with the service dead.
        now_ = QDateTime(now_.date(), QTime(0, 3));
        bind(kDeadService);
        QCoro::waitFor(ops_->splashLogin());
        QCOMPARE(app_->screen(), AppScreen::Login); // it tried to reload, and could not
    }

    void formSignIn_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passError");

        QTest::newRow("no dot after the at sign")
            << "owner@example" << kOwnerPass << tr("LoginVM_epostaerr") << "";
        QTest::newRow("four characters") << kOwner << "Demo"
                                         << "" << tr("LoginVM_sifhata");
        // Each of these characters takes two UTF-16 units, so QString::size() is 8, as long as the
        // password that is accepted. The length error is still expected, so the check has to count
        // characters and not units.
        QTest::newRow("four characters beyond the first plane") << kOwner << "🐄🐄🐄🐄"
                                                                << "" << tr("LoginVM_sifhata");
        // Long enough to pass the length check, so the refusal comes from the service; it is shown
        // at the password field, while an unknown account is shown at the e-mail field.
        QTest::newRow("wrong password") << kOwner << "Demo12345"
                                        << "" << tr("error_password");
        QTest::newRow("unknown account") << "nobody@example.com" << kOwnerPass << tr("error_nouser") << "";
        QTest::newRow("right") << kOwner << kOwnerPass << ""
                               << "";
    }
    void formSignIn() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, emailError);
        QFETCH(QString, passError);
        LoginController* login = Registry::instance().find<LoginController>();
        const bool signedIn = signInByForm(email, password);
        QCOMPARE(login->emailError(), emailError);
        QCOMPARE(login->passError(), passError);
        // The failures of this table belong to one field each, so the general error stays empty in
        // every row.
        QCOMPARE(login->loginError(), QString());
        QVERIFY(!login->isLoading());
        QCOMPARE(signedIn, emailError.isEmpty() && passError.isEmpty());
        // No start-up decision ran in this case, so the screen is still the splash, and a failed
        // form sign-in must leave it there.
        QCOMPARE(app_->screen(), signedIn ? AppScreen::App : AppScreen::Splash);
        if (signedIn)
            QCOMPARE(AppStorage::readString(QStringLiteral("user_pass")), std::optional<QString>(password));
    }

    // Enter pressed again while the overlay shows: the second sign-in is ignored, so the first one's answer
    // is the only one and the overlay stays until it arrives.
    void aSignInWhileOneRunsIsIgnored() {
        LoginController* login = Registry::instance().find<LoginController>();
        // signIn() returns with the loading flag already set and the answer still to come, which
        // lets the second call fall inside the first. The first password is wrong and the second
        // right, so the outcome tells which of them was sent.
        login->signIn(kOwner, QStringLiteral("Demo12345"));
        QVERIFY(login->isLoading());
        login->signIn(kOwner, kOwnerPass);
        QTRY_VERIFY(!login->isLoading());
        QCOMPARE(login->passError(), tr("error_password"));
        // Had the second one been sent, its right password would have signed in by now.
        QVERIFY(waitCallsAnswered());
        QVERIFY(!login->isLoading());
        QVERIFY(!app_->isSignedIn());
    }

    void signOutLeavesTheAppKeys() {
        QVERIFY(signInByForm(kOwner, kOwnerPass));
        // Waits until the settings are in the store. Otherwise the later check that they are gone
        // could pass just because they had not been written yet.
        QTRY_VERIFY(AppStorage::readString(QStringLiteral("user_currency")));
        // Taken now because the sign-out removes the key, and the old token is needed below to ask
        // the service whether it still accepts it.
        const QByteArray token = AppStorage::readString(FarmSession::tokenKey()).value_or(QString()).toUtf8();
        QVERIFY(!token.isEmpty());
        QCoro::waitFor(AppStorage::write(QStringLiteral("app_window_note"), QStringLiteral("kept")));
        const QString device = app_->deviceId();

        QCoro::waitFor(ops_->userLogOut());
        QCOMPARE(app_->screen(), AppScreen::Login);
        QVERIFY(!app_->isSignedIn());
        for (const char* key :
             {"user_email", "user_pass", "user_velbrookuser_json", "user_currency", "user_session_token"})
            QCOMPARE(AppStorage::read(QString::fromLatin1(key)), QVariant());
        QCOMPARE(AppStorage::readString(QStringLiteral("app_window_note")), std::optional<QString>("kept"));
        QCOMPARE(AppStorage::readString(QStringLiteral("app_unique_device_id")),
                 std::optional<QString>(device));
        // An absent key is not proof enough: the bytes of the file must not hold the e-mail any
        // more either.
        QVERIFY(!storage_->fileBytes(AppStorage::Box::User).contains("owner@example.com"));
        // The service no longer takes the old token.
        ServiceCalls calls(service_);
        // The macro evaluates the call anew on each try, so the service may drop the session a
        // little after userLogOut() has returned.
        QTRY_COMPARE(ServiceCalls::error(calls.callRaw(QStringLiteral("sidsettings"),
                                                       R"({"sid":1,"email":"owner@example.com"})", token)),
                     QStringLiteral("svcerr_session"));

        // The next start shows the sign-in screen.
        bind(service_.baseUrl());
        QCoro::waitFor(ops_->splashLogin());
        QTRY_COMPARE(app_->screen(), AppScreen::Login);
    }

    void joiningAnotherFarm() {
        QVERIFY(signInByForm(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1")));
        QCOMPARE(app_->user().farmId(), 4);

        // The service does not know this code yet. The refusal has to leave the account on its own
        // farm, 4.
        const auto refused = QCoro::waitFor(ops_->joinToDairy(QStringLiteral("other@example.com"), "NOPE"));
        QCOMPARE(refused, (AccountReply{false, QStringLiteral("syncerr_restricted_user")}));
        QCOMPARE(app_->user().farmId(), 4);

        addEntryCode(3, QStringLiteral("K7QM4TZP9H?U"), true);
        // The typed text is the first ten characters of the stored code, in lower case. It still
        // has to be accepted, so neither the case nor the part from the question mark on may
        // count.
        const auto joined =
            QCoro::waitFor(ops_->joinToDairy(QStringLiteral("other@example.com"), "k7qm4tzp9h"));
        QCOMPARE(joined, (AccountReply{true, {}}));
        QCOMPARE(app_->user().shareId, 3);
        // The rights come from the code's row: hw was passed as true, fr was stored as 0.
        QCOMPARE(app_->user().yetki.hw, 1);
        QCOMPARE(app_->user().yetki.fr, 0);
        QCOMPARE(app_->page(), ContentScreen::Summary);
        QTRY_COMPARE(Registry::instance().find<CattleVM>()->loadedSid(), 3);
    }

    void namesChangeOnlyWhenTaken() {
        QVERIFY(signInByForm(QStringLiteral("other@example.com"), QStringLiteral("Other1234")));
        const auto taken =
            QCoro::waitFor(ops_->editUserInfo(QStringLiteral("Yayla"), QStringLiteral("Can Demir")));
        QCOMPARE(taken, (AccountReply{true, {}}));
        QCOMPARE(app_->user().isim, QStringLiteral("Can Demir"));
        // Read back from the store, since memory and store are updated separately and a restart
        // sees only the store.
        QVERIFY(QCoro::waitFor(app_->getVelbrookUserFromStorage())->isletme == u"Yayla");

        // Without a session the service refuses, and nothing changes here.
        QCoro::waitFor(Registry::instance().find<FarmSession>()->end());
        const auto refused = QCoro::waitFor(ops_->editUserInfo(QStringLiteral("X"), QStringLiteral("Y")));
        QCOMPARE(refused, (AccountReply{false, QStringLiteral("svcerr_session")}));
        QCOMPARE(app_->user().isim, QStringLiteral("Can Demir"));
        QVERIFY(QCoro::waitFor(app_->getVelbrookUserFromStorage())->isim == u"Can Demir");
    }

    void versionCheckThatFailsSaysSo() {
        QVERIFY(signInByForm(kOwner, kOwnerPass));
        QVERIFY(QCoro::waitFor(ops_->checkNewVersion()).has_value());
        bind(kDeadService);
        // An empty result means that the check could not be made, which a caller can tell apart
        // from an answer of the service.
        QCOMPARE(QCoro::waitFor(ops_->checkNewVersion()), std::nullopt);
    }

    void passwordChangeAndAccountDeletion() {
        // A service of its own, because this case changes the password of an account and then
        // deletes it, and joiningAnotherFarm() signs in with that same account on the shared one.
        ServiceProcess own;
        QVERIFY(own.start());
        bind(own.baseUrl());
        QVERIFY(signInByForm(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1")));

        const auto wrongCurrent = QCoro::waitFor(ops_->changePassword("Nope1234", "Fresh2024"));
        QCOMPARE(wrongCurrent, std::make_pair(false, QStringLiteral("ProfileView_mevcutsifreerr")));
        const auto changed = QCoro::waitFor(ops_->changePassword("Newcomer1", "Fresh2024"));
        QCOMPARE(changed, std::make_pair(true, QString()));
        // The stored password has to follow the change, or the next full sign-in at start-up would
        // send the old one.
        QCOMPARE(AppStorage::readString(QStringLiteral("user_pass")), std::optional<QString>("Fresh2024"));

        // The old password is refused for the deletion, which also shows that the service itself
        // took the change. A refused deletion keeps the account signed in.
        const auto wrong = QCoro::waitFor(ops_->deleteUserAccount(QStringLiteral("Newcomer1")));
        QCOMPARE(wrong.first, false);
        QCOMPARE(wrong.second, std::optional<QString>("error_password"));
        QVERIFY(app_->isSignedIn());

        const auto gone = QCoro::waitFor(ops_->deleteUserAccount(QStringLiteral("Fresh2024")));
        QCOMPARE(gone.first, true);
        QTRY_COMPARE(app_->screen(), AppScreen::Login);
        QVERIFY(!app_->isSignedIn());
        ServiceCalls calls(own);
        // The password is the right one, so error_nouser and not error_password shows that the
        // account itself is gone from the service.
        QCOMPARE(ServiceCalls::error(calls.login(QStringLiteral("newcomer@example.com"), "Fresh2024")),
                 QStringLiteral("error_nouser"));
    }
};

QTEST_GUILESS_MAIN(TstSignIn)
#include "tst_sign_in.moc"
