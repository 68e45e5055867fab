// The account switcher's list against the real stand-in: what QML sees of the remembered accounts, and
// what choosing one does to the signed-in account.
#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "app_storage.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "quick_accounts.h"
#include "registry.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds one remembered account as JSON text by filling a template. An empty logo or gtoken
// becomes the JSON literal null, while a filled one is wrapped in quotes: logo "l.png" gives
// "logo":"l.png", logo "" gives "logo":null. The arguments go in unescaped, so they must not hold
// quotes or backslashes.
QString entry(const QString& email, const QString& pass, const QString& logo, const QString& gtoken = {}) {
    const QString token =
        gtoken.isEmpty() ? QStringLiteral("null") : QLatin1Char('"') + gtoken + QLatin1Char('"');
    const QString logoText =
        logo.isEmpty() ? QStringLiteral("null") : QLatin1Char('"') + logo + QLatin1Char('"');
    // The four values go into one arg() call, which replaces the markers in a single pass, so a
    // percent sign inside a value is not mistaken for a further marker.
    return QStringLiteral(
               R"({"id":0,"email":"%1","pass":"%2","appleid":null,"gtoken":%3,"dairy":"F","logo":%4})")
        .arg(email, pass, token, logoText);
}

} // namespace

class TstQuickAccounts : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    // Holds the rewritten client file of the unreachable-provider case. As a member it outlives
    // the block that writes the file, so the path handed to the network operations still exists
    // when the account is chosen.
    QTemporaryDir providerDir_;
    std::unique_ptr<StorageFixture> storage_;
    // Borrowed from the registry and looked up again in init(), because cleanup() empties the
    // registry.
    AppController* app_ = nullptr;

    // Returns the first row showing this address, or -1 when there is none; choose() passes that
    // result on to the model unchecked.
    int rowOf(const QuickAccounts& model, const QString& email) {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.data(model.index(row), QuickAccounts::EmailRole).toString() == email)
                return row;
        return -1;
    }
    // Runs one choice to its end and returns the flag the finished signal carries. False also
    // stands for no signal within ten seconds, so the tests that expect false check the app's
    // state as well.
    bool choose(QuickAccounts& model, const QString& email) {
        QSignalSpy finished(&model, &QuickAccounts::finished);
        model.choose(rowOf(model, email));
        // wait() reports only signals that arrive while it waits. One emitted during
        // model.choose() itself is already in the spy, so the list is looked at before giving up.
        if (!finished.wait(10000) && finished.isEmpty())
            return false;
        return finished.first().first().toBool();
    }

