// The account dialogs' forms against the real stand-in: joining, editing, the password change, leaving
// and both forms of the deletion, each refused and taken. A refused write keeps the dialog open with the
// translated error and changes nothing; no password or token reaches the store files or the console.
#include "account_delete_form.h"
#include "account_forms.h"
#include "app_binding.h"
#include "app_storage.h"
#include "console_capture.h"
#include "farm_session.h"
#include "localization.h"
#include "provider_browser.h"
#include "remembered_accounts.h"
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

using namespace ProviderBrowser;

namespace {

// No case creates these two accounts: a freshly started service must already hold them. The
// owner's farm is number 1 and the staff account is a member of it.
const QString kOwner = QStringLiteral("owner@example.com");
const QString kOwnerPass = QStringLiteral("Demo1234");
const QString kStaff = QStringLiteral("staff@example.com");
const QString kStaffPass = QStringLiteral("Staff1234");

// Keys are read as UTF-8 because some are whole Turkish sentences with letters outside ASCII.
QString translated(const char* key) {
    return Localization::instance().translate(QString::fromUtf8(key));
}

// Runs a form's request to its end; whether it asked its dialog to close.
template <class Form> bool run(Form& form, QCoro::Task<void> task) {
    // Exactly one done signal counts as closing; none, or a repeated one, gives false.
    QSignalSpy done(&form, &AccountForm::done);
    QCoro::waitFor(std::move(task));
    return done.size() == 1;
}

} // namespace

// Drives the forms through their properties, as the dialogs would, against a service process
// started for each case. init provides the process and the storage, and signIn or the case itself
// binds the app's controllers to them. A case then compares up to three places: the form's error,
// the app's user and storage, and the service's own database. cleanup searches the leftovers for
// secrets before it takes everything down.
class TstAccountForms : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceProcess> service_;
    std::unique_ptr<StorageFixture> storage_;
    // Neither pointer is owned here. They come from a new binding in each case that needs them and
    // must not be used once cleanup has cleared the registry.
    AppController* app_ = nullptr;
    AppControllerNetworkOps* ops_ = nullptr;
    // Cases append the passwords and tokens they use and nothing is removed, so the final console
    // check covers the whole run. A case that brings in a new secret must add it here, or the
    // searches will not look for it.
    QStringList secrets_{kOwnerPass, kStaffPass};

    // Binds anew on each call, so a second sign-in within one case replaces the controllers and
    // app_ and ops_ with them. A failed QVERIFY returns from this helper only; the calling case
    // runs on.
    void signIn(const QString& email, const QString& password) {
        ops_ = AppBinding::bind(service_->baseUrl());
        app_ = Registry::instance().find<AppController>();
        QVERIFY(AppBinding::signInByForm(email, password));
        // The password may reach storage after the sign-in has returned. Waiting for it keeps a
        // late write from disturbing what the case stores or compares next.
        QTRY_VERIFY(AppStorage::readString(QStringLiteral("user_pass")).has_value());
    }
    ServiceDb db() const { return ServiceDb(service_->dataDir()); }
    // An account that works on its own farm has 0 here; a member has the number of the farm it
    // joined.
    qint64 shareIdOf(const QString& email) const {
        return db()
            .scalar(QStringLiteral("SELECT share_id FROM accounts WHERE email = ?"), {email})
            .toLongLong();
    }
    int accountsNamed(const QString& email) const {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE email = ?"), {email}).toInt();
    }
    int animalsOfFarm(qint64 farm) const {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM animals WHERE farm_id = ?"), {farm}).toInt();
    }
    // Writes a code straight into the database, issued a minute ago and valid for another hour. It
    // grants hr and hw and no other right, which the join case checks later. The farm's number
    // also serves as the issuer's account id, so farm 3 needs an account 3. The column "set" is
    // quoted because it is an SQL keyword.
    void addEntryCode(qint64 farmId, const QString& code) {
        QVERIFY(db().exec(
            QStringLiteral(
                "INSERT INTO entry_codes (farm_id, code, issuer_id, issued_at, saved_at, expires_at, "
                "hr, hw, hmw, ras, mr, mw, fr, fw, \"set\") VALUES "
                "(?, ?, ?, ?, ?, ?, 1, 1, 0, 0, 0, 0, 0, 0, 0)"),
            {farmId, code, farmId, ServiceCalls::moment(-60), ServiceCalls::moment(-30),
             ServiceCalls::moment(3600)}));
    }
    // Compares UTF-8 bytes, so it fits raw file contents and process output alike. std::as_const
    // keeps the loop from detaching the list.
    void noSecretIn(const QByteArray& bytes) {
        for (const QString& secret : std::as_const(secrets_))
            QVERIFY2(!bytes.contains(secret.toUtf8()), qPrintable(secret));
    }

