// The Google sign-in against the stand-in's identity provider, with the test in the browser's place: the
// flow opens the provider's page, the test approves or denies there and follows the redirect back to the
// app's loopback listener. Also the start-up decision for an account made this way.
#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "app_storage.h"
#include "console_capture.h"
#include "google_sign_in.h"
#include "idp_client.h"
#include "initial_binding.h"
#include "login_controller.h"
#include "provider_browser.h"
#include "registry.h"
#include "scripted_server.h"
#include "service_db.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

using namespace ProviderBrowser;

class TstGoogleSignIn : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<Browser> browser_;
    AppController* app_ = nullptr;
    AppControllerNetworkOps* ops_ = nullptr;
    LoginController* login_ = nullptr;
    QDateTime now_;
    bool overlayAtBrowser_ = false;

    // The composition root against the stand-in, as at a start of the app.
    void bind() {
        Registry::instance().clear();
        InitialBinding::dependencies(service_.baseUrl());
        app_ = Registry::instance().find<AppController>();
        ops_ = Registry::instance().find<AppControllerNetworkOps>();
        login_ = Registry::instance().find<LoginController>();
        QVERIFY(app_ && ops_ && login_);
        app_->applyConnectivity({QStringLiteral("ethernet")});
        ops_->setClock([this] { return now_; });
        ops_->setCredentialsPath(service_.dataDir() + QStringLiteral("/idp-client.json"));
        login_->setUrlOpener([this](const QUrl& url) {
            overlayAtBrowser_ = login_->isLoading();
            return browser_->open(url);
        });
    }
    QString stored(const char* key) const {
        return AppStorage::readString(QString::fromLatin1(key)).value_or(QString());
    }
    QString credentialsWith(const char* member, const QString& address) {
        QFile in(service_.dataDir() + QStringLiteral("/idp-client.json"));
        if (!in.open(QIODevice::ReadOnly))
            return {};
        QJsonObject file = QJsonDocument::fromJson(in.readAll()).object();
        QJsonObject installed = file.value(u"installed").toObject();
        installed.insert(QString::fromLatin1(member), address);
        file.insert(QStringLiteral("installed"), installed);
        const QString path = storage_->dir.filePath(QStringLiteral("other-client.json"));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        out.write(QJsonDocument(file).toJson());
        return path;
    }
    // A Google sign-in to the end, through the page with `email`.
    void signInWithGoogle(const QString& email) {
        browser_->play = Play{email, true, false, {}, false};
        QCoro::waitFor(login_->loginWithGoogle());
        QVERIFY(app_->isSignedIn());
        // The stored account is written on the side; the next start needs it.
        QTRY_COMPARE(stored("user_pass"), AppControllerNetworkOps::googlePasswordText());
    }

