// The development identity provider end to end without a browser: the authorisation page and its
// decision, the code exchange with PKCE, refresh and revocation, the refusals, and the client file.
#include "service_process.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

namespace {

// The origin has no path, and nothing in these tests listens on its port: the tests read the code
// out of the Location header and do not follow the redirect. An exchange has to repeat this
// address exactly as the authorisation request gave it.
const QString kRedirect = QStringLiteral("http://127.0.0.1:53682");
// At 52 characters this fits the 43 to 128 that PKCE allows. The authorisation request carries
// only its hash; the verifier itself first goes out with the exchange.
const QByteArray kVerifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk-velbrook";

// The S256 form of PKCE: the 32-byte digest becomes 44 base64 characters, the last one padding, so
// 43 remain once it is dropped. The URL alphabet and the missing padding are part of the standard,
// and another encoding of the same digest would not match.
QByteArray challengeOf(const QByteArray& verifier) {
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Builds both query strings and form bodies. Values are encoded before they are added because
// QUrlQuery keeps a raw plus as it is, and form decoding reads that as a space. The dotless ı in
// the test name goes out as %C4%B1. Keys are added as they stand, so they must be plain ASCII
// names.
QByteArray form(const QList<std::pair<QString, QString>>& items) {
    QUrlQuery query;
    for (const auto& [key, value] : items)
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return query.query(QUrl::FullyEncoded).toUtf8();
}

// A body that is not a JSON object yields an empty object, so a later lookup gives an empty string
// and the comparison fails there instead of crashing.
QJsonObject jsonOf(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

} // namespace

// Each test takes its own path through one running service: authorizePath builds the request,
// approve turns the page into a code, exchange turns the code into tokens, and userInfoStatus
// tells whether an access token still works. Provider state carries over from one test to the
// next, so a test obtains a fresh code or transaction and does not rely on one left by another.
class TstServiceIdentityProvider : public QObject {
    Q_OBJECT

    ServiceProcess service_;

    // Gives a valid request unless overrides change it. An override replaces the value of a
    // parameter already in the list; an unknown key is silently ignored, so a new parameter has to
    // be added to the list first. An empty value still sends the key, as in "code_challenge=".
    QString authorizePath(const QList<std::pair<QString, QString>>& overrides = {}) {
        QList<std::pair<QString, QString>> items{{"response_type", "code"},
                                                 {"client_id", "velbrook-desktop-dev"},
                                                 {"redirect_uri", kRedirect},
                                                 {"scope", "email profile"},
                                                 {"state", "st-1"},
                                                 {"code_challenge", QString::fromLatin1(challengeOf(kVerifier))},
                                                 {"code_challenge_method", "S256"},
                                                 {"access_type", "offline"}};
        for (const auto& [key, value] : overrides)
            for (auto& item : items)
                if (item.first == key)
                    item.second = value;
        return QStringLiteral("/idp/authorize?") + QString::fromUtf8(form(items));
    }
    // Takes the transaction id from the page's hidden field. The pattern needs name directly
    // followed by value, so reordering those attributes in the page makes this return an empty
    // string and the approvals fail.
    QString txnOf(const QByteArray& page) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("name=\"txn\" value=\"([^\"]+)\"")).match(QString::fromUtf8(page));
        return m.hasMatch() ? m.captured(1) : QString();
    }
    // Approves as `email` and returns the code from the redirect ("" when none).
    QString approve(const QString& email, const QString& path = {}) {
        const ServiceProcess::HttpReply shown = service_.send("GET", path.isEmpty() ? authorizePath() : path);
        if (shown.status != 200)
            return {};
        const ServiceProcess::HttpReply decided =
            service_.send("POST", QStringLiteral("/idp/authorize"),
                          form({{"txn", txnOf(shown.body)}, {"decision", "approve"}, {"email", email},
                                {"name", "Yeni Kullanıcı"}, {"verified", "1"}}),
                          {}, "application/x-www-form-urlencoded");
        // A redirect that carries an error has no code item and so also yields an empty string.
        // The code is fully decoded here because form() encodes it again for the exchange.
        const QUrl target(QString::fromUtf8(decided.location));
        if (decided.status != 302 || target.host() != u"127.0.0.1")
            return {};
        return QUrlQuery(target).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    }
    // The defaults make a valid exchange, and a refusal test changes one argument. The status is
    // left to the caller, since some tests expect failure.
    ServiceProcess::HttpReply exchange(const QString& code, const QByteArray& verifier = kVerifier,
                                       const QString& redirect = kRedirect) {
        return service_.send("POST", QStringLiteral("/idp/token"),
                             form({{"grant_type", "authorization_code"}, {"code", code}, {"redirect_uri", redirect},
                                   {"code_verifier", QString::fromLatin1(verifier)},
                                   {"client_id", "velbrook-desktop-dev"},
                                   {"client_secret", "velbrook-dev-client-secret"}}),
                             {}, "application/x-www-form-urlencoded");
    }
    ServiceProcess::HttpReply refresh(const QString& token, const QString& secret = "velbrook-dev-client-secret") {
        return service_.send("POST", QStringLiteral("/idp/token"),
                             form({{"grant_type", "refresh_token"}, {"refresh_token", token},
                                   {"client_id", "velbrook-desktop-dev"}, {"client_secret", secret}}),
                             {}, "application/x-www-form-urlencoded");
    }
    int userInfoStatus(const QString& access) {
        return service_.send("GET", QStringLiteral("/oauth2/v1/userinfo"), {}, access.toUtf8(), {}).status;
    }

private slots:
    // If the service does not start, Qt Test runs none of the test functions below.
    void initTestCase() { QVERIFY(service_.start()); }