private slots:
    // The capture is installed before the first case so that no message escapes the final search.
    // The fixed locale makes the translated texts independent of the machine's language.
    void initTestCase() {
        ConsoleCapture::install();
        Localization::instance().setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Every case changes accounts: each gets a fresh stand-in.
    void init() {
        service_ = std::make_unique<ServiceProcess>();
        service_->setCaptureOutput(true);
        QVERIFY(service_->start());
        storage_ = std::make_unique<StorageFixture>();
    }
    // The order matters. The searches need the storage files and the service's output, so they
    // come first. The registry is cleared next, while the storage and the service its controllers
    // were bound to still exist.
    void cleanup() {
        noSecretIn(storage_->fileBytes(AppStorage::Box::App));
        noSecretIn(storage_->fileBytes(AppStorage::Box::User));
        noSecretIn(service_->output());
        Registry::instance().clear();
        storage_.reset();
        service_.reset();
    }
    // Runs after the last case, when secrets_ is complete, so a password added late is also
    // searched for in earlier messages.
    void cleanupTestCase() {
        for (const QString& line : ConsoleCapture::messages())
            for (const QString& secret : std::as_const(secrets_))
                QVERIFY2(!line.contains(secret), qPrintable(line));
    }

    // The button is offered from seven characters on, when both fields match exactly, case
    // included. What the characters are does not matter to the form.
    void passwordButtonRule_data() {
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<bool>("offered");
        QTest::newRow("empty") << ""
                               << "" << false;
        QTest::newRow("6 characters") << "abc123"
                                      << "abc123" << false;
        QTest::newRow("7 characters") << "abc1234"
                                      << "abc1234" << true;
        QTest::newRow("7 letters, no digit") << "abcdefg"
                                             << "abcdefg" << true; // the service judges it
        QTest::newRow("repeat differs in case") << "Abc1234"
                                                << "abc1234" << false;
        QTest::newRow("repeat differs in one character") << "abc1234"
                                                         << "abc1235" << false;
        QTest::newRow("7 characters beyond the basic plane") << "🐄🐄🐄🐄🐄🐄🐄"
                                                             << "🐄🐄🐄🐄🐄🐄🐄" << true;
        // Each cow takes two UTF-16 units, so six of them have a QString size of 12. The row fails
        // if the form counts units and not characters.
        QTest::newRow("6 characters beyond the basic plane") << "🐄🐄🐄🐄🐄🐄"
                                                             << "🐄🐄🐄🐄🐄🐄" << false;
    }
    void passwordButtonRule() {
        QFETCH(QString, next);
        QFETCH(QString, repeat);
        QFETCH(bool, offered);
        PassChangeForm form;
        // The button's binding follows each field that was typed into.
        const QMetaObject* meta = form.metaObject();
        // Finds the notify signal through the property, as a QML binding does, so the case does
        // not depend on the signal's name.
        QSignalSpy told(&form, meta->property(meta->indexOfProperty("canChange")).notifySignal());
        form.setProperty("next", next);
        form.setProperty("repeat", repeat);
        QCOMPARE(form.canChange(), offered);
        // Each text that differs from the empty start value must notify once, even if the answer
        // stays the same: "abc123" in both fields gives two signals while canChange remains false.
        // The empty row sets nothing new and gives none.
        QCOMPARE(told.size(), int(!next.isEmpty()) + int(!repeat.isEmpty()));
    }

    // The service's refusals show translated and keep the dialog; the change closes it with the
    // confirmation, and the next start signs in with the new password.
    void passwordChange() {
        const QString email = QStringLiteral("pass@example.com");
        // The case makes its own account, so the password it starts from is known and the shared
        // accounts keep theirs.
        QVERIFY(ServiceCalls(*service_).addAccount(email, "First1234") > 0);
        secrets_ << QStringLiteral("First1234") << QStringLiteral("Second1234");
        signIn(email, QStringLiteral("First1234"));
        PassChangeForm form;
        QSignalSpy busy(&form, &AccountForm::busyChanged);
        QSignalSpy changed(&form, &PassChangeForm::changed);
        // Each new password is longer than six characters and repeated exactly, so the form lets
        // it through and the refusal is the service's. The first row fails on the current
        // password; the other two give the right one and fail for a missing digit and for a space.
        const struct {
            const char* current;
            const char* next;
            const char* error;
        } refusals[] = {{"Wrong1234", "Second1234", "ProfileView_mevcutsifreerr"},
                        {"First1234", "abcdefgh", "pasword_error_rakamyok"},
                        {"First1234", "abc 12345", "pasword_error_boslukvar"}};
        for (const auto& refusal : refusals) {
            // The same form serves the three refusals, so each error must replace the one before
            // it.
            form.setProperty("current", QString::fromUtf8(refusal.current));
            form.setProperty("next", QString::fromUtf8(refusal.next));
            form.setProperty("repeat", QString::fromUtf8(refusal.next));
            QVERIFY(!run(form, form.submit()));
            QCOMPARE(form.error(), translated(refusal.error));
        }
        // The button was off while each request ran.
        QCOMPARE(busy.size(), 6);
        QVERIFY(changed.isEmpty());

        form.setProperty("current", QStringLiteral("First1234"));
        form.setProperty("next", QStringLiteral("Second1234"));
        form.setProperty("repeat", QStringLiteral("Second1234"));
        QVERIFY(run(form, form.submit()));
        // The error left by the last refusal must be gone after the success.
        QCOMPARE(form.error(), QString());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), translated("ProfileView_sifredegisti"));
        // The old password is tried at the service directly, which shows that the change took
        // effect there and not just in the app. The stored password below is the one the next
        // start will use.
        QCOMPARE(ServiceCalls::error(ServiceCalls(*service_).login(email, QStringLiteral("First1234"))),
                 QStringLiteral("error_password"));
        QCOMPARE(AppStorage::readString(QStringLiteral("user_pass")), std::optional<QString>("Second1234"));
    }

    // A remembered entry of the account signs in with the new password after a change; other entries stay.
    void aRememberedAccountFollowsThePasswordChange() {
        const QString email = QStringLiteral("switch@example.com");
        QVERIFY(ServiceCalls(*service_).addAccount(email, "First1234") > 0);
        secrets_ << QStringLiteral("First1234") << QStringLiteral("Second1234")
                 << QStringLiteral("Other1234");
        signIn(email, QStringLiteral("First1234"));
        QuickUser other;
        other.email = QStringLiteral("other@example.com");
        other.pass = QStringLiteral("Other1234");
        // Puts a foreign entry into the list first. The toggle then adds the signed-in account
        // behind it, which fixes the positions 0 and 1 checked below.
        QCoro::waitFor(AppStorage::storeQuickLoginJson(RememberedAccounts::text({other})));
        QuickLoginToggle box;
        QCoro::waitFor(box.flip());
        QVERIFY(box.checked());

        PassChangeForm form;
        form.setProperty("current", QStringLiteral("First1234"));
        form.setProperty("next", QStringLiteral("Second1234"));
        form.setProperty("repeat", QStringLiteral("Second1234"));
        QVERIFY(run(form, form.submit()));
        // The list is read back from storage after the change. Its size shows that the entry was
        // updated in place and not added a second time.
        const QList<QuickUser> remembered = RememberedAccounts::read();
        QCOMPARE(remembered.size(), 2);
        QCOMPARE(remembered.at(0).pass, QStringLiteral("Other1234"));
        QCOMPARE(remembered.at(1).email, email);
        QCOMPARE(remembered.at(1).pass, QStringLiteral("Second1234"));

        // Switching away and back signs in with what the entry holds.
        QCoro::waitFor(ops_->userLogOut(true));
        // Signs in with the password taken from the list and not with a literal, so a stale entry
        // would be refused here.
        QVERIFY(QCoro::waitFor(ops_->quickLogin(email, remembered.at(1).pass)));
        QCOMPARE(app_->user().email, email);
    }

    // A member's farm number goes back unchanged; the card changes only once the service took the names.
    void editingTheAccount() {
        signIn(kStaff, kStaffPass);
        EditAccountForm form;
        QVERIFY(!form.farmNumberEditable());
        // Copied before the form runs, as the comparison needs the value from before the request.
        const QString farmNumber = app_->user().isletme;
        form.setProperty("name", QStringLiteral("Ece Ş."));
        // setProperty gets past the field that the dialog keeps read-only, so this checks that the
        // form itself ignores the text.
        form.setProperty("farmNumber", QStringLiteral("changed in the field"));
        QVERIFY(run(form, form.submit()));
        QCOMPARE(app_->user().isim, QStringLiteral("Ece Ş."));
        QCOMPARE(app_->user().isletme, farmNumber);

        // Without a session the service refuses: the dialog stays with the error and nothing changes.
        QCoro::waitFor(Registry::instance().find<FarmSession>()->end());
        // A new form takes its texts from the app's user, so it starts with the name saved above.
        EditAccountForm again;
        QCOMPARE(again.property("name").toString(), QStringLiteral("Ece Ş."));
        again.setProperty("name", QStringLiteral("Someone else"));
        QVERIFY(!run(again, again.submit()));
        QCOMPARE(again.error(), translated("svcerr_session"));
        // Still the earlier name: a refused request must not reach the user shown on the card.
        QCOMPARE(app_->user().isim, QStringLiteral("Ece Ş."));
    }

    // Walks one form through a refused join and then an accepted one. The account starts on its
    // own farm 4 and ends as a member of farm 3, with that farm's settings and the rights written
    // into the code.
    void joiningAnotherFarm() {
        signIn(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
        secrets_ << QStringLiteral("Newcomer1");
        JoinDairyForm form;
        QVERIFY(form.codeEditable());
        form.setProperty("adminEmail", QStringLiteral("other@example.com"));
        // No such code exists, so the service refuses, and the account must still be on farm 4
        // afterwards.
        form.setProperty("code", QStringLiteral("NOPE"));
        QVERIFY(!run(form, form.submit()));
        QCOMPARE(form.error(), translated("syncerr_restricted_user"));
        // The typed texts stay for a correction.
        QCOMPARE(form.property("adminEmail").toString(), QStringLiteral("other@example.com"));
        QCOMPARE(form.property("code").toString(), QStringLiteral("NOPE"));
        QCOMPARE(app_->user().farmId(), 4);

        addEntryCode(3, QStringLiteral("K7QM4TZP9H?U"));
        // The joined farm's settings replace those of the farm left.
        QVERIFY(db().exec(
            QStringLiteral(
                "INSERT INTO settings (farm_id, units, currency, weannotif, weanday, "
                "pregnotif, pregday, drynotif, dryday, updated_at) VALUES "
                "(3, 'birim_metric', 'EUR', 1, 70, 0, 40, 1, 55, ?) ON CONFLICT (farm_id) DO UPDATE SET "
                "currency = excluded.currency, pregnotif = excluded.pregnotif, "
                "dryday = excluded.dryday"),
            {ServiceCalls::moment(-60)}));
        // Makes sure the currency differs beforehand; otherwise finding EUR after the join would
        // prove nothing.
        QVERIFY(AppStorage::readString(QStringLiteral("user_currency")) != std::optional<QString>("EUR"));
        // Typed in lower case and without the last two characters of the stored code. The join
        // must accept it all the same.
        form.setProperty("code", QStringLiteral("k7qm4tzp9h"));
        QVERIFY(run(form, form.submit()));
        QCOMPARE(AppStorage::readString(QStringLiteral("user_currency")), std::optional<QString>("EUR"));
        QCOMPARE(AppStorage::readInt(QStringLiteral("user_drycow_days")), std::optional<qint64>(55));
        QCOMPARE(AppStorage::readBool(QStringLiteral("user_preg_notif")), std::optional<bool>(false));
        QCOMPARE(form.error(), QString());
        QCOMPARE(app_->user().shareId, 3);
        // hw was 1 and fr was 0 in the inserted code, so these two show that the rights came from
        // it.
        QCOMPARE(app_->user().yetki.hw, 1);
        QCOMPARE(app_->user().yetki.fr, 0);
        QCOMPARE(app_->page(), ContentScreen::Summary);
        // The herd of the new farm is loaded in the background and may arrive after the form has
        // closed, hence the wait.
        QTRY_COMPARE(Registry::instance().find<CattleVM>()->loadedSid(), 3);
    }

    // A member cannot type a code: its join carries none, whatever the field held.
    void aMemberJoinsWithoutACode() {
        signIn(kStaff, kStaffPass);
        // The code is valid and belongs to the farm asked for, so a join that sent it could
        // succeed. The refusal below therefore shows that the form left it out.
        addEntryCode(3, QStringLiteral("K7QM4TZP9H?U"));
        JoinDairyForm form;
        QVERIFY(!form.codeEditable());
        form.setProperty("adminEmail", QStringLiteral("other@example.com"));
        form.setProperty("code", QStringLiteral("K7QM4TZP9H?U"));
        QVERIFY(!run(form, form.submit()));
        QCOMPARE(form.error(), translated("syncerr_restricted_user"));
        QCOMPARE(app_->user().shareId, 1);
    }

    void leavingTheFarm() {
        signIn(kStaff, kStaffPass);
        // Kept from before the leave, because the account's own id is also the number of its own
        // farm.
        const qint64 ownId = app_->user().id;
        // A refused leave keeps the account signed in, on its farm, with the error.
        QCoro::waitFor(Registry::instance().find<FarmSession>()->end());
        // The session has been ended while the app still holds the user, so the request goes out
        // and the service turns it down.
        LeaveDairyForm refused;
        QVERIFY(!run(refused, refused.submit()));
        QCOMPARE(refused.error(), translated("svcerr_session"));
        QVERIFY(app_->isSignedIn());
        QCOMPARE(app_->screen(), AppScreen::App);
        QCOMPARE(shareIdOf(kStaff), 1);

        // The session ended above cannot be used again, so the successful leave needs a new
        // sign-in. This also replaces app_.
        signIn(kStaff, kStaffPass);
        LeaveDairyForm form;
        QVERIFY(run(form, form.submit()));
        QVERIFY(!app_->isSignedIn());
        QCOMPARE(app_->screen(), AppScreen::Login);
        QCOMPARE(shareIdOf(kStaff), 0);
        // Back in, the account works on its own farm as its manager.
        QVERIFY(AppBinding::signInByForm(kStaff, kStaffPass));
        // With share_id 0 the farm number is the account's own id again.
        QCOMPARE(app_->user().farmId(), ownId);
        QVERIFY(app_->user().admin);
    }

    void deletingWithThePassword() {
        signIn(kOwner, kOwnerPass);
        // Compared as exact text at the end, so even a rewrite of the same entries in another form
        // would be noticed.
        const QString remembered = QStringLiteral(
            R"([{"id":2,"email":"staff@example.com","pass":"Staff1234","appleid":null,"gtoken":null,"dairy":"","logo":null}])");
        QCoro::waitFor(AppStorage::storeQuickLoginJson(remembered));
        // Counted beforehand and required to be above zero, so that the later 0 means the animals
        // were deleted.
        const int animals = animalsOfFarm(1);
        QVERIFY(animals > 0);

        AccountDeleteForm form;
        QVERIFY(!form.googleForm());
        // With the field empty the form shows its own prompt and not the service's password error.
        QVERIFY(!run(form, form.submitPassword()));
        QCOMPARE(form.error(), translated("Hesap Şifrenizi Giriniz!"));
        form.setProperty("password", QStringLiteral("Wrong1234"));
        QVERIFY(!run(form, form.submitPassword()));
        QCOMPARE(form.error(), translated("error_password"));
        QVERIFY(app_->isSignedIn());
        // After both refusals the herd and the account must be as they were, in the service's
        // database and not just on the screen.
        QCOMPARE(animalsOfFarm(1), animals);
        QCOMPARE(accountsNamed(kOwner), 1);

        form.setProperty("password", kOwnerPass);
        QVERIFY(run(form, form.submitPassword()));
        // The login screen may appear a little after the form has closed, so it is waited for.
        QTRY_COMPARE(app_->screen(), AppScreen::Login);
        QCOMPARE(accountsNamed(kOwner), 0);
        QCOMPARE(animalsOfFarm(1), 0);
        // The farm's member works on its own farm again; the remembered accounts stay.
        QCOMPARE(shareIdOf(kStaff), 0);
        QCOMPARE(AppStorage::readString(QStringLiteral("app_quickuser_list")),
                 std::optional<QString>(remembered));
        // The deleted account's password must leave the storage too, which may again happen after
        // the form is done.
        QTRY_COMPARE(AppStorage::readString(QStringLiteral("user_pass")), std::nullopt);
    }

    // A provider account confirms at the provider: another account there deletes nothing, and only the
    // check's own fresh token is sent, never the one kept from the sign-in.
    void deletingAProviderAccount_data() {
        // The account picked in the provider's window during the confirmation; the sign-in before
        // it always uses the real one.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("another account") << "someone.else@example.com" << false;
        QTest::newRow("the account") << "gdel@example.com" << true;
    }
    void deletingAProviderAccount() {
        QFETCH(QString, chosen);
        QFETCH(bool, deleted);
        const QString email = QStringLiteral("gdel@example.com");
        ops_ = AppBinding::bind(service_->baseUrl());
        app_ = Registry::instance().find<AppController>();
        // The provider's client data is read from a file in the service's data directory, so the
        // path has to be set before the sign-in.
        ops_->setCredentialsPath(service_->dataDir() + QStringLiteral("/idp-client.json"));
        Browser browser(*service_);
        LoginController* login = Registry::instance().find<LoginController>();
        // The URL goes to the test's browser and not to the system's. The lambda refers to a local
        // object, so no sign-in may start after the case has returned.
        login->setUrlOpener([&browser](const QUrl& url) { return browser.open(url); });
        browser.play = Play{email, true, false, {}, false};
        QCoro::waitFor(login->loginWithGoogle());
        QVERIFY(app_->isSignedIn());
        QCOMPARE(app_->user().login, LoginType::google);
        const QString signInToken =
            AppStorage::readString(QStringLiteral("user_google_access_token")).value_or(QString());
        QVERIFY(!signInToken.isEmpty());
        // This token is made at run time, so it can join the secrets no earlier than here.
        secrets_ << signInToken;
        // The sign-in's token is older than the service's ten minutes.
        QVERIFY(
            db().exec(QStringLiteral("UPDATE idp_tokens SET issued_at = ?"), {ServiceCalls::moment(-3600)}));
        // Sends the aged token on purpose and expects a refusal. This proves that the deletion
        // below cannot succeed with the token kept from the sign-in.
        const auto stale = QCoro::waitFor(
            ops_->deleteUserAccount(AppControllerNetworkOps::googlePasswordText(), signInToken));
        QCOMPARE(stale.second, std::optional<QString>("error_password"));

        AccountDeleteForm form;
        QVERIFY(form.googleForm());
        form.setUrlOpener([&browser](const QUrl& url) { return browser.open(url); });
        browser.play = Play{chosen, true, false, {}, false};
        // The dialog must close exactly when the account was deleted. After another account was
        // chosen it stays open, without an error text.
        QCOMPARE(run(form, form.submitGoogle()), deleted);
        // The browser gets a normal page in both rows, so the person is not left with a broken one
        // after choosing the wrong account.
        QCOMPARE(browser.redirectStatus, 200);
        QVERIFY(!form.busy());
        QCOMPARE(form.error(), QString());
        QCOMPARE(accountsNamed(email), deleted ? 0 : 1);
        // The sign-out can follow the form's end with a delay. In the refused row the user must
        // still be signed in.
        QTRY_COMPARE(app_->isSignedIn(), !deleted);
    }

    // The wait for the browser ends after its time, or when the dialog closes; the listener goes with it.
    void theOwnerCheckEnds_data() {
        QTest::addColumn<bool>("closeDialog");
        QTest::newRow("time-out") << false;
        QTest::newRow("dialog closed") << true;
    }
    void theOwnerCheckEnds() {
        QFETCH(bool, closeDialog);
        ops_ = AppBinding::bind(service_->baseUrl());
        app_ = Registry::instance().find<AppController>();
        ops_->setCredentialsPath(service_->dataDir() + QStringLiteral("/idp-client.json"));
        // The user is set by hand: the owner check needs a provider login and an address, not a
        // session.
        VelbrookUser google;
        google.id = 9;
        google.email = QStringLiteral("gdel@example.com");
        google.login = LoginType::google;
        app_->setUser(google);

        auto form = std::make_unique<AccountDeleteForm>();
        // Receives the URL the form would open. It shows that the check has started and carries
        // the listener's port for the probe at the end.
        QUrl opened;
        form->setUrlOpener([&opened](const QUrl& url) {
            opened = url;
            return true; // a browser that never comes back
        });
        // In milliseconds. The closing row gets a full minute so that cancel, and not the
        // time-out, must end it; the other row runs out after 300.
        form->setOwnerCheckTimeout(closeDialog ? 60000 : 300);
        // Held and not awaited yet, because the case has to act while the check is waiting for the
        // browser.
        QCoro::Task<void> check = form->submitGoogle();
        QTRY_VERIFY(opened.isValid());
        // A second press while the check runs starts no second listener.
        const QUrl first = opened;
        QCoro::waitFor(form->submitGoogle());
        // A second listener would have opened another URL and overwritten this one.
        QCOMPARE(opened, first);
        if (closeDialog)
            form->cancel();
        // Started after the cancel, so it measures how long the check takes to end and not the
        // steps before.
        QElapsedTimer took;
        took.start();
        QCoro::waitFor(std::move(check));
        // Ended by the short time-out or the closed dialog, long before the minute another end would take,
        // however busy the machine.
        QVERIFY2(took.elapsed() < 60000, qPrintable(QString::number(took.elapsed())));
        QVERIFY(!form->busy());
        // Connects to the port named in the opened URL's redirect address. The attempt must fail,
        // as the listener has to be closed together with the check.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, QUrl(queryValue(opened, "redirect_uri")).port());
        QVERIFY(!probe.waitForConnected(1000));
    }
};

// Runs with a QCoreApplication and no windows, so the forms under test must not need a GUI.
QTEST_GUILESS_MAIN(TstAccountForms)
#include "tst_account_forms.moc"