private slots:
    void initTestCase() {
        ConsoleCapture::install();
        QVERIFY(service_.start());
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        browser_ = std::make_unique<Browser>(service_);
        now_ = QDateTime(QDate::currentDate(), QTime(10, 17));
        bind();
        ConsoleCapture::messages().clear();
    }
    void cleanup() {
        Registry::instance().clear();
        browser_.reset();
        storage_.reset();
    }

    void signsInThroughTheProvider() {
        const QString email = QStringLiteral("ayse.ciftci@example.com");
        signInWithGoogle(email);
        QCOMPARE(app_->screen(), AppScreen::App);
        QCOMPARE(app_->user().email, email);
        QCOMPARE(app_->user().login, 1);
        QCOMPARE(app_->user().isim, QStringLiteral("Ayşe Çiftçi"));

        // What the browser was sent to: the code flow with PKCE and a state, back to the loopback address.
        const QUrl page = browser_->opened;
        QCOMPARE(queryValue(page, "response_type"), QStringLiteral("code"));
        QCOMPARE(queryValue(page, "client_id"), kClientId);
        QCOMPARE(queryValue(page, "code_challenge_method"), QStringLiteral("S256"));
        QCOMPARE(queryValue(page, "code_challenge").size(), 43);
        QVERIFY(queryValue(page, "state").size() >= 22);
        const QUrl redirect(queryValue(page, "redirect_uri"));
        QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
        QVERIFY(redirect.port() > 0);
        QVERIFY(!overlayAtBrowser_);         // the page stays usable while the browser shows the provider
        QCOMPARE(browser_->iconStatus, 404); // a stray request does not end the flow
        QCOMPARE(browser_->redirectStatus, 200);
        QVERIFY(browser_->redirectPage.contains("Login complete"));

        // The tokens live in the credential storage only: not in the store files, not on the console, and
        // still there when the stores are opened again.
        const QString access = stored("user_google_access_token");
        const QString refresh = stored("user_google_refresh_token");
        QVERIFY(!access.isEmpty() && !refresh.isEmpty());
        for (const AppStorage::Box box : {AppStorage::Box::App, AppStorage::Box::User}) {
            const QByteArray bytes = storage_->fileBytes(box);
            QVERIFY(!bytes.contains(access.toUtf8()) && !bytes.contains(refresh.toUtf8()));
        }
        for (const QString& line : ConsoleCapture::messages())
            QVERIFY2(!line.contains(access) && !line.contains(refresh) && !line.contains(email),
                     qPrintable(line));
        Registry::instance().clear();
        storage_->reopen();
        QCOMPARE(stored("user_google_access_token"), access);
        QCOMPARE(stored("user_google_refresh_token"), refresh);
        bind();
        QVERIFY(QCoro::waitFor(ops_->googleSilentLogin()));

        // The listener is gone with the flow.
        QCOMPARE(browser_->fetch(browser_->redirectedTo).first, 0);
    }

    // An intercepted code is worth nothing without the flow's own verifier; the flow itself goes on.
    void codeWithoutTheVerifierIsRefused() {
        browser_->play = Play{QStringLiteral("intercepted@example.com"), true, false, {}, false};
        browser_->play.stealCode = true;
        QCoro::waitFor(login_->loginWithGoogle());
        QCOMPARE(browser_->stolenErrors, (QList<QByteArray>{"400 invalid_request", "400 invalid_grant"}));
        QVERIFY(app_->isSignedIn());
    }

    void refusedRedirects_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("verified");
        QTest::addColumn<bool>("deny");
        QTest::addColumn<QString>("forgedState");
        QTest::addColumn<int>("pageStatus");

        QTest::newRow("another state")
            << QStringLiteral("forged@example.com") << true << false << QStringLiteral("forged-state") << 400;
        QTest::newRow("consent denied")
            << QStringLiteral("denied@example.com") << true << true << QString() << 200;
        QTest::newRow("unverified e-mail")
            << QStringLiteral("unverified.new@example.com") << false << false << QString() << 200;
    }
    void refusedRedirects() {
        QFETCH(QString, email);
        QFETCH(bool, verified);
        QFETCH(bool, deny);
        QFETCH(QString, forgedState);
        QFETCH(int, pageStatus);
        browser_->play = Play{email, verified, deny, forgedState, false};
        QCoro::waitFor(login_->loginWithGoogle());
        QCOMPARE(browser_->redirectStatus, pageStatus);
        QVERIFY(!app_->isSignedIn());
        QCOMPARE(app_->screen(), AppScreen::Splash);
        QVERIFY(!login_->isLoading());
        QCOMPARE(AppStorage::readString(QStringLiteral("user_google_access_token")), std::nullopt);
        QCOMPARE(AppStorage::readString(QStringLiteral("user_google_refresh_token")), std::nullopt);
        const ServiceDb db(service_.dataDir(), ServiceDb::Mode::ReadOnly);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM accounts WHERE email = ?"), {email}).toInt(),
                 0);
        QVERIFY(ConsoleCapture::messages().join(u'\n').contains(QStringLiteral("Error: ")));
    }

    // Addresses that would carry the code or the tokens off this machine in the clear: the browser is never
    // opened.
    void refusedBeforeTheBrowser_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("address");
        QTest::newRow("plain http page elsewhere")
            << QStringLiteral("auth_uri") << QStringLiteral("http://provider.example.com/authorize");
        QTest::newRow("plain http tokens elsewhere")
            << QStringLiteral("token_uri") << QStringLiteral("http://provider.example.com/token");
        QTest::newRow("empty user-information address") << QStringLiteral("userinfo_uri") << QString();
    }
    void refusedBeforeTheBrowser() {
        QFETCH(QString, member);
        QFETCH(QString, address);
        ops_->setCredentialsPath(credentialsWith(member.toLatin1().constData(), address));
        QCoro::waitFor(login_->loginWithGoogle());
        QVERIFY(browser_->opened.isEmpty());
        QVERIFY(!app_->isSignedIn());
    }

    // The provider's own client file carries no user-information address: its well-known one is used, and the
    // flow starts.
    void aProviderFileWithoutUserinfo() {
        QFile in(service_.dataDir() + QStringLiteral("/idp-client.json"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QJsonObject file = QJsonDocument::fromJson(in.readAll()).object();
        QJsonObject installed = file.value(u"installed").toObject();
        installed.remove(QStringLiteral("userinfo_uri"));
        file.insert(QStringLiteral("installed"), installed);
        const QString path = storage_->dir.filePath(QStringLiteral("provider-client.json"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(file).toJson());
        out.close();
        const std::optional<IdpClient> client = IdpClient::read(path, nullptr);
        QVERIFY(client);
        QCOMPARE(client->userinfoUri, QUrl(QStringLiteral("https://www.googleapis.com/oauth2/v1/userinfo")));
        QCOMPARE(IdpClient::read(IdpClient::assetPath(), nullptr)->userinfoUri.path(),
                 QStringLiteral("/oauth2/v1/userinfo"));
        QCOMPARE(IdpClient::read(IdpClient::assetPath(), nullptr)->userinfoUri.host(),
                 QStringLiteral("127.0.0.1"));
        ops_->setCredentialsPath(path);
        QUrl opened;
        login_->setUrlOpener([&opened](const QUrl& url) {
            opened = url;
            return false; // no browser: the flow ends here
        });
        QCoro::waitFor(login_->loginWithGoogle());
        QCOMPARE(opened.path(), QStringLiteral("/idp/authorize"));
    }

    // Provider replies the stand-in never gives, from a scripted provider; the farm service stays the
    // stand-in.
    void scriptedProviderReplies_data() {
        QTest::addColumn<int>("tokenStatus");
        QTest::addColumn<QByteArray>("tokenReply");
        QTest::addColumn<QByteArray>("userInfo");
        QTest::addColumn<QString>("accessStored"); // empty: none
        QTest::newRow("no refresh token: the stored one stays")
            << 200 << QByteArray(R"({"access_token":"access-2","token_type":"Bearer"})")
            << QByteArray(R"({"id":"1","email":"kept@example.com","verified_email":true})")
            << QStringLiteral("access-2");
        QTest::newRow("no verified flag")
            << 200 << QByteArray(R"({"access_token":"access-3","refresh_token":"refresh-3"})")
            << QByteArray(R"({"id":"1","email":"kept@example.com"})") << QString();
        QTest::newRow("code refused")
            << 400 << QByteArray(R"({"error":"invalid_grant"})") << QByteArray() << QString();
    }
    void scriptedProviderReplies() {
        QFETCH(int, tokenStatus);
        QFETCH(QByteArray, tokenReply);
        QFETCH(QByteArray, userInfo);
        QFETCH(QString, accessStored);
        ScriptedServer provider;
        provider.respond(tokenStatus, tokenReply);
        provider.respond(200, userInfo);
        const QString base = provider.baseUrl().toString();
        const QString path = storage_->dir.filePath(QStringLiteral("scripted-client.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(
                       QJsonObject{{"installed", QJsonObject{{"client_id", kClientId},
                                                             {"client_secret", "s&cret+1"},
                                                             {"auth_uri", QString(base + "/authorize")},
                                                             {"token_uri", QString(base + "/token")},
                                                             {"userinfo_uri", QString(base + "/userinfo")}}}})
                       .toJson());
        file.close();
        ops_->setCredentialsPath(path);
        QCoro::waitFor(
            AppStorage::write(QStringLiteral("user_google_refresh_token"), QStringLiteral("refresh-before")));
        QUrl opened;
        login_->setUrlOpener([&](const QUrl& url) {
            opened = url;
            QUrl back(queryValue(url, "redirect_uri"));
            back.setQuery(QStringLiteral("code=the-code&state=") +
                          QUrlQuery(url).queryItemValue(QStringLiteral("state")));
            QTimer::singleShot(0, [this, back] { browser_->fetch(back); });
            return true;
        });
        QCoro::waitFor(login_->loginWithGoogle());

        QCOMPARE(stored("user_google_access_token"), accessStored);
        QCOMPARE(stored("user_google_refresh_token"), QStringLiteral("refresh-before"));
        QVERIFY(!app_->isSignedIn()); // the stand-in does not know this provider's tokens
        // The exchange carries the verifier of the challenge the page was given, and the exact redirect.
        const QUrlQuery exchange(QString::fromUtf8(provider.requests().value(0).body));
        const QString verifier = exchange.queryItemValue(QStringLiteral("code_verifier"), QUrl::FullyDecoded);
        QCOMPARE(QString::fromLatin1(GoogleSignIn::codeChallenge(verifier.toLatin1())),
                 queryValue(opened, "code_challenge"));
        QCOMPARE(exchange.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded),
                 queryValue(opened, "redirect_uri"));
        QCOMPARE(exchange.queryItemValue(QStringLiteral("client_secret"), QUrl::FullyDecoded),
                 QStringLiteral("s&cret+1"));
        QCOMPARE(exchange.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded),
                 QStringLiteral("the-code"));
        if (tokenStatus == 200) {
            // The access token travels in the header only.
            const ScriptedServer::Request& info = provider.requests().value(1);
            const QString access =
                QJsonDocument::fromJson(tokenReply).object().value(u"access_token").toString();
            QCOMPARE(info.header("authorization"), "Bearer " + access.toUtf8());
            QVERIFY(!info.path.contains("access_token"));
        }
    }

    // The asset compiled into the app is the client file the stand-in writes, at the stand-in's default
    // port: the app and the stand-in agree without any setting.
    void theAssetMatchesTheStandIn() {
        QFile asset(IdpClient::assetPath());
        QVERIFY(asset.open(QIODevice::ReadOnly));
        QFile written(service_.dataDir() + QStringLiteral("/idp-client.json"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray port = ':' + QByteArray::number(service_.port()) + '/';
        const QByteArray atDefaultPort = written.readAll().replace(port, ":8787/");
        QCOMPARE(QJsonDocument::fromJson(asset.readAll()), QJsonDocument::fromJson(atDefaultPort));
    }

    // The start-up decision for an account of the provider refreshes its token first: with a revoked refresh
    // token it goes to the sign-in page on the road of the first start of a day and on the reload road.
    void startUpRefreshesFirst_data() {
        QTest::addColumn<bool>("firstOfTheDay");
        QTest::addColumn<bool>("revoked");
        QTest::addColumn<int>("screen");
        QTest::newRow("first start, live token") << true << false << int(AppScreen::App);
        QTest::newRow("first start, revoked token") << true << true << int(AppScreen::Login);
        QTest::newRow("later slot, live token") << false << false << int(AppScreen::App);
        QTest::newRow("later slot, revoked token") << false << true << int(AppScreen::Login);
    }
    void startUpRefreshesFirst() {
        QFETCH(bool, firstOfTheDay);
        QFETCH(bool, revoked);
        QFETCH(int, screen);
        const QString email =
            QStringLiteral("startup.%1%2@example.com").arg(int(firstOfTheDay)).arg(int(revoked));
        signInWithGoogle(email);
        const QString refresh = stored("user_google_refresh_token");
        const QString access = stored("user_google_access_token");
        if (revoked) {
            service_.send("POST", QStringLiteral("/idp/revoke"),
                          form({{QStringLiteral("token"), refresh},
                                {QStringLiteral("client_id"), kClientId},
                                {QStringLiteral("client_secret"), kClientSecret}}),
                          {}, "application/x-www-form-urlencoded");
        }
        QCoro::waitFor(AppStorage::write(QStringLiteral("user_login_day"),
                                         now_.date().addDays(firstOfTheDay ? -1 : 0).toString(Qt::ISODate)));
        QCoro::waitFor(AppStorage::write(QStringLiteral("user_ping_minute"), 1));

        bind();
        QCoro::waitFor(ops_->splashLogin());
        QTRY_COMPARE(int(app_->screen()), screen);
        QCOMPARE(app_->isSignedIn(), !revoked);
        // A live refresh token gave a new access token; a dead one is forgotten.
        QCOMPARE(stored("user_google_refresh_token"), revoked ? QString() : refresh);
        if (!revoked)
            QVERIFY(stored("user_google_access_token") != access);
    }
};

QTEST_GUILESS_MAIN(TstGoogleSignIn)
#include "tst_google_sign_in.moc"
