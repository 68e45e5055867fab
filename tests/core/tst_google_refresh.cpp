// The silent refresh of the identity provider's access token: only a 200 answer with a token counts, a
// dead refresh token is forgotten, and missing client credentials fail without a request.
#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "app_storage.h"
#include "initial_binding.h"
#include "registry.h"
#include "scripted_server.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

const QByteArray kNewToken = R"({"access_token":"access-2","expires_in":3600})";
const QByteArray kEmptyToken = R"({"access_token":""})";
const QByteArray kInvalidGrant = R"({"error":"invalid_grant"})";
const QByteArray kInvalidClient = R"({"error":"invalid_client"})";
const QByteArray kNoTokenAddress = R"({"installed":{"client_id":"a"}})";

QByteArray credentialsFor(const QUrl& provider) {
    return R"({"installed":{"client_id":"velbrook-desktop-dev","client_secret":"s3cret","auth_uri":"x",)"
           R"("token_uri":")" +
           provider.toString().toUtf8() + R"(/idp/token"}})";
}

} // namespace

class TstGoogleRefresh : public QObject {
    Q_OBJECT

    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ScriptedServer> provider_;
    QTemporaryDir dir_;
    AppControllerNetworkOps* ops_ = nullptr;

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
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        provider_ = std::make_unique<ScriptedServer>();
        Registry::instance().clear();
        InitialBinding::dependencies(QUrl(QStringLiteral("http://127.0.0.1:9")));
        ops_ = Registry::instance().find<AppControllerNetworkOps>();
        ops_->setCredentialsPath(credentials(validCredentials()));
        QCoro::waitFor(AppStorage::write(QStringLiteral("user_google_refresh_token"), QStringLiteral("refresh-1")));
    }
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
        QTest::newRow("dead refresh token") << 400 << kInvalidGrant << false << false;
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
        QCOMPARE(AppStorage::readString(QStringLiteral("user_google_refresh_token")).has_value(), refreshTokenKept);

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
        if (!refreshToken)
            QCoro::waitFor(AppStorage::write(QStringLiteral("user_google_refresh_token"), QVariant()));
        QVERIFY(!QCoro::waitFor(ops_->googleSilentLogin()));
        QCOMPARE(provider_->requests().size(), 0);
    }

    // A remembered Google account whose refresh fails is not signed in, and the farm service is not asked.
    void googleAccountWithoutRefreshIsNotSignedIn() {
        provider_->respond(400, kInvalidGrant);
        QVERIFY(!QCoro::waitFor(ops_->quickLogin(QStringLiteral("g@example.com"),
                                                 AppControllerNetworkOps::googlePasswordText())));
        QVERIFY(!Registry::instance().find<AppController>()->isSignedIn());
    }
};

QTEST_GUILESS_MAIN(TstGoogleRefresh)
#include "tst_google_refresh.moc"
