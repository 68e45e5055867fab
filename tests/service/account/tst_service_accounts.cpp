// Sign-in, session tokens, the per-call identity, farm and right checks, and the account endpoints, tested
// against the real service on the demo seed.
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

// Passed to the service on its command line in initTestCase and expected back unchanged by
// newVersion when the caller's version is behind.
constexpr auto kDownloadUrl = "https://example.com/velbrook/download";
// Goes in the password field of a sign-in that rests on a provider token. signIn shows that this
// text alone opens nothing, and providerSignIn that a token alone does not either: both are
// needed.
constexpr auto kProviderText = "wqxle";

// The seeded accounts have fixed ids that the tests write as plain numbers: the owner is 1 and
// manages farm 1, the staff member is 2 and works on farm 1, and the newcomer is 4 with farm 4. A
// change to the seed that moves these ids breaks the request bodies and queries below.
const QString kOwner = QStringLiteral("owner@example.com");
const QString kStaff = QStringLiteral("staff@example.com");
const QString kOther = QStringLiteral("other@example.com");
const QString kNewcomer = QStringLiteral("newcomer@example.com");

// ordered_json iterates in the order in which the keys were parsed, so comparing the result with a
// list checks the order of a reply's fields as well as their names.
QStringList keysOf(const Json& object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

// Json::parse throws on text that is not JSON, so a broken reply ends in an exception and not in a
// null value. Number types are kept: 39 becomes an integer and 50.0 a real, which the settings
// rows depend on.
Json parsed(const QByteArray& text) {
    return Json::parse(text.toStdString());
}

// sid is the farm and uid the calling account. They are equal for a manager on its own farm, such
// as 4 and 4, and differ for a member, such as farm 1 and account 2.
Json settingsBody(qint64 sid, qint64 uid, const QString& email, const Json& settings) {
    Json body = Json::object();
    body["sid"] = sid;
    body["uid"] = uid;
    body["email"] = email.toStdString();
    body["settings"] = settings;
    return body;
}

// A complete set that the service accepts; settings() alters one key of it per row, so a refusal
// can be put down to that key. The keys stand in the order in which sidsettings returns them,
// because ordered_json objects are compared in order. Apart from pregnotif, the values differ from
// the defaults of farm 1, so storing them is visible.
Json validSettings() {
    return parsed(R"({"units":"birim_imperial","currency":"EUR","weannotif":false,"weanday":90,
                      "pregnotif":true,"pregday":40,"drynotif":false,"dryday":50})");
}

} // namespace

// One service process and one database serve all the tests, and Qt Test runs the slots in the
// order of their declaration, so what one test changes is seen by the next. Tests that lock,
// delete or re-password an account therefore create their own, while rightsFollowTheMembershipRow
// and updateInfo put the staff member's data back. Passwords and tokens are gathered along the way
// for the last slot.
class TestServiceAccounts : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    // Built from m_service and so declared after it, since members are initialised in the order of
    // their declaration.
    ServiceCalls m_calls = ServiceCalls(m_service);
    // Every password and token of the run, for the check that none reached the console or the database.
    QByteArrayList m_secrets = {"Demo1234", "Staff1234", "Other1234", "Newcomer1"};

    // Returns its argument so that it can be wrapped around an expression. Empty values are left
    // out because QByteArray::contains finds an empty array in any text, and the final check would
    // then fail without a leak.
    QByteArray remember(const QByteArray& secret) {
        if (!secret.isEmpty())
            m_secrets.append(secret);
        return secret;
    }
    // Every call is a new sign-in with a session of its own, not a lookup of an earlier one.
    // changePassword uses this to hold several sessions of one account, and tokenLimitPerAccount
    // to go past the limit.
    QByteArray tokenOf(const QString& email, const QByteArray& pass) {
        return remember(m_calls.token(email, QString::fromUtf8(pass)));
    }
    // The password is noted before the account is created, so the final check covers it whatever
    // the creation gives back. Callers take a result above 0 as the new account's id.
    qint64 freshAccount(const QString& email, const QByteArray& password, const QString& name = {}) {
        remember(password);
        return m_calls.addAccount(email, password, name);
    }

    // A provider access token minted straight into the provider's table, as its token endpoint would.
    QByteArray providerToken(const QString& userId, qint64 issuedSecondsAgo = 0, qint64 validSeconds = 3600) {
        // The counter and the random UUID keep the tokens of a run distinct, so each gets its own
        // hash in the table and can be searched for by itself at the end.
        static int counter = 0;
        const QByteArray token = remember("provider-access-token-" + QByteArray::number(++counter) + "-" +
                                          QUuid::createUuid().toByteArray(QUuid::Id128));
        const ServiceDb db(m_service.dataDir());
        // Both times are derived from the token's age. An age of 7200 seconds with the default
        // validity of 3600 gives an issue time 7200 seconds ago and an expiry at 3600 - 7200 =
        // -3600, an hour in the past. The table receives only the hash of the token, as the final
        // search of the database requires.
        db.exec(QStringLiteral("INSERT INTO idp_tokens (token_hash, kind, user_id, client_id, issued_at, "
                               "expires_at) VALUES (?, 'access', ?, 'velbrook-desktop-dev', ?, ?)"),
                {ServiceDb::sha256Hex(token), userId, ServiceCalls::moment(-issuedSecondsAgo),
                 ServiceCalls::moment(validSeconds - issuedSecondsAgo)});
        return token;
    }
    // This is the provider's id for the user, separate from the numeric account id. The service
    // keeps it in provider_sub, where providerSignIn looks for it.
    QString providerUserId(const QString& email) {
        return ServiceDb(m_service.dataDir())
            .scalar(QStringLiteral("SELECT id FROM idp_users WHERE email = ?"), {email})
            .toString();
    }

    // Provider sign-in uses the same endpoint as password sign-in; the added gtoken field carries
    // the provider's access token.
    Json providerLogin(const QString& email, const QString& pass, const QByteArray& gtoken) {
        Json body = ServiceCalls::loginBody(email, pass);
        body["gtoken"] = gtoken.toStdString();
        return m_calls.call(QStringLiteral("dlogin"), body);
    }

    // A saved entry code of `farmId` with the given rights, expiring `expiresIn` seconds from now.
    void addEntryCode(qint64 farmId, const QString& code, const QString& rights, qint64 expiresIn = 48 * 3600,
                      bool saved = true) {
        const ServiceDb db(m_service.dataDir());
        // A right that is not in the comma-separated list is stored as 0. The list is written as
        // given, even with a write right that lacks its read right, because tidying the rights is
        // left to the service when the code is used.
        const QStringList flags = rights.split(QLatin1Char(','));
        // farmId fills issuer_id as well, since a farm has the same id as the account that manages
        // it. With saved set to false, saved_at is a typed null, the state of a code that was
        // issued but not yet saved. A failing QVERIFY leaves only this helper: the test is marked
        // as failed, but its caller runs on.
        QVERIFY(db.exec(
            QStringLiteral("INSERT INTO entry_codes (farm_id, code, issuer_id, issued_at, saved_at, "
                           "expires_at, hr, hw, hmw, ras, mr, mw, fr, fw, \"set\") VALUES (?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {farmId, code, farmId, ServiceCalls::moment(-60),
             saved ? QVariant(ServiceCalls::moment(-30)) : QVariant(QMetaType::fromType<QString>()),
             ServiceCalls::moment(expiresIn), int(flags.contains("hr")), int(flags.contains("hw")),
             int(flags.contains("hmw")), int(flags.contains("ras")), int(flags.contains("mr")),
             int(flags.contains("mw")), int(flags.contains("fr")), int(flags.contains("fw")),
             int(flags.contains("set"))}));
    }

    // uid and user describe the caller and have to fit its session, while admin and code choose
    // the farm to join. joinRefusals breaks the first pair, join the second.
    Json joinBody(qint64 uid, const QString& user, const QString& admin, const QString& code) {
        Json body = Json::object();
        body["uid"] = uid;
        body["user"] = user.toStdString();
        body["admin"] = admin.toStdString();
        body["code"] = code.toStdString();
        return body;
    }