    void wholeFlowWithRefresh() {
        const QString code = approve(QStringLiteral("google.demo@example.com"));
        QVERIFY(!code.isEmpty());
        const ServiceProcess::HttpReply tokens = exchange(code);
        QCOMPARE(tokens.status, 200);
        const QJsonObject granted = jsonOf(tokens.body);
        const QString access = granted.value(u"access_token").toString();
        const QString refreshToken = granted.value(u"refresh_token").toString();
        QVERIFY(!access.isEmpty() && !refreshToken.isEmpty());
        QCOMPARE(granted.value(u"token_type").toString(), QStringLiteral("Bearer"));
        QCOMPARE(userInfoStatus(access), 200);

        const ServiceProcess::HttpReply renewed = refresh(refreshToken);
        QCOMPARE(renewed.status, 200);
        const QString second = jsonOf(renewed.body).value(u"access_token").toString();
        // The new access token must differ from the first, or a reply that merely repeated the old
        // one would pass.
        QVERIFY(!second.isEmpty() && second != access);
        // Renewal does not rotate the refresh token: the first one stays in use, which is why the
        // same token is revoked and tried again below.
        QVERIFY(!jsonOf(renewed.body).contains(u"refresh_token"));
        QCOMPARE(userInfoStatus(second), 200);

        // Revoked, the refresh token gives nothing more.
        QCOMPARE(service_.send("POST", QStringLiteral("/idp/revoke"),
                               form({{"token", refreshToken}, {"client_id", "velbrook-desktop-dev"},
                                     {"client_secret", "velbrook-dev-client-secret"}}),
                               {}, "application/x-www-form-urlencoded")
                     .status,
                 200);
        QCOMPARE(jsonOf(refresh(refreshToken).body).value(u"error").toString(), QStringLiteral("invalid_grant"));
    }

    // The address typed into the form has to come back from the user info endpoint, with an id of
    // 21 characters.
    void aTypedAccountBecomesAProviderUser() {
        const QString code = approve(QStringLiteral("yeni@example.com"));
        QVERIFY(!code.isEmpty());
        const QString access = jsonOf(exchange(code).body).value(u"access_token").toString();
        const ServiceProcess::HttpReply info =
            service_.send("GET", QStringLiteral("/oauth2/v1/userinfo"), {}, access.toUtf8(), {});
        QCOMPARE(jsonOf(info.body).value(u"email").toString(), QStringLiteral("yeni@example.com"));
        QCOMPARE(jsonOf(info.body).value(u"id").toString().size(), 21);
    }

    void aReplayedCodeWithdrawsItsTokens() {
        const QString code = approve(QStringLiteral("google.demo@example.com"));
        const QString access = jsonOf(exchange(code).body).value(u"access_token").toString();
        // This has to come before the replay: only a token seen working first shows that the 401
        // below was caused by the second use of the code.
        QCOMPARE(userInfoStatus(access), 200);
        QCOMPARE(jsonOf(exchange(code).body).value(u"error").toString(), QStringLiteral("invalid_grant"));
        QCOMPARE(userInfoStatus(access), 401);
    }