private slots:
    // A failure here makes QTest skip the tests, since none can run without the service.
    void initTestCase() { QVERIFY(service_.start()); }
    // The order matters: fresh storage first, then an emptied registry, then the bindings, since
    // the controllers looked up below are there only after the bindings are made.
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        app_ = Registry::instance().find<AppController>();
        // The Google accounts' refresh goes to this test's stand-in, not to the provider the build names
        // (the app's default service address, where another stand-in may listen).
        Registry::instance().find<AppControllerNetworkOps>()->setCredentialsPath(
            service_.dataDir() + QStringLiteral("/idp-client.json"));
        // The sign-in is a coroutine; waitFor() runs the event loop until it has finished, so the
        // check below sees its outcome.
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(
            QStringLiteral("owner@example.com"), QStringLiteral("Demo1234")));
        QVERIFY(app_->isSignedIn());
    }
    // Undoes init() in reverse: the registry is emptied while the storage is still there.
    void cleanup() {
        Registry::instance().clear();
        storage_.reset();
    }

    // An empty text counts as nothing remembered. Any other text here counts as remembered, even a
    // JSON object in place of a list, which then gives no rows.
    void readsTheStoredText_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<int>("rows");
        QTest::newRow("empty text") << "" << false << 0;
        QTest::newRow("empty list") << "[]" << true << 0;
        QTest::newRow("not a list") << "{\"email\":1}" << true << 0;
        QTest::newRow("two") << "[" + entry("a@example.com", "x", "") + "," +
                                    entry("b@example.com", "y", "l.png") + "]"
                             << true << 2;
    }
    void readsTheStoredText() {
        QFETCH(QString, json);
        QFETCH(bool, remembered);
        QFETCH(int, rows);
        // The model starts on a valid empty list and gets the case's text while it is alive, so
        // the test covers the update on a storage change and the tester checks the signals sent
        // with it.
        AppStorage::instance()->setQuickLoginJson(QStringLiteral("[]"));
        QuickAccounts model;
        QAbstractItemModelTester tester(&model);
        AppStorage::instance()->setQuickLoginJson(json);
        QCOMPARE(model.remembered(), remembered);
        QCOMPARE(model.rowCount(), rows);
    }

    void showsNoSecret() {
        AppStorage::instance()->setQuickLoginJson("[" +
                                                  entry("owner@example.com", "Demo1234", "my logo.png") +
                                                  "," + entry("b@example.com", "s3cret", "") + "]");
        QuickAccounts model;
        // roleNames() is a hash without a fixed order, hence the sort before the comparison. The
        // list is exact, so a role added to the model fails here until someone decides that QML
        // may see it.
        QStringList roles;
        for (const QByteArray& name : model.roleNames())
            roles << QString::fromLatin1(name);
        roles.sort();
        QCOMPARE(roles, (QStringList{"current", "dairy", "email", "logoUrl"}));
        // Reads every role of both rows and looks for the second account's password in the text.
        for (int row = 0; row < model.rowCount(); ++row)
            for (const int role : model.roleNames().keys())
                QVERIFY(!model.data(model.index(row), role).toString().contains(QLatin1String("s3cret")));
        // The logo is one encoded path segment of the logo folder; no logo gives no address.
        QCOMPARE(model.data(model.index(0), QuickAccounts::LogoUrlRole).toString(),
                 service_.baseUrl().toString() + "/logos/my%20logo.png");
        QCOMPARE(model.data(model.index(1), QuickAccounts::LogoUrlRole).toString(), QString());
        // The flag follows the signed-in account, which init() made the owner, and not the
        // position in the list.
        QVERIFY(model.data(model.index(0), QuickAccounts::CurrentRole).toBool());
        QVERIFY(!model.data(model.index(1), QuickAccounts::CurrentRole).toBool());
    }

    void choosingSwitchesTheAccount() {
        AppStorage::instance()->setQuickLoginJson("[" +
                                                  entry("owner@example.com", "Demo1234", "demo-farm.png") +
                                                  "," + entry("staff@example.com", "Staff1234", "") + "]");
        QuickAccounts model;
        // The signed-in account only closes the dialog.
        QVERIFY(!choose(model, QStringLiteral("owner@example.com")));
        QCOMPARE(app_->user().email, QStringLiteral("owner@example.com"));
        QVERIFY(choose(model, QStringLiteral("staff@example.com")));
        QCOMPARE(app_->user().email, QStringLiteral("staff@example.com"));
        QCOMPARE(app_->screen(), AppScreen::App);
        // The remembered accounts outlive the quiet sign-out.
        QCOMPARE(model.rowCount(), 2);
    }

    // The previous account is signed out before the chosen one signs in; when that fails, the sign-in
    // page follows instead of a shell without an account.
    // A Google account's token is dropped when the provider refuses it, and kept when the provider cannot
    // be reached.
    void aFailedSwitchLeadsToTheSignInPage_data() {
        // The token column is what must be left in storage after the failed switch. An empty one
        // means dropped, and it is compared only for the Google rows.
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("token");
        QTest::newRow("wrong password") << entry("staff@example.com", "Wrong1234", "") << true << QString();
        const QString google = entry("google.demo@example.com", "wqxle", "", "dead-refresh-token");
        QTest::newRow("Google account whose token the provider refuses") << google << true << QString();
        QTest::newRow("Google account, provider out of reach") << google << false << "dead-refresh-token";
    }
    void aFailedSwitchLeadsToTheSignInPage() {
        QFETCH(QString, json);
        QFETCH(bool, reachable);
        QFETCH(QString, token);
        if (!reachable) {
            // The stand-in's client file with its addresses on a port that nothing listens on.
            QTcpServer closed;
            // Listening without a port number lets the system pick a free one. Closing the server
            // again leaves a port where a connection is refused.
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            const QString port = QString::number(closed.serverPort());
            closed.close();
            QFile own(service_.dataDir() + QStringLiteral("/idp-client.json"));
            QVERIFY(own.open(QIODevice::ReadOnly));
            // The colon and the slash are part of the searched text, so digits elsewhere in the
            // file that happen to equal the port stay as they are.
            const QString moved = QString::fromUtf8(own.readAll())
                                      .replace(QStringLiteral(":%1/").arg(service_.port()),
                                               QStringLiteral(":%1/").arg(port));
            QFile file(providerDir_.filePath(QStringLiteral("idp-client.json")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(moved.toUtf8());
            // Closing writes out the buffered text before another reader opens the file by its
            // name.
            file.close();
            // Replaces the path set in init(). It holds for this data row alone, because init()
            // sets the path again on newly bound objects.
            Registry::instance().find<AppControllerNetworkOps>()->setCredentialsPath(file.fileName());
        }
        AppStorage::instance()->setQuickLoginJson("[" + json + "]");
        QuickAccounts model;
        QVERIFY(!choose(model, model.data(model.index(0), QuickAccounts::EmailRole).toString()));
        // init() signed the owner in, so being signed out here shows that the previous account had
        // left before the chosen one failed.
        QVERIFY(!app_->isSignedIn());
        QCOMPARE(app_->screen(), AppScreen::Login);
        QCOMPARE(app_->page(), ContentScreen::Summary);
        QCOMPARE(Registry::instance().find<LoginController>()->loginError(),
                 Localization::instance().translate(QStringLiteral("QuickLogin_switchfailed")));
        // entry() puts a quote after "gtoken": only when a token was given, so this picks out the
        // Google rows; the wrong-password row has null there and is passed over. value_or() makes
        // a missing key equal to the empty expected text.
        if (json.contains(QLatin1String("\"gtoken\":\"")))
            QCOMPARE(AppStorage::readString(QStringLiteral("user_google_refresh_token")).value_or(QString()),
                     token);
    }
};

QTEST_GUILESS_MAIN(TstQuickAccounts)
#include "tst_quick_accounts.moc"