private slots:
    void initTestCase() {
        m_service.setCaptureOutput(true);
        // The version 2.0 given here is the one that the rows of newVersion are measured against.
        // If the service does not start, the failure in initTestCase makes Qt Test skip the other
        // slots.
        QVERIFY(m_service.start({QStringLiteral("--seed-date"), QStringLiteral("2025-03-10"),
                                 QStringLiteral("--latest-version"), QStringLiteral("2.0"),
                                 QStringLiteral("--download-url"), QLatin1StringView(kDownloadUrl)}));
    }

    // An empty error means that the sign-in must succeed for the account in id. Refused rows carry
    // id 0, which signIn does not reach because it returns after checking the error.
    void signIn_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("error");
        QTest::addColumn<qint64>("id");

        QTest::newRow("owner") << kOwner << "Demo1234"
                               << "" << qint64(1);
        QTest::newRow("member") << kStaff << "Staff1234"
                                << "" << qint64(2);
        QTest::newRow("e-mail in another case") << "Owner@EXAMPLE.com"
                                                << "Demo1234"
                                                << "" << qint64(1);
        // Failed sign-ins count towards the limit tested in signInRateLimit, which locks an e-mail
        // after ten failures within 15 minutes. Three rows here fail for the owner, so many more
        // of them could lock the account for the tests that follow.
        QTest::newRow("wrong password") << kOwner << "Demo12345"
                                        << "error_password" << qint64(0);
        QTest::newRow("password in another case") << kOwner << "demo1234"
                                                  << "error_password" << qint64(0);
        QTest::newRow("unknown e-mail") << "nobody@example.com"
                                        << "Demo1234"
                                        << "error_nouser" << qint64(0);
        // The provider password text opens no own-password account.
        QTest::newRow("provider text for an own account")
            << kOwner << kProviderText << "error_password" << qint64(0);
        QTest::newRow("provider text without a provider token")
            << "google.demo@example.com" << kProviderText << "error_password" << qint64(0);
    }
    void signIn() {
        QFETCH(QString, email);
        QFETCH(QString, pass);
        QFETCH(QString, error);
        QFETCH(qint64, id);

        const Json envelope = m_calls.login(email, pass);
        QCOMPARE(ServiceCalls::error(envelope), error);
        if (!error.isEmpty()) {
            // A refusal carries its key in the error and nothing in data, so a client cannot
            // mistake it for a partial account record.
            QVERIFY(envelope["data"].is_null());
            return;
        }
        const Json& user = envelope["data"];
        QCOMPARE(keysOf(user), (QStringList{"id", "shareId", "email", "admin", "isim", "isletme", "logo",
                                            "yetki", "login", "device", "token"}));
        QCOMPARE(user["id"], Json(id));
        QVERIFY(user["login"].is_number_integer());
        QCOMPARE(user["device"], Json("test-device"));
        const QByteArray token = remember(QByteArray::fromStdString(user["token"].get<std::string>()));
        // 43 characters is the length of 32 bytes in base64url without padding: 256 bits at 6 bits
        // per character need 42.67, rounded up to 43.
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{43}$"))
                     .match(QString::fromLatin1(token))
                     .hasMatch(),
                 token.constData());

        // Only the token's hash is stored, with the account.
        const ServiceDb db(m_service.dataDir());
        QCOMPARE(db.scalar(QStringLiteral("SELECT account_id FROM auth_tokens WHERE token_hash = ?"),
                           {ServiceDb::sha256Hex(token)})
                     .toLongLong(),
                 id);
        // Searches the hash column for the token's own text. A count of 0 rules out that the token
        // was stored there unhashed beside the row found above.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM auth_tokens WHERE token_hash = ?"),
                           {QString::fromLatin1(token)})
                     .toInt(),
                 0);
        // The offset sent with the sign-in is stored on the account in minutes, here 180 for three
        // hours.
        QCOMPARE(db.scalar(QStringLiteral("SELECT utc_offset_min FROM accounts WHERE id = ?"), {id}).toInt(),
                 180);
    }

    void accountRecords() {
        const Json owner = m_calls.login(kOwner, QStringLiteral("Demo1234"))["data"];
        remember(QByteArray::fromStdString(owner["token"].get<std::string>()));
        // shareId 0 means that the account works on its own farm; for a member it is the id of the
        // farm it joined, so 1 for the staff member below. admin follows the same division: true
        // on one's own farm, false as a member.
        QCOMPARE(owner["shareId"], Json(0));
        QCOMPARE(owner["admin"], Json(true));
        QCOMPARE(owner["isletme"], Json("TR0600012345"));
        QCOMPARE(owner["logo"], Json("demo-farm.png"));
        // A manager holds all nine rights. They travel as the integers 1 and 0, whereas admin is a
        // boolean, and the comparison tells the two types apart.
        QCOMPARE(owner["yetki"],
                 parsed(R"({"hr":1,"hw":1,"hmw":1,"ras":1,"mr":1,"mw":1,"fr":1,"fw":1,"set":1})"));

        // A member sees its farm's number and logo, and the rights of its membership row.
        const Json staff = m_calls.login(kStaff, QStringLiteral("Staff1234"))["data"];
        remember(QByteArray::fromStdString(staff["token"].get<std::string>()));
        QCOMPARE(staff["shareId"], Json(1));
        QCOMPARE(staff["admin"], Json(false));
        QCOMPARE(staff["isim"], Json("Ece Şahin"));
        QCOMPARE(staff["isletme"], Json("TR0600012345"));
        QCOMPARE(staff["logo"], Json("demo-farm.png"));
        QCOMPARE(staff["yetki"],
                 parsed(R"({"hr":1,"hw":1,"hmw":1,"ras":0,"mr":1,"mw":0,"fr":0,"fw":0,"set":0})"));

        const Json other = m_calls.login(kOther, QStringLiteral("Other1234"))["data"];
        remember(QByteArray::fromStdString(other["token"].get<std::string>()));
        // A farm without a logo sends null and not an empty string. The isletme field, in
        // contrast, is an empty string when it is unset, as providerSignIn shows for a new farm.
        QCOMPARE(other["logo"], Json(nullptr));
        QCOMPARE(other["isletme"], Json("Yayla Çiftliği"));
    }

    // The bodies are raw text so that callRaw can send forms such as 180.0 exactly as written.
    // That row is refused although its value is whole, which shows that the offset must be an
    // integer in the JSON itself.
    void malformedSignIns_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no offset") << QByteArray(
            R"({"email":"owner@example.com","pass":"Demo1234","device":"d","lang":"tr"})");
        QTest::newRow("offset as text") << QByteArray(
            R"({"email":"owner@example.com","pass":"Demo1234","device":"d","lang":"tr","offset":"180"})");
        QTest::newRow("offset with a fraction") << QByteArray(
            R"({"email":"owner@example.com","pass":"Demo1234","device":"d","lang":"tr","offset":180.0})");
        // 900 minutes are 15 hours, while the largest offset in use is 14 hours, or 840 minutes.
        QTest::newRow("offset beyond any zone") << QByteArray(
            R"({"email":"owner@example.com","pass":"Demo1234","device":"d","lang":"tr","offset":900})");
        // The type is checked before the password is compared, so the answer is svcerr_invalid and
        // not error_password.
        QTest::newRow("password as number")
            << QByteArray(R"({"email":"owner@example.com","pass":1234,"device":"d","lang":"tr","offset":0})");
        QTest::newRow("gtoken as number") << QByteArray(
            R"({"email":"owner@example.com","pass":"Demo1234","device":"d","lang":"tr","offset":0,"gtoken":5})");
    }
    void malformedSignIns() {
        QFETCH(QByteArray, body);
        QCOMPARE(ServiceCalls::error(m_calls.callRaw(QStringLiteral("dlogin"), body)),
                 QStringLiteral("svcerr_invalid"));
    }

    // The checks every farm call passes, in their order, with the key of the first that fails.
    void sessionChecks_data() {
        // tokenKind tells sessionChecks how to prepare the token. The kinds idle, old and revoked
        // begin as a good token of the staff member and are spoilt afterwards, so their refusal
        // can only come from that one change.
        QTest::addColumn<QString>("tokenKind");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");

        const QByteArray staffSettings = R"({"sid":1,"email":"staff@example.com"})";
        QTest::newRow("member, own farm") << "staff"
                                          << "sidsettings" << staffSettings << "";
        QTest::newRow("e-mail in another case")
            << "staff"
            << "sidsettings" << QByteArray(R"({"sid":1,"email":"STAFF@example.com"})") << "";
        // The e-mail is compared only when it is not empty; one that is given must belong to the
        // token's account, in any letter case. tokenLimitPerAccount relies on this and sends an
        // empty one.
        QTest::newRow("empty e-mail is accepted")
            << "staff"
            << "sidsettings" << QByteArray(R"({"sid":1,"email":""})") << "";
        QTest::newRow("no token") << "none"
                                  << "sidsettings" << staffSettings << "svcerr_session";
        QTest::newRow("unknown token") << "unknown"
                                       << "sidsettings" << staffSettings << "svcerr_session";
        QTest::newRow("idle for 14 days") << "idle"
                                          << "sidsettings" << staffSettings << "svcerr_session";
        QTest::newRow("issued 90 days ago") << "old"
                                            << "sidsettings" << staffSettings << "svcerr_session";
        QTest::newRow("signed out") << "revoked"
                                    << "sidsettings" << staffSettings << "svcerr_session";
        // This token fits neither the e-mail nor farm 1. The answer svcerr_session and not
        // svcerr_farm shows that the identity is checked before the farm.
        QTest::newRow("another account's token") << "other"
                                                 << "sidsettings" << staffSettings << "svcerr_session";
        // Here the e-mail fits the token and only uid is foreign, so uid has to be checked in its
        // own right.
        QTest::newRow("another account's id")
            << "staff"
            << "updateinfo"
            << QByteArray(R"({"sid":1,"uid":1,"email":"staff@example.com","isletme":"","name":"x"})")
            << "svcerr_session";
        QTest::newRow("a farm it does not belong to")
            << "other"
            << "sidsettings" << QByteArray(R"({"sid":1,"email":"other@example.com"})") << "svcerr_farm";
        // While account 2 is a member of farm 1, its own id is no valid farm for it: sid has to
        // match the membership.
        QTest::newRow("member naming its own id as farm")
            << "staff"
            << "sidsettings" << QByteArray(R"({"sid":2,"email":"staff@example.com"})") << "svcerr_farm";
        QTest::newRow("no farm") << "staff"
                                 << "sidsettings" << QByteArray(R"({"email":"staff@example.com"})")
                                 << "svcerr_invalid";
        // A farm that is missing or of the wrong type makes the request malformed, which is a
        // different answer from naming a farm the caller may not use.
        QTest::newRow("farm as text")
            << "staff"
            << "sidsettings" << QByteArray(R"({"sid":"1","email":"staff@example.com"})") << "svcerr_invalid";
        // The farm check comes before the right check.
        QTest::newRow("wrong farm before missing right")
            << "staff"
            << "updatesettings"
            << QByteArray(R"({"sid":3,"uid":2,"email":"staff@example.com","settings":{}})") << "svcerr_farm";
        // The empty settings object is itself invalid, since settings() shows that a missing key
        // gives svcerr_invalid. The answer svcerr_right therefore proves that the right is checked
        // before the content is read.
        QTest::newRow("member without the settings right")
            << "staff"
            << "updatesettings"
            << QByteArray(R"({"sid":1,"uid":2,"email":"staff@example.com","settings":{}})") << "svcerr_right";
        // Claimed rights are not looked at.
        QTest::newRow("claimed rights")
            << "staff"
            << "updatesettings"
            << QByteArray(
                   R"({"sid":1,"uid":2,"email":"staff@example.com","yetki":{"set":1},"hr":1,"settings":{}})")
            << "svcerr_right";
    }
    void sessionChecks() {
        QFETCH(QString, tokenKind);
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);

        const ServiceDb db(m_service.dataDir());
        QByteArray token;
        if (tokenKind == "other") {
            token = tokenOf(kOther, "Other1234");
        } else if (tokenKind == "unknown") {
            // As long as a real token and made of permitted characters, so it is refused for being
            // unknown and not for its shape.
            token = QByteArray(43, 'A');
        } else if (tokenKind != "none") {
            token = tokenOf(kStaff, "Staff1234");
            const QString hash = ServiceDb::sha256Hex(token);
            // Moves the last use 5 seconds beyond 14 days, that is 14 * 86400 + 5 = 1209605
            // seconds back, so the result does not hang on the exact boundary.
            if (tokenKind == "idle")
                QVERIFY(
                    db.exec(QStringLiteral("UPDATE auth_tokens SET last_used_at = ? WHERE token_hash = ?"),
                            {ServiceCalls::moment(-14 * 86400 - 5), hash}));
            // Only the issue time is moved and last_used_at stays recent, so this row shows that
            // the limit of 90 days ends a session even when it is in steady use.
            if (tokenKind == "old")
                QVERIFY(db.exec(QStringLiteral("UPDATE auth_tokens SET issued_at = ? WHERE token_hash = ?"),
                                {ServiceCalls::moment(-90 * 86400 - 5), hash}));
            // Ends the session through the service itself and not through the table, so the row
            // also proves that dlogout takes effect for the next call.
            if (tokenKind == "revoked")
                QCOMPARE(m_calls.callRaw(QStringLiteral("dlogout"), "{}", token)["data"], Json(true));
        }
        const Json envelope = m_calls.callRaw(endpoint, body, token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        // data is null exactly when an error is expected, so one comparison covers both the
        // accepted and the refused rows.
        QCOMPARE(envelope["data"].is_null(), !error.isEmpty());
        if (tokenKind == "idle" || tokenKind == "old") // an expired token is dropped
            QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM auth_tokens WHERE token_hash = ?"),
                               {ServiceDb::sha256Hex(token)})
                         .toInt(),
                     0);
    }

    void authorizationHeader_data() {
        QTest::addColumn<QByteArray>("scheme");
        // The suffix is put after the token. The value - is a marker and is not sent: it leaves
        // the token out, so the header holds the scheme alone.
        QTest::addColumn<QByteArray>("suffix");
        QTest::addColumn<QString>("error");
        QTest::newRow("bearer") << QByteArray("Bearer ") << QByteArray() << "";
        QTest::newRow("scheme in lower case") << QByteArray("bearer ") << QByteArray() << "";
        QTest::newRow("another scheme") << QByteArray("Basic ") << QByteArray() << "svcerr_session";
        QTest::newRow("no scheme") << QByteArray() << QByteArray() << "svcerr_session";
        QTest::newRow("longer than a token") << QByteArray("Bearer ") << QByteArray("x") << "svcerr_session";
        QTest::newRow("only the scheme") << QByteArray("Bearer") << QByteArray("-") << "svcerr_session";
    }
    void authorizationHeader() {
        QFETCH(QByteArray, scheme);
        QFETCH(QByteArray, suffix);
        QFETCH(QString, error);
        const QByteArray token = tokenOf(kStaff, "Staff1234");
        const QByteArray header = suffix == "-" ? scheme : scheme + token + suffix;
        {
            // The request is built by hand because m_calls takes a token and not a whole header,
            // and the header is what varies here.
            QNetworkAccessManager network;
            network.setProxy(QNetworkProxy::NoProxy);
            QUrl url = m_service.baseUrl();
            url.setPath(QStringLiteral("/app1/sidsettings"));
            QNetworkRequest request(url);
            request.setRawHeader("Authorization", header);
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            QNetworkReply* reply =
                network.post(request, QByteArray(R"({"sid":1,"email":"staff@example.com"})"));
            // The reply finishes through the event loop, which runs only inside wait, so a spy
            // made after post cannot miss the signal.
            QSignalSpy finished(reply, &QNetworkReply::finished);
            QVERIFY(finished.wait(10000));
            QCOMPARE(ServiceCalls::error(parsed(reply->readAll())), error);
            delete reply;
        }
    }

    // Rights come from the membership row at each call; the reply of "dgetuser" follows it at once.
    void rightsFollowTheMembershipRow() {
        // The same token is used throughout, with the right granted and withdrawn behind it. The
        // changing answers show that a session keeps no copy of the rights from its sign-in.
        const QByteArray token = tokenOf(kStaff, "Staff1234");
        const Json body = settingsBody(1, 2, kStaff, validSettings());
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("updatesettings"), body, token)),
                 QStringLiteral("svcerr_right"));

        const ServiceDb db(m_service.dataDir());
        // The column name is in double quotes because SET is an SQL keyword.
        QVERIFY(db.exec(QStringLiteral("UPDATE memberships SET \"set\" = 1 WHERE account_id = 2")));
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("updatesettings"), body, token)), QString());
        Json getUser = Json::object();
        getUser["email"] = kStaff.toStdString();
        // An empty password makes dgetuser go by the session, so the reload needs nothing but the
        // token.
        getUser["pass"] = "";
        getUser["device"] = "test-device";
        const Json reloaded = m_calls.call(QStringLiteral("dgetuser"), getUser, token);
        QCOMPARE(reloaded["data"]["yetki"]["set"], Json(1));
        remember(QByteArray::fromStdString(reloaded["data"]["token"].get<std::string>()));

        QVERIFY(db.exec(QStringLiteral("UPDATE memberships SET \"set\" = 0 WHERE account_id = 2")));
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("updatesettings"), body, token)),
                 QStringLiteral("svcerr_right"));
        // Put farm 1 back to its defaults for the tests after this one.
        Json defaults = parsed(R"({"units":"birim_metric","currency":"TRY","weannotif":true,"weanday":60,
                                   "pregnotif":true,"pregday":35,"drynotif":true,"dryday":60})");
        // The accepted call above stored validSettings on farm 1. The owner has to undo this,
        // because the staff member has just lost the right to change settings again.
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("updatesettings"),
                                                  settingsBody(1, 1, kOwner, defaults),
                                                  tokenOf(kOwner, "Demo1234"))),
                 QString());
    }

    void settings_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value"); // JSON; "-" removes the key
        QTest::addColumn<QString>("error");

        QTest::newRow("valid") << "units" << QByteArray(R"("birim_imperial")") << "";
        QTest::newRow("unknown unit") << "units" << QByteArray(R"("birim_other")") << "svcerr_invalid";
        QTest::newRow("unknown currency") << "currency" << QByteArray(R"("TL")") << "svcerr_invalid";
        // The limits are tested on the boundary and one step outside it: weanday accepts 240 and
        // refuses 39 and 241, and pregday accepts 24 and refuses 23. When a limit moves, both rows
        // beside it have to move.
        QTest::newRow("weaning below 40") << "weanday" << QByteArray("39") << "svcerr_invalid";
        QTest::newRow("weaning at 240") << "weanday" << QByteArray("240") << "";
        QTest::newRow("weaning above 240") << "weanday" << QByteArray("241") << "svcerr_invalid";
        QTest::newRow("pregnancy check at 24") << "pregday" << QByteArray("24") << "";
        QTest::newRow("pregnancy check below 24") << "pregday" << QByteArray("23") << "svcerr_invalid";
        QTest::newRow("dry-off above 110") << "dryday" << QByteArray("111") << "svcerr_invalid";
        // Types are strict even where the value would fit: the integer 50 is accepted in
        // validSettings, but the real 50.0 is not, nor is the integer 1 for a switch.
        QTest::newRow("days as real") << "dryday" << QByteArray("50.0") << "svcerr_invalid";
        QTest::newRow("switch as integer") << "weannotif" << QByteArray("1") << "svcerr_invalid";
        QTest::newRow("switch missing") << "drynotif" << QByteArray("-") << "svcerr_invalid";
    }
    void settings() {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QFETCH(QString, error);

        // Works on the newcomer's farm 4, so the accepted rows do not disturb the settings of farm
        // 1.
        const QByteArray owner = tokenOf(kNewcomer, "Newcomer1");
        Json settings = validSettings();
        if (value == "-")
            settings.erase(key.toStdString());
        else
            settings[key.toStdString()] = parsed(value);
        // Read anew for each row because accepted rows leave their values on farm 4. After the row
        // for 240 days, for example, the next refusal must leave weanday at 240 and not at the
        // default.
        const Json before =
            m_calls.call(QStringLiteral("sidsettings"), parsed(R"({"sid":4,"email":"newcomer@example.com"})"),
                         owner)["data"];
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("updatesettings"),
                                                  settingsBody(4, 4, kNewcomer, settings), owner)),
                 error);
        const Json after = m_calls.call(QStringLiteral("sidsettings"),
                                        parsed(R"({"sid":4,"email":"newcomer@example.com"})"), owner)["data"];
        QCOMPARE(keysOf(after), (QStringList{"units", "currency", "weannotif", "weanday", "pregnotif",
                                             "pregday", "drynotif", "dryday"}));
        // A refusal stores nothing.
        QCOMPARE(after, error.isEmpty() ? settings : before);
    }

    void updateInfo() {
        const QByteArray owner = tokenOf(kNewcomer, "Newcomer1");
        // The blanks around both values are there on purpose: the service trims them, and the
        // query below expects the bare text.
        Json body = parsed(
            R"({"sid":4,"uid":4,"email":"newcomer@example.com","isletme":"  TR0600099999 ","name":" Selin A. "})");
        QCOMPARE(m_calls.call(QStringLiteral("updateinfo"), body, owner)["data"], Json(true));
        const ServiceDb db(m_service.dataDir());
        QCOMPARE(db.rows(QStringLiteral("SELECT isim, isletme FROM accounts WHERE id = 4")).value(0),
                 (QVariantList{"Selin A.", "TR0600099999"}));

        // A member names itself but not its farm.
        const QByteArray staff = tokenOf(kStaff, "Staff1234");
        body = parsed(
            R"({"sid":1,"uid":2,"email":"staff@example.com","isletme":"Another Farm","name":"Ece Ş."})");
        QCOMPARE(m_calls.call(QStringLiteral("updateinfo"), body, staff)["data"], Json(true));
        // The member's isletme is passed over without an error: the call answers true, the
        // member's own field stays empty and the farm's number is unchanged.
        QCOMPARE(db.rows(QStringLiteral("SELECT isim, isletme FROM accounts WHERE id = 2")).value(0),
                 (QVariantList{"Ece Ş.", ""}));
        QCOMPARE(db.scalar(QStringLiteral("SELECT isletme FROM accounts WHERE id = 1")).toString(),
                 QStringLiteral("TR0600012345"));

        // The rest of the body was accepted a moment ago, so the length of 65 characters is the
        // only thing left to refuse.
        body["name"] = std::string(65, 'x');
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("updateinfo"), body, staff)),
                 QStringLiteral("svcerr_invalid"));
        // Restores the seeded name of the shared account, which accountRecords compares literally.
        QVERIFY(db.exec(QStringLiteral("UPDATE accounts SET isim = 'Ece Şahin' WHERE id = 2")));
    }

    void newVersion_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("error");
        // The download address is the answer when the caller's version is behind 2.0. A caller
        // that is level or ahead gets an empty string, not an error, while text that is no version
        // is refused.
        QTest::addColumn<QString>("answer");
        QTest::newRow("older") << "0.1.0"
                               << "" << kDownloadUrl;
        QTest::newRow("older minor, numeric order") << "1.10"
                                                    << "" << kDownloadUrl;
        QTest::newRow("the same") << "2.0"
                                  << ""
                                  << "";
        QTest::newRow("the same, longer") << "2.0.0"
                                          << ""
                                          << "";
        QTest::newRow("newer") << "2.1"
                               << ""
                               << "";
        QTest::newRow("not a version") << "latest"
                                       << "svcerr_invalid"
                                       << "";
    }
    void newVersion() {
        QFETCH(QString, version);
        QFETCH(QString, error);
        QFETCH(QString, answer);
        Json body = parsed(R"({"sid":1,"email":"staff@example.com"})");
        body["version"] = version.toStdString();
        const Json envelope = m_calls.call(QStringLiteral("newversion"), body, tokenOf(kStaff, "Staff1234"));
        QCOMPARE(ServiceCalls::error(envelope), error);
        if (error.isEmpty())
            QCOMPARE(envelope["data"], Json(answer.toStdString()));
    }

    void getUser_data() {
        // Names the account whose session goes with the call; empty means that no token is sent.
        QTest::addColumn<QString>("tokenOf");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("error");

        QTest::newRow("by session, no password") << "owner" << kOwner << ""
                                                 << "";
        QTest::newRow("by password, no session") << "" << kOwner << "Demo1234"
                                                 << "";
        // Without a password the session decides, and another account's session is no session here.
        QTest::newRow("another account's session") << "other" << kOwner << ""
                                                   << "svcerr_session";
        // With a password given, the password decides and the foreign session does no harm. The
        // row before it, without a password, is refused with the same token.
        QTest::newRow("another account's session, password") << "other" << kOwner << "Demo1234"
                                                             << "";
        QTest::newRow("no session, wrong password") << "" << kOwner << "nope"
                                                    << "error_password";
        QTest::newRow("unknown e-mail") << ""
                                        << "nobody@example.com"
                                        << "x"
                                        << "error_nouser";
    }
    void getUser() {
        QFETCH(QString, tokenOf);
        QFETCH(QString, email);
        QFETCH(QString, pass);
        QFETCH(QString, error);

        QByteArray token;
        // The fetched variable tokenOf hides the method of the same name, hence the calls through
        // this.
        if (tokenOf == "owner")
            token = this->tokenOf(kOwner, "Demo1234");
        if (tokenOf == "other")
            token = this->tokenOf(kOther, "Other1234");
        Json body = Json::object();
        body["email"] = email.toStdString();
        body["pass"] = pass.toStdString();
        body["device"] = "second-device";
        const Json envelope = m_calls.call(QStringLiteral("dgetuser"), body, token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        if (!error.isEmpty())
            return;
        const QByteArray fresh =
            remember(QByteArray::fromStdString(envelope["data"]["token"].get<std::string>()));
        // dgetuser issues a new token and does not echo the one it was called with. In the rows
        // without a session token is empty, and the comparison then shows only that a new one was
        // given.
        QVERIFY(fresh != token);
        QCOMPARE(envelope["data"]["device"], Json("second-device"));
    }

    void changePassword() {
        const QString email = QStringLiteral("changer@example.com");
        QVERIFY(freshAccount(email, "Before123") > 0);
        // The first session makes all the changes. The second is spent to show that refusals end
        // no session, and a third then takes its place to be ended by the change that succeeds.
        const QByteArray calling = tokenOf(email, "Before123");
        const QByteArray second = tokenOf(email, "Before123");
        const qint64 id = m_calls.login(email, QStringLiteral("Before123"))["data"]["id"].get<qint64>();

        // Sends every attempt with the calling session and notes each new password, the refused
        // ones too, since none of them may reach the console or the database either.
        const auto change = [&](const QString& pass, const QString& newpass) {
            Json body = Json::object();
            body["sid"] = id;
            body["uid"] = id;
            body["email"] = email.toStdString();
            body["pass"] = pass.toStdString();
            body["newpass"] = newpass.toStdString();
            remember(newpass.toUtf8());
            return ServiceCalls::error(m_calls.call(QStringLiteral("changepass"), body, calling));
        };
        QCOMPARE(change(QStringLiteral("Wrong123"), QStringLiteral("After1234")),
                 QStringLiteral("ProfileView_mevcutsifreerr"));
        // From here on the current password is right, so each refusal comes from a rule for the
        // new one: too short, with a blank, without a digit.
        QCOMPARE(change(QStringLiteral("Before123"), QStringLiteral("Ab1")),
                 QStringLiteral("pasword_error_7char"));
        QCOMPARE(change(QStringLiteral("Before123"), QStringLiteral("After 1234")),
                 QStringLiteral("pasword_error_boslukvar"));
        QCOMPARE(change(QStringLiteral("Before123"), QStringLiteral("Afterwards")),
                 QStringLiteral("pasword_error_rakamyok"));
        // Eight digits are long enough, so it is not the length that is refused here. A password
        // without letters gets the same key as one that is too short.
        QCOMPARE(change(QStringLiteral("Before123"), QStringLiteral("12345678")),
                 QStringLiteral("pasword_error_7char"));
        // Refusals changed nothing: both sessions still work.
        QVERIFY(!m_calls.token(email, QStringLiteral("Before123")).isEmpty());
        // dlogout serves as the test of a session because it answers an error when the session is
        // gone. It also ends the session it tests, which is why a third one is needed next.
        QCOMPARE(ServiceCalls::error(m_calls.callRaw(QStringLiteral("dlogout"), "{}", second)), QString());
        const QByteArray third = tokenOf(email, "Before123");

        QCOMPARE(change(QStringLiteral("Before123"), QStringLiteral("After1234")), QString());
        QCOMPARE(ServiceCalls::error(m_calls.login(email, QStringLiteral("Before123"))),
                 QStringLiteral("error_password"));
        QVERIFY(!m_calls.token(email, QStringLiteral("After1234")).isEmpty());
        // Every other session ends; the calling one stays.
        QCOMPARE(ServiceCalls::error(m_calls.callRaw(QStringLiteral("dlogout"), "{}", third)),
                 QStringLiteral("svcerr_session"));
        QCOMPARE(ServiceCalls::error(m_calls.callRaw(QStringLiteral("dlogout"), "{}", calling)), QString());

        const ServiceDb db(m_service.dataDir());
        const QString hash =
            db.scalar(QStringLiteral("SELECT pass_hash FROM accounts WHERE id = ?"), {id}).toString();
        // The stored hash names its algorithm at the start, so this check fails if passwords are
        // ever hashed in another way.
        QVERIFY2(hash.startsWith(QLatin1StringView("$argon2id$")), qPrintable(hash));
    }

    void tokenLimitPerAccount() {
        const QString email = QStringLiteral("many.devices@example.com");
        const qint64 id = freshAccount(email, "Devices123");
        QVERIFY(id > 0);
        QByteArrayList tokens;
        // 21 sign-ins against a limit of 20 push out exactly one session: tokens[0] is gone and
        // tokens[1] is the oldest one left. The limit ends old sessions and does not refuse the
        // new sign-in.
        for (int i = 0; i < 21; ++i)
            tokens.append(tokenOf(email, "Devices123"));
        const ServiceDb db(m_service.dataDir());
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT count(*) FROM auth_tokens WHERE account_id = ?"), {id}).toInt(),
            20);
        // The oldest went; the newest works.
        const QByteArray body = QByteArray(R"({"sid":)") + QByteArray::number(id) + R"(,"email":""})";
        QCOMPARE(ServiceCalls::error(m_calls.callRaw(QStringLiteral("sidsettings"), body, tokens.first())),
                 QStringLiteral("svcerr_session"));
        QCOMPARE(ServiceCalls::error(m_calls.callRaw(QStringLiteral("sidsettings"), body, tokens[1])),
                 QString());
        QCOMPARE(ServiceCalls::error(m_calls.callRaw(QStringLiteral("sidsettings"), body, tokens.last())),
                 QString());
    }

    void signInRateLimit() {
        const QString email = QStringLiteral("guessed@example.com");
        // Uses an account of its own because the test leaves it locked for a while, which would
        // stop later tests on a seeded account.
        QVERIFY(freshAccount(email, "Right1234") > 0);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(ServiceCalls::error(m_calls.login(email, QStringLiteral("Wrong%1").arg(i))),
                     QStringLiteral("error_password"));
        // Locked, even for the right password and in another letter case; other e-mails are not.
        QCOMPARE(ServiceCalls::error(m_calls.login(email, QStringLiteral("Right1234"))),
                 QStringLiteral("svcerr_toomany"));
        // The failures were made with the lower-case e-mail, so a lock on the upper-case form
        // shows that attempts are counted without regard to letter case.
        QCOMPARE(ServiceCalls::error(m_calls.login(email.toUpper(), QStringLiteral("Right1234"))),
                 QStringLiteral("svcerr_toomany"));
        QCOMPARE(ServiceCalls::error(m_calls.login(kNewcomer, QStringLiteral("Newcomer1"))), QString());

        // Unknown e-mails are counted too.
        for (int i = 0; i < 10; ++i)
            m_calls.login(QStringLiteral("ghost@example.com"), QStringLiteral("x"));
        QCOMPARE(ServiceCalls::error(m_calls.login(QStringLiteral("ghost@example.com"), QStringLiteral("x"))),
                 QStringLiteral("svcerr_toomany"));

        // Once the failures are older than 15 minutes, the account opens again.
        const ServiceDb db(m_service.dataDir());
        // Ages the failures in the table in place of waiting: 15 * 60 + 5 = 905 seconds puts them
        // just outside the window. For sign-ins the subject of an attempt is the e-mail.
        QVERIFY(db.exec(QStringLiteral("UPDATE attempts SET at = ? WHERE subject = ?"),
                        {ServiceCalls::moment(-15 * 60 - 5), email}));
        QCOMPARE(ServiceCalls::error(m_calls.login(email, QStringLiteral("Right1234"))), QString());
    }

    void changePasswordCountsTowardsTheLimit() {
        const QString email = QStringLiteral("stolen.session@example.com");
        const qint64 id = freshAccount(email, "Owner1234");
        QVERIFY(id > 0);
        const QByteArray token = tokenOf(email, "Owner1234");
        Json body = Json::object();
        body["sid"] = id;
        body["uid"] = id;
        body["email"] = email.toStdString();
        body["newpass"] = "Taken1234";
        // Wrong current passwords in changepass answer with the key of that form, yet they go into
        // the same count as failed sign-ins.
        for (int i = 0; i < 10; ++i) {
            body["pass"] = QStringLiteral("Guess%1").arg(i).toStdString();
            QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("changepass"), body, token)),
                     QStringLiteral("ProfileView_mevcutsifreerr"));
        }
        // The right password is refused as well once ten attempts have failed, both here and at
        // dlogin. An open session is therefore no way round the sign-in limit.
        body["pass"] = "Owner1234";
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("changepass"), body, token)),
                 QStringLiteral("svcerr_toomany"));
        QCOMPARE(ServiceCalls::error(m_calls.login(email, QStringLiteral("Owner1234"))),
                 QStringLiteral("svcerr_toomany"));
    }

    // The rows build on one another and their order matters: they share one account and its codes,
    // the row that joins uses up its code, and the last row needs that to have happened. All
    // refusals give the same key, so the answer does not tell which part was wrong.
    void join_data() {
        QTest::addColumn<QString>("admin");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("error");

        QTest::newRow("wrong manager e-mail") << "nobody@example.com"
                                              << "JOINCODE01?U"
                                              << "syncerr_restricted_user";
        QTest::newRow("another farm's manager") << kOther << "JOINCODE01?U"
                                                << "syncerr_restricted_user";
        QTest::newRow("wrong code") << kOwner << "JOINCODE09?U"
                                    << "syncerr_restricted_user";
        QTest::newRow("expired code") << kOwner << "EXPIRED001?U"
                                      << "syncerr_restricted_user";
        QTest::newRow("code not saved yet") << kOwner << "UNSAVED001?U"
                                            << "syncerr_restricted_user";
        QTest::newRow("empty code") << kOwner << ""
                                    << "syncerr_restricted_user";
        QTest::newRow("the caller's own farm") << "joiner@example.com"
                                               << "OWNCODE001?U"
                                               << "syncerr_restricted_user";
        // Trimmed, in any case, the ending optional: the code works and is used up.
        QTest::newRow("joins") << "  OWNER@example.com "
                               << " joincode01 "
                               << "";
        QTest::newRow("used code") << kOwner << "JOINCODE01?U"
                                   << "syncerr_restricted_user";
    }
    void join() {
        QFETCH(QString, admin);
        QFETCH(QString, code);
        QFETCH(QString, error);

        static qint64 joiner = 0;
        const QString email = QStringLiteral("joiner@example.com");
        // The setup runs with the first row only. Qt Test calls join once per row, and the account
        // and codes must last across the rows.
        if (joiner == 0) {
            joiner = freshAccount(email, "Joiner123");
            QVERIFY(joiner > 0);
            // This code carries mw without mr, so the membership it creates must differ from the
            // code's own row: mw is 1 here and 0 there. Each of the other codes breaks a single
            // condition: expired 10 seconds ago, not saved, or issued for the joiner's own farm.
            addEntryCode(1, QStringLiteral("JOINCODE01?U"), QStringLiteral("hr,hw,mw,fr"));
            addEntryCode(1, QStringLiteral("EXPIRED001?U"), QStringLiteral("hr"), -10);
            addEntryCode(1, QStringLiteral("UNSAVED001?U"), QStringLiteral("hr"), 3600, false);
            addEntryCode(joiner, QStringLiteral("OWNCODE001?U"), QStringLiteral("hr"));
        }
        // Seven rows are refused before the one that joins, while joinRefusals shows a lock after
        // five wrong codes. Without clearing the attempts for each row, later rows could answer
        // svcerr_toomany.
        const ServiceDb db(m_service.dataDir());
        // Failed joins are limited; this test is about the keys.
        QVERIFY(db.exec(QStringLiteral("DELETE FROM attempts WHERE kind = 'join'")));

        const QByteArray token = tokenOf(email, "Joiner123");
        const Json envelope =
            m_calls.call(QStringLiteral("syncjointo"), joinBody(joiner, email, admin, code), token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        const QList<QVariantList> membership = db.rows(
            QStringLiteral("SELECT farm_id, hr, hw, hmw, ras, mr, mw, fr, fw, \"set\" FROM memberships "
                           "WHERE account_id = ?"),
            {joiner});
        if (!error.isEmpty()) {
            QCOMPARE(envelope["data"], Json(nullptr));
            // In the last row the membership from the successful join is still there, so the
            // refusal must leave one row. In the earlier rows a refusal must leave none.
            QCOMPARE(membership.size(), QTest::currentDataTag() == QByteArray("used code") ? 1 : 0);
            return;
        }
        QCOMPARE(envelope["data"], Json(true));
        // The code's rights, normalised: milk write without milk read is dropped.
        QCOMPARE(membership.value(0), (QVariantList{1, 1, 1, 0, 0, 0, 0, 1, 0, 0}));
        // Reloads the account with the token from before the join, which shows that the service
        // derives farm, role and rights from the membership and not from the state at sign-in.
        Json getUser = Json::object();
        getUser["email"] = email.toStdString();
        getUser["pass"] = "";
        getUser["device"] = "test-device";
        const Json user = m_calls.call(QStringLiteral("dgetuser"), getUser, token)["data"];
        remember(QByteArray::fromStdString(user["token"].get<std::string>()));
        QCOMPARE(user["shareId"], Json(1));
        QCOMPARE(user["admin"], Json(false));
        QCOMPARE(user["isletme"], Json("TR0600012345"));
        QCOMPARE(user["yetki"],
                 parsed(R"({"hr":1,"hw":1,"hmw":0,"ras":0,"mr":0,"mw":0,"fr":1,"fw":0,"set":0})"));
        // Its session stays valid and now works on farm 1.
        const QByteArray body = R"({"sid":1,"email":"joiner@example.com"})";
        QCOMPARE(ServiceCalls::error(m_calls.callRaw(QStringLiteral("sidsettings"), body, token)), QString());
    }

    void joinRefusals() {
        const QString email = QStringLiteral("prober@example.com");
        const qint64 id = freshAccount(email, "Prober123");
        QVERIFY(id > 0);
        const QByteArray token = tokenOf(email, "Prober123");
        addEntryCode(1, QStringLiteral("PROBECODE1?U"), QStringLiteral("hr"));

        // The first request names a foreign uid and the second a foreign user. Both fail on the
        // identity and leave the code unused, so the last call of this test can still join with
        // it.
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("syncjointo"),
                                                  joinBody(1, email, kOwner, "PROBECODE1"), token)),
                 QStringLiteral("svcerr_session"));
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("syncjointo"),
                                                  joinBody(id, kOwner, kOwner, "PROBECODE1"), token)),
                 QStringLiteral("svcerr_session"));

        // Farm numbers that differ (ignoring case and blanks) keep the farms apart.
        const ServiceDb db(m_service.dataDir());
        // Without blanks this number differs from that of farm 1, so even a valid code does not
        // bring the two farms together.
        QVERIFY(db.exec(QStringLiteral("UPDATE accounts SET isletme = 'TR 0600 099999' WHERE id = ?"), {id}));
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("syncjointo"),
                                                  joinBody(id, email, kOwner, "PROBECODE1"), token)),
                 QStringLiteral("syncerr_dairy_notsame"));
        // Without blanks and in upper case this is TR0600012345, the number of farm 1, so the farm
        // number no longer stands in the way.
        QVERIFY(db.exec(QStringLiteral("UPDATE accounts SET isletme = 'tr 0600 012345' WHERE id = ?"), {id}));

        // Five wrong codes within 15 minutes lock joining, even with the right code.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(ServiceCalls::error(
                         m_calls.call(QStringLiteral("syncjointo"),
                                      joinBody(id, email, kOwner, "WRONGCODE" + QString::number(i)), token)),
                     QStringLiteral("syncerr_restricted_user"));
        // All five wrong codes were still answered as wrong, so none of the three earlier refusals
        // was counted; otherwise the lock would have come sooner. The next call is refused
        // although its code is good.
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("syncjointo"),
                                                  joinBody(id, email, kOwner, "PROBECODE1"), token)),
                 QStringLiteral("svcerr_toomany"));
        // For joins the subject of an attempt is the account id as text, unlike the e-mail used
        // for sign-ins. 16 minutes is past the window of 15.
        QVERIFY(db.exec(QStringLiteral("UPDATE attempts SET at = ? WHERE kind = 'join' AND subject = ?"),
                        {ServiceCalls::moment(-16 * 60), QString::number(id)}));
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("syncjointo"),
                                                  joinBody(id, email, kOwner, "PROBECODE1"), token)),
                 QString());
    }

    void deleteAccount() {
        // An owner with a member and a photo folder; the member goes home when the owner leaves.
        const QString ownerEmail = QStringLiteral("leaving@example.com");
        const QString memberEmail = QStringLiteral("left.behind@example.com");
        const qint64 owner = freshAccount(ownerEmail, "Leaving123");
        const qint64 member = freshAccount(memberEmail, "Member123");
        QVERIFY(owner > 0 && member > 0);
        addEntryCode(owner, QStringLiteral("LEAVECODE1?U"), QStringLiteral("hr,set"));
        const QByteArray memberToken = tokenOf(memberEmail, "Member123");
        QCOMPARE(m_calls.call(QStringLiteral("syncjointo"),
                              joinBody(member, memberEmail, ownerEmail, "LEAVECODE1"), memberToken)["data"],
                 Json(true));
        // Photos lie in a folder named after the farm's id. The file put into it matters, because
        // the service has to remove a folder that is not empty.
        const QString photos = m_service.dataDir() + QStringLiteral("/cowimages/") + QString::number(owner);
        QVERIFY(QDir().mkpath(photos));
        QFile photo(photos + QStringLiteral("/0123456789abcdef0123456789abcdef.jpg"));
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write("jpeg");
        photo.close();

        const QByteArray token = tokenOf(ownerEmail, "Leaving123");
        // A second session of the owner, which is not the one that asks for the deletion, to show
        // that it ends too.
        const QByteArray otherSession = tokenOf(ownerEmail, "Leaving123");
        Json body = Json::object();
        body["sid"] = owner;
        body["uid"] = owner;
        body["email"] = ownerEmail.toStdString();
        body["pass"] = "Leaving12";
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("deluser"), body, token)),
                 QStringLiteral("error_password"));
        // A member cannot delete the farm it works on by naming it.
        body["pass"] = "Leaving123";
        // The body describes the owner in full and with the right password, but the token is the
        // member's. The identity check refuses it, so knowing the password is not enough.
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("deluser"), body, memberToken)),
                 QStringLiteral("svcerr_session"));
        QCOMPARE(m_calls.call(QStringLiteral("deluser"), body, token)["data"], Json(true));

        const ServiceDb db(m_service.dataDir());
        // One bound value serves all six queries because the farm has the id of its manager. The
        // query text doubles as the failure message and so names the table that still holds rows.
        for (const char* check :
             {"SELECT count(*) FROM accounts WHERE id = ?", "SELECT count(*) FROM farms WHERE id = ?",
              "SELECT count(*) FROM settings WHERE farm_id = ?",
              "SELECT count(*) FROM memberships WHERE farm_id = ?",
              "SELECT count(*) FROM entry_codes WHERE farm_id = ?",
              "SELECT count(*) FROM auth_tokens WHERE account_id = ?"})
            QVERIFY2(db.scalar(QString::fromLatin1(check), {owner}).toInt() == 0, check);
        QCOMPARE(ServiceCalls::error(m_calls.callRaw(QStringLiteral("dlogout"), "{}", otherSession)),
                 QStringLiteral("svcerr_session"));
        QVERIFY(!QFileInfo::exists(photos));
        QCOMPARE(ServiceCalls::error(m_calls.login(ownerEmail, QStringLiteral("Leaving123"))),
                 QStringLiteral("error_nouser"));

        // The member works on its own farm again, as its manager, with its session intact.
        Json getUser = Json::object();
        getUser["email"] = memberEmail.toStdString();
        getUser["pass"] = "";
        getUser["device"] = "test-device";
        // This token was issued before the member joined. It has lasted through the join and
        // through the deletion of the farm, which removes the membership but not the member's
        // account.
        const Json user = m_calls.call(QStringLiteral("dgetuser"), getUser, memberToken)["data"];
        remember(QByteArray::fromStdString(user["token"].get<std::string>()));
        QCOMPARE(user["shareId"], Json(0));
        QCOMPARE(user["admin"], Json(true));
        QCOMPARE(user["yetki"]["set"], Json(1));
    }

    void providerSignIn() {
        const QString email = QStringLiteral("google.demo@example.com");
        const QString userId = providerUserId(email);
        QCOMPARE(userId.size(), 21);

        // A good provider token does not make up for the wrong text in the password field. signIn
        // covers the reverse case, the right text without a token.
        QCOMPARE(
            ServiceCalls::error(providerLogin(email, QStringLiteral("not-the-text"), providerToken(userId))),
            QStringLiteral("error_password"));
        QCOMPARE(ServiceCalls::error(providerLogin(email, kProviderText, providerToken(userId, 7200))),
                 QStringLiteral("error_password")); // expired
        QCOMPARE(ServiceCalls::error(providerLogin(QStringLiteral("someone@example.com"), kProviderText,
                                                   providerToken(userId))),
                 QStringLiteral("error_password")); // the token names another e-mail
        QCOMPARE(ServiceCalls::error(
                     providerLogin(QStringLiteral("unverified@example.com"), kProviderText,
                                   providerToken(providerUserId(QStringLiteral("unverified@example.com"))))),
                 QStringLiteral("error_password"));

        // The first sign-in creates the account with its own empty farm; the next finds it.
        const Json first = providerLogin(email, kProviderText, providerToken(userId));
        QCOMPARE(ServiceCalls::error(first), QString());
        const Json& user = first["data"];
        remember(QByteArray::fromStdString(user["token"].get<std::string>()));
        QCOMPARE(user["login"], Json(1));
        QCOMPARE(user["isim"], Json("Google Demo"));
        QCOMPARE(user["isletme"], Json(""));
        QCOMPARE(user["admin"], Json(true));
        // The second sign-in uses the e-mail in upper case and must find the same account and not
        // create another.
        const Json second = providerLogin(email.toUpper(), kProviderText, providerToken(userId));
        QCOMPARE(second["data"]["id"], user["id"]);
        remember(QByteArray::fromStdString(second["data"]["token"].get<std::string>()));
        const ServiceDb db(m_service.dataDir());
        // The expression pass_hash IS NULL gives 1 when no password hash is stored. The account is
        // tied to the provider's user by provider_sub.
        QCOMPARE(db.rows(QStringLiteral(
                             "SELECT login, pass_hash IS NULL, provider_sub FROM accounts WHERE email = ?"),
                         {email})
                     .value(0),
                 (QVariantList{1, 1, userId}));

        // A provider account has no password of its own.
        QCOMPARE(ServiceCalls::error(m_calls.login(email, QStringLiteral("Anything1"))),
                 QStringLiteral("loginerr_googleuser"));
        const qint64 id = user["id"].get<qint64>();
        const QByteArray token =
            remember(QByteArray::fromStdString(second["data"]["token"].get<std::string>()));
        // Even the text that is accepted at provider sign-in does not count as a current password
        // here. changepass answers with the key for provider accounts, so such an account cannot
        // be given a password this way.
        Json change = Json::object();
        change["sid"] = id;
        change["uid"] = id;
        change["email"] = email.toStdString();
        change["pass"] = kProviderText;
        change["newpass"] = "Mine12345";
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("changepass"), change, token)),
                 QStringLiteral("loginerr_googleuser"));

        // A provider e-mail that belongs to an own-password account.
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO idp_users (id, email, verified, name, created_at) VALUES "
            "('100000000000000000099', 'other@example.com', 1, 'Murat', '2025-03-10 00:00:00')")));
        // The text, the token and the e-mail all agree, but an own-password account already has
        // this e-mail. The sign-in is refused, and the two are not linked.
        QCOMPARE(ServiceCalls::error(providerLogin(kOther, kProviderText,
                                                   providerToken(QStringLiteral("100000000000000000099")))),
                 QStringLiteral("error_userexist"));

        // Deleting a provider account needs a provider token issued within the last 10 minutes.
        Json remove = Json::object();
        remove["sid"] = id;
        remove["uid"] = id;
        remove["email"] = email.toStdString();
        remove["pass"] = kProviderText;
        // 11 minutes are past the limit of 10, yet with the default validity of 3600 seconds the
        // token still has 3600 - 660 = 2940 seconds to run. The refusal therefore comes from its
        // age and not from its expiry.
        remove["gtoken"] = providerToken(userId, 11 * 60).toStdString();
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("deluser"), remove, token)),
                 QStringLiteral("error_password"));
        remove["gtoken"] = providerToken(userId, 60).toStdString();
        QCOMPARE(m_calls.call(QStringLiteral("deluser"), remove, token)["data"], Json(true));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM accounts WHERE email = ?"), {email}).toInt(),
                 0);
    }

    void userInfoEndpoint() {
        // Deleting the account in providerSignIn left the provider's own user in place, so the id
        // can still be looked up here.
        const QString userId = providerUserId(QStringLiteral("google.demo@example.com"));
        const QByteArray token = providerToken(userId);
        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy::NoProxy);
        const auto get = [&](const QString& query, const QByteArray& header) {
            QUrl url = m_service.baseUrl();
            url.setPath(QStringLiteral("/oauth2/v1/userinfo"));
            url.setQuery(query);
            QNetworkRequest request(url);
            if (!header.isEmpty())
                request.setRawHeader("Authorization", header);
            QNetworkReply* reply = network.get(request);
            QSignalSpy finished(reply, &QNetworkReply::finished);
            // The result of wait is not checked. After a timeout the reply has no status
            // attribute, toInt gives 0, and the comparison with 200 or 401 in the caller fails.
            finished.wait(10000);
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QByteArray challenge = reply->rawHeader("WWW-Authenticate");
            // Everything that is needed is copied out before the reply is deleted, and the tuple
            // holds values only.
            const QByteArray body = reply->readAll();
            delete reply;
            return std::tuple{status, body, challenge};
        };
        const auto [status, body, challenge] = get(QStringLiteral("alt=json"), "Bearer " + token);
        QCOMPARE(status, 200);
        const Json info = parsed(body);
        QCOMPARE(keysOf(info), (QStringList{"id", "email", "verified_email", "name", "given_name",
                                            "family_name", "picture"}));
        QCOMPARE(info["id"], Json(userId.toStdString()));
        QCOMPARE(info["verified_email"], Json(true));

        // The token only counts in the header.
        for (const auto& [query, header] :
             {std::pair{QString(QStringLiteral("access_token=") + QString::fromLatin1(token)), QByteArray()},
              std::pair{QString(), QByteArray("Bearer unknown-token")}}) {
            // The first pair sends the token that has just worked, but in the query, so its place
            // alone causes the refusal. The second has the right place and an unknown token. Both
            // must give the same status, body and challenge.
            const auto [refusedStatus, refusedBody, refusedChallenge] = get(query, header);
            QCOMPARE(refusedStatus, 401);
            QCOMPARE(parsed(refusedBody), parsed(R"({"error":"invalid_token"})"));
            QCOMPARE(refusedChallenge, QByteArray(R"(Bearer error="invalid_token")"));
        }
    }

    // Last: stops the service to read everything it wrote.
    void noSecretInTheClearAnywhere() {
        // Once the service has stopped, its console output is complete and the database files no
        // longer change while they are read. Any slot placed after this one would find no service.
        m_service.stop();
        const QByteArray console = m_service.output();
        QVERIFY(console.contains("dlogin")); // the log was captured at all
        QByteArray database;
        // The pattern also takes in the files that SQLite keeps beside the database, such as the
        // write-ahead log, where recent rows may stand before they reach the main file.
        for (const QString& name :
             QDir(m_service.dataDir()).entryList({QStringLiteral("velbrook.sqlite*")})) {
            QFile file(m_service.dataDir() + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            database += file.readAll();
        }
        // A plain search for bytes finds a secret only in its literal form, so the stored hashes
        // do not trigger it. The search covers what was passed to remember, so a new test has to
        // pass its passwords and tokens there as well.
        for (const QByteArray& secret : std::as_const(m_secrets)) {
            QVERIFY2(!console.contains(secret), secret.constData());
            QVERIFY2(!database.contains(secret), secret.constData());
        }
    }
};

// Runs the slots under a QCoreApplication, which gives the network requests and QSignalSpy::wait
// an event loop without needing a display.
QTEST_GUILESS_MAIN(TestServiceAccounts)
#include "tst_service_accounts.moc"
