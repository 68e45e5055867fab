// The silent refresh of the identity provider's access token: only a 200 answer with a token counts, a
// dead refresh token is forgotten, and missing client credentials fail without a request.
#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "app_storage.h"
#include "initial_binding.h"
#include "registry.h"
#include "scripted_server.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

const QByteArray kNewToken = R"({"access_token":"access-2","expires_in":3600})";
// An empty token has to count the same as a missing one, even with status 200.
const QByteArray kEmptyToken = R"({"access_token":""})";
const QByteArray kInvalidGrant = R"({"error":"invalid_grant"})";
const QByteArray kInvalidClient = R"({"error":"invalid_client"})";
// Parses as JSON but has no token_uri, so it reaches a later check than a file that is not JSON at
// all.
const QByteArray kNoTokenAddress = R"({"installed":{"client_id":"a"}})";

// Client file text whose token address lies on `provider`. The URL is pasted in as it is and must
// not end in a slash, as answers() compares the request path with exactly /idp/token.
QByteArray credentialsFor(const QUrl& provider) {
    return R"({"installed":{"client_id":"velbrook-desktop-dev","client_secret":"s3cret","auth_uri":"x",)"
           R"("token_uri":")" +
           provider.toString().toUtf8() + R"(/idp/token"}})";
}

// Encodes a form body. Each value is percent-encoded before QUrlQuery sees it, as QUrlQuery leaves
// a bare + alone and a form decoder reads that as a space: "a+b" goes out as a%2Bb. Keys are not
// encoded, so they must be plain names.
QByteArray formOf(const QList<std::pair<QString, QString>>& items) {
    QUrlQuery query;
    for (const auto& [key, value] : items)
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return query.query(QUrl::FullyEncoded).toUtf8();
}

// A refresh token of the stand-in's provider, through its authorisation page as a browser would go.
QString providerRefreshToken(ServiceProcess& service) {
    // PKCE asks for a verifier of 43 to 128 characters; this one has 51.
    const QByteArray verifier = "velbrook-test-verifier-0123456789-0123456789-abcdef";
    // S256 wants the raw digest in the URL alphabet without padding: 32 bytes give 44 base64
    // characters, 43 once the = is dropped.
    const QByteArray challenge = QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    // Nothing here listens on this address: the code is read from the reply's location. The token
    // exchange must repeat the same string.
    const QString redirect = QStringLiteral("http://127.0.0.1:53682");
    const ServiceProcess::HttpReply shown = service.send(
        "GET", QStringLiteral("/idp/authorize?") +
                   QString::fromUtf8(formOf({{"response_type", "code"}, {"client_id", "velbrook-desktop-dev"},
                                             {"redirect_uri", redirect}, {"state", "s"},
                                             {"code_challenge", QString::fromLatin1(challenge)},
                                             {"code_challenge_method", "S256"}, {"access_type", "offline"}})));
    // The page's form carries a transaction value that the decision has to send back. The pattern
    // relies on value following name directly; without a match txn is empty.
    const QString txn = QRegularExpression(QStringLiteral("name=\"txn\" value=\"([^\"]+)\""))
                            .match(QString::fromUtf8(shown.body))
                            .captured(1);
    const ServiceProcess::HttpReply decided = service.send(
        "POST", QStringLiteral("/idp/authorize"),
        formOf({{"txn", txn}, {"decision", "approve"}, {"email", "google.demo@example.com"}}), {},
        "application/x-www-form-urlencoded");
    const QString code = QUrlQuery(QUrl(QString::fromUtf8(decided.location))).queryItemValue(QStringLiteral("code"));
    const ServiceProcess::HttpReply tokens = service.send(
        "POST", QStringLiteral("/idp/token"),
        formOf({{"grant_type", "authorization_code"}, {"code", code}, {"redirect_uri", redirect},
                {"code_verifier", QString::fromLatin1(verifier)}, {"client_id", "velbrook-desktop-dev"},
                {"client_secret", "velbrook-dev-client-secret"}}),
        {}, "application/x-www-form-urlencoded");
    // Nothing is checked on the way. A reply without a refresh token gives an empty string, which
    // the caller must test for.
    return QJsonDocument::fromJson(tokens.body).object().value(u"refresh_token").toString();
}

} // namespace

// Each test gets new storage, a new scripted provider and a new set of registered objects from
// init(). A test then scripts the provider's answer or changes what init() stored, calls ops_, and
// looks at both the credential storage and the requests the provider saw.
class TstGoogleRefresh : public QObject {
    Q_OBJECT

    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ScriptedServer> provider_;
    QTemporaryDir dir_;
    // Borrowed from the Registry and looked up again in init(), as the Registry is cleared around
    // each test.
    AppControllerNetworkOps* ops_ = nullptr;