    // The first column picks the branch in tokenRefusals, where "missing" has no branch of its own
    // and falls to the last one.
    void tokenRefusals_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("wrong verifier") << "verifier" << 400 << "invalid_grant";
        QTest::newRow("other redirect address") << "redirect" << 400 << "invalid_grant";
        QTest::newRow("unknown code") << "code" << 400 << "invalid_grant";
        QTest::newRow("wrong client secret") << "secret" << 401 << "invalid_client";
        QTest::newRow("another grant") << "grant" << 400 << "unsupported_grant_type";
        QTest::newRow("missing verifier") << "missing" << 400 << "invalid_request";
    }
    void tokenRefusals() {
        QFETCH(QString, what);
        QFETCH(int, status);
        QFETCH(QString, error);
        const QString code = approve(QStringLiteral("google.demo@example.com"));
        QVERIFY(!code.isEmpty());
        ServiceProcess::HttpReply reply;
        // This verifier has 60 characters, so it is refused for not matching the challenge and not
        // for its length.
        if (what == u"verifier")
            reply = exchange(code, "another-verifier-that-is-long-enough-to-pass-the-length-rule");
        else if (what == u"redirect")
            reply = exchange(code, kVerifier, QStringLiteral("http://127.0.0.1:9999"));
        else if (what == u"code")
            reply = exchange(QStringLiteral("no-such-code"));
        else if (what == u"secret")
            reply = refresh(QStringLiteral("x"), QStringLiteral("wrong"));
        else
            reply = service_.send("POST", QStringLiteral("/idp/token"),
                                  form({{"grant_type", what == u"grant" ? "password" : "authorization_code"},
                                        {"code", code}, {"redirect_uri", kRedirect},
                                        {"client_id", "velbrook-desktop-dev"},
                                        {"client_secret", "velbrook-dev-client-secret"}}),
                                  {}, "application/x-www-form-urlencoded");
        // The expected errors also fix the order of the checks. A wrong secret sent with the
        // meaningless token "x" must give invalid_client, so the client is judged before the
        // token. The password grant is sent without a verifier and must still give
        // unsupported_grant_type, so the grant type is judged before the missing field.
        QCOMPARE(reply.status, status);
        QCOMPARE(jsonOf(reply.body).value(u"error").toString(), error);
        // The code was not spent by the refusal, except when it was the code that failed.
        if (what == u"secret" || what == u"grant")
            QCOMPARE(exchange(code).status, 200);
    }

    // A bad client or redirect address gets a 400 page, because a redirect would send the browser
    // to an address that was not accepted. Once both are good, other mistakes go back to the
    // client as a 302 with an error.
    void authorisationRefusals_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error"); // in the redirect; empty for an error page
        QTest::newRow("unknown client") << "client_id" << "other" << 400 << "";
        QTest::newRow("redirect elsewhere") << "redirect_uri" << "http://example.com:80" << 400 << "";
        QTest::newRow("redirect with a path") << "redirect_uri" << "http://127.0.0.1:5000/cb" << 400 << "";
        QTest::newRow("no challenge") << "code_challenge" << "" << 302 << "invalid_request";
        QTest::newRow("plain method") << "code_challenge_method" << "plain" << 302 << "invalid_request";
        QTest::newRow("token flow") << "response_type" << "token" << 302 << "invalid_request";
    }
    void authorisationRefusals() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(int, status);
        QFETCH(QString, error);
        const ServiceProcess::HttpReply reply = service_.send("GET", authorizePath({{key, value}}));
        QCOMPARE(reply.status, status);
        if (!error.isEmpty()) {
            const QUrlQuery query(QUrl(QString::fromUtf8(reply.location)));
            QCOMPARE(query.queryItemValue(QStringLiteral("error")), error);
            // The state has to come back on errors too, since the client uses it to match the
            // answer to its request.
            QCOMPARE(query.queryItemValue(QStringLiteral("state")), QStringLiteral("st-1"));
        }
    }

    // Sends the same denial twice. The first decision uses up the transaction, so the second gets
    // 400 and no redirect.
    void deniedOrReused() {
        const ServiceProcess::HttpReply shown = service_.send("GET", authorizePath());
        const QString txn = txnOf(shown.body);
        const QByteArray denied = form({{"txn", txn}, {"decision", "deny"}});
        const ServiceProcess::HttpReply first =
            service_.send("POST", QStringLiteral("/idp/authorize"), denied, {}, "application/x-www-form-urlencoded");
        QCOMPARE(first.status, 302);
        QVERIFY(first.location.contains("error=access_denied"));
        QCOMPARE(service_.send("POST", QStringLiteral("/idp/authorize"), denied, {}, "application/x-www-form-urlencoded")
                     .status,
                 400);
    }

    // The state value is the carrier for the markup. The check looks for a bare script tag
    // anywhere in the body, so the page cannot use one of its own without failing here.
    void thePageEscapesWhatItShows() {
        const ServiceProcess::HttpReply shown = service_.send("GET", authorizePath({{"state", "<script>x</script>"}}));
        QCOMPARE(shown.status, 200);
        QVERIFY(!shown.body.contains("<script>"));
    }

    void clientFileNamesTheRealPort() {
        QFile file(service_.dataDir() + QStringLiteral("/idp-client.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject installed = jsonOf(file.readAll()).value(u"installed").toObject();
        QCOMPARE(installed.value(u"client_id").toString(), QStringLiteral("velbrook-desktop-dev"));
        // QUrl::port gives -1 when the address names no port, so the token address must spell it
        // out. The cast gives QCOMPARE two values of the same type.
        QCOMPARE(QUrl(installed.value(u"token_uri").toString()).port(), int(service_.port()));
    }
};

// No test needs a window, so a core application is enough and the tests run without a display. The
// moc include follows because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstServiceIdentityProvider)
#include "tst_service_identity_provider.moc"