    // Writes `text` as the client file and returns its path, or an empty path if the file cannot
    // be opened. The name is fixed and dir_ outlives the single test, so Truncate is needed to
    // drop a longer earlier text.
    QString credentials(const QByteArray& text) {
        const QString path = dir_.filePath(QStringLiteral("idp-client.json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(text);
        return path;
    }
    QByteArray validCredentials() const { return credentialsFor(provider_->baseUrl()); }

private slots:
    // The provider must exist before validCredentials() asks for its address. The farm service
    // gets a different address, so the requests counted at provider_ are provider calls only.
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        provider_ = std::make_unique<ScriptedServer>();
        Registry::instance().clear();
        InitialBinding::dependencies(QUrl(QStringLiteral("http://127.0.0.1:9")));
        ops_ = Registry::instance().find<AppControllerNetworkOps>();
        ops_->setCredentialsPath(credentials(validCredentials()));
        QCoro::waitFor(AppStorage::write(QStringLiteral("user_google_refresh_token"), QStringLiteral("refresh-1")));
    }
    // The registered objects go first, while the provider and the storage they were bound to still
    // exist.
    void cleanup() {
        Registry::instance().clear();
        provider_.reset();
        storage_.reset();
    }

    void answers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refreshed");
        QTest::addColumn<bool>("refreshTokenKept");

        QTest::newRow("new access token") << 200 << kNewToken
                                          << true << true;
        QTest::newRow("200 without a token") << 200 << kEmptyToken << false << true;
        // Only invalid_grant speaks about the refresh token itself, so this is the one row that
        // loses it.
        QTest::newRow("dead refresh token") << 400 << kInvalidGrant << false << false;
        // The refusal is about the client, so the stored refresh token may still be good and
        // stays.
        QTest::newRow("wrong client") << 401 << kInvalidClient << false << true;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false << true;
    }
    void answers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, refreshed);
        QFETCH(bool, refreshTokenKept);
        provider_->respond(status, body);
        QCOMPARE(QCoro::waitFor(ops_->googleSilentLogin()), refreshed);
        QCOMPARE(AppStorage::readString(QStringLiteral("user_google_access_token")),
                 refreshed ? std::optional<QString>("access-2") : std::nullopt);
        // The successful reply brings no refresh token of its own, so the stored one must survive
        // a success too.
        QCOMPARE(AppStorage::readString(QStringLiteral("user_google_refresh_token")).has_value(), refreshTokenKept);

        // One request in every row: a refusal is not tried again.
        QCOMPARE(provider_->requests().size(), 1);
        const ScriptedServer::Request& sent = provider_->requests().first();
        QCOMPARE(sent.path, QByteArrayLiteral("/idp/token"));
        QCOMPARE(sent.header("content-type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
        const QUrlQuery form(QString::fromUtf8(sent.body));
        QCOMPARE(form.queryItemValue(QStringLiteral("grant_type")), QStringLiteral("refresh_token"));
        QCOMPARE(form.queryItemValue(QStringLiteral("refresh_token")), QStringLiteral("refresh-1"));
        QCOMPARE(form.queryItemValue(QStringLiteral("client_id")), QStringLiteral("velbrook-desktop-dev"));
    }

    void failsWithoutAsking_data() {
        QTest::addColumn<QByteArray>("asset"); // empty: no file
        QTest::addColumn<bool>("refreshToken");
        // "valid" is a marker, not file content: the client file from init() stays in place.
        QTest::newRow("no refresh token") << QByteArray("valid") << false;
        QTest::newRow("no credentials asset") << QByteArray() << true;
        QTest::newRow("unreadable credentials") << QByteArray("{not json") << true;
        QTest::newRow("credentials without a token address") << kNoTokenAddress
                                                             << true;
    }
    void failsWithoutAsking() {
        QFETCH(QByteArray, asset);
        QFETCH(bool, refreshToken);
        if (asset.isEmpty())
            ops_->setCredentialsPath(dir_.filePath(QStringLiteral("missing.json")));
        else if (asset != "valid")
            ops_->setCredentialsPath(credentials(asset));
        // Takes back the token init() stored, by writing an invalid QVariant.
        if (!refreshToken)
            QCoro::waitFor(AppStorage::write(QStringLiteral("user_google_refresh_token"), QVariant()));
        QVERIFY(!QCoro::waitFor(ops_->googleSilentLogin()));
        // A false result alone would look the same as a refused request; the count shows that
        // nothing was sent.
        QCOMPARE(provider_->requests().size(), 0);
    }

    // The stand-in's own provider, with the client file it writes at start.
    void againstTheStandInsProvider() {
        ServiceProcess service;
        QVERIFY(service.start());
        // Obtained over plain HTTP calls without the app, so only the refresh itself is under
        // test. It then replaces the token from init().
        const QString refreshToken = providerRefreshToken(service);
        QVERIFY(!refreshToken.isEmpty());
        QCoro::waitFor(AppStorage::write(QStringLiteral("user_google_refresh_token"), refreshToken));
        ops_->setCredentialsPath(service.dataDir() + QStringLiteral("/idp-client.json"));
        QVERIFY(QCoro::waitFor(ops_->googleSilentLogin()));
        const QString access = AppStorage::readString(QStringLiteral("user_google_access_token")).value_or(QString());
        // The provider accepting the token at its user-information address shows more than a
        // non-empty string would.
        QCOMPARE(service.send("GET", QStringLiteral("/oauth2/v1/userinfo"), {}, access.toUtf8(), {}).status, 200);

        // Once revoked, the same token that has just worked must fail and be forgotten, as in the
        // invalid_grant row of answers().
        service.send("POST", QStringLiteral("/idp/revoke"),
                     formOf({{"token", refreshToken}, {"client_id", "velbrook-desktop-dev"},
                             {"client_secret", "velbrook-dev-client-secret"}}),
                     {}, "application/x-www-form-urlencoded");
        QVERIFY(!QCoro::waitFor(ops_->googleSilentLogin()));
        QCOMPARE(AppStorage::readString(QStringLiteral("user_google_refresh_token")), std::nullopt);
    }

    // A remembered Google account whose refresh fails is not signed in, and the farm service is not asked.
    void googleAccountWithoutRefreshIsNotSignedIn() {
        provider_->respond(400, kInvalidGrant);
        // The Google password text stands in the password's place and marks the account as one
        // that signs in through a refresh.
        QVERIFY(!QCoro::waitFor(ops_->quickLogin(QStringLiteral("g@example.com"),
                                                 AppControllerNetworkOps::googlePasswordText())));
        QVERIFY(!Registry::instance().find<AppController>()->isSignedIn());
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstGoogleRefresh)
#include "tst_google_refresh.moc"
