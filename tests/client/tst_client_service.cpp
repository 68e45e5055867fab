// The client against the real stand-in on a free loopback port: sign-in, the session token, refusals
// with their keys, the account endpoints, the feed catalogue and picture addresses. Nothing secret may
// reach the client's console meanwhile.
#include "account_endpoints.h"
#include "console_capture.h"
#include "json_read.h"
#include "json_write.h"
#include "rest_api.h"
#include "service_process.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSet>
#include <QTest>
#include <memory>

using namespace std::chrono_literals;

namespace {

// A row type of the test's own, handed to feedList as its template argument. It reads just the
// fields that feedCatalogue looks at.
struct FeedRow {
    qint64 id = 0;
    QString name;
    QString grup;
    double km = 0;

    // The reader fills row through references, so result() has to come last in order to hand back
    // the finished row. Only id is required. A missing name, grup or km leaves the initial value,
    // so it shows up as a failed comparison in feedCatalogue and not as an unreadable row.
    static std::optional<FeedRow> fromJson(simdjson::dom::element json) {
        FeedRow row;
        JsonReader r(json);
        r.required("id", row.id)
            .defaulted("name", row.name)
            .defaulted("grup", row.grup)
            .defaulted("km", row.km);
        return r.result(row);
    }
};

const QString kOwner = QStringLiteral("owner@example.com");
const QString kStaff = QStringLiteral("staff@example.com");
const QString kOther = QStringLiteral("other@example.com");
const QString kNewcomer = QStringLiteral("newcomer@example.com");
// These are the passwords at the start of the run. The "changed" row of passwordChange replaces
// the newcomer's on the service while this table stays as it is, so a later sign-in of that
// account has to use kNewPassword.
const QHash<QString, QString> kPasswords{{kOwner, QStringLiteral("Demo1234")},
                                         {kStaff, QStringLiteral("Staff1234")},
                                         {kOther, QStringLiteral("Other1234")},
                                         {kNewcomer, QStringLiteral("Newcomer1")}};
const QString kNewPassword = QStringLiteral("Newcomer2x");
const QString kWrongPassword = QStringLiteral("Wrong1234");

} // namespace

// Qt Test runs the slots in the order of their declaration, and they share one service whose data
// carries over from slot to slot. Moving a slot can therefore change what another one finds:
// passwordChange makes the newcomer's first password useless, and consoleHoldsNoSecrets has to
// stay last because it searches what the earlier ones logged.
class TstClientService : public QObject {
    Q_OBJECT

private:
    ServiceProcess m_service;
    // Filled by initTestCase and not refreshed. Tokens from later sign-ins go to m_tokens alone,
    // so client() keeps presenting the first one.
    QHash<QString, AccountSession> m_sessions; // the first sign-in of each demo account
    QStringList m_tokens;                      // every token seen, for the console check

    // Each call builds a separate client, so a token set for one account cannot carry over to the
    // next request. An empty address gives a client without a token. Callers may use the result as
    // a temporary: it lives to the end of the full expression, and by then waitFor has returned.
    // An address missing from m_sessions would give the token of a default session, not an error.
    std::unique_ptr<RestApi> client(const QString& tokenOf = {}) {
        auto api = std::make_unique<RestApi>(m_service.baseUrl(), 10s);
        if (!tokenOf.isEmpty())
            api->setSessionToken(m_sessions.value(tokenOf).token);
        return api;
    }

    // Signs in on a client of its own and blocks until the answer is there. A refusal gives
    // nullopt, and its text is added to errors if the caller passed a list. Tests should sign in
    // through here, because this is where new tokens are noted for the console check.
    std::optional<AccountSession> signIn(const QString& email, const QString& pass,
                                         QStringList* errors = nullptr) {
        RestApi api(m_service.baseUrl(), 10s);
        const LoginRequest request{email, pass,        QStringLiteral("test-device"), QStringLiteral("tr"),
                                   180,   std::nullopt};
        // waitFor runs the event loop until the call has ended, so the local client, the request
        // and the caller's list all outlive the coroutine that uses them.
        std::optional<AccountSession> session =
            QCoro::waitFor(api.call(Endpoints::dlogin, request, [errors](const CallFailure& e) {
                // initTestCase and signOut pass no list, so the pointer may be null here.
                if (errors)
                    errors->append(e.describe());
            }));
        if (session)
            m_tokens.append(session->token);
        return session;
    }

private slots:
    void initTestCase();
    void signInByPassword();
    void signInRefused_data();
    void signInRefused();
    void refusedCalls_data();
    void refusedCalls();
    void farmSettings();
    void accountDetails();
    void passwordChange_data();
    void passwordChange();
    void feedCatalogue_data();
    void feedCatalogue();
    void pictures();
    void signOut();
    void consoleHoldsNoSecrets();
};

void TstClientService::initTestCase() {
    // Installed before the service starts and before the first sign-in, so that the lines of those
    // steps are searched at the end too.
    ConsoleCapture::install();
    QVERIFY(m_service.start());
    for (const QString& email : {kOwner, kStaff, kOther, kNewcomer}) {
        std::optional<AccountSession> session = signIn(email, kPasswords.value(email));
        // A failed check returns from the function, which makes the dereference below valid. If
        // this slot fails, Qt Test runs none of the tests, so they may take four filled sessions
        // for granted.
        QVERIFY2(session, qPrintable(email));
        m_sessions.insert(email, *session);
    }
}

void TstClientService::signInByPassword() {
    // value() returns a copy; binding it to a const reference keeps that temporary alive to the
    // end of the function.
    const AccountSession& owner = m_sessions.value(kOwner);
    QCOMPARE(owner.user.id, 1);
    QCOMPARE(owner.user.email, kOwner);
    // farmSettings and accountDetails write this farm and the user id as literal 1, 1 in their
    // requests, so demo data with other ids breaks them as well.
    QCOMPARE(owner.user.farmId(), 1);
    QVERIFY(owner.user.admin);
    QCOMPARE(owner.user.logo, std::optional<QString>(QStringLiteral("demo-farm.png")));
    QCOMPARE(owner.token.size(), 43);
    // The account record neither holds nor writes the token.
    QVERIFY(!jsonDump(owner.user.toJson()).contains(owner.token.toUtf8()));

    const AccountSession& staff = m_sessions.value(kStaff);
    QCOMPARE(staff.user.farmId(), 1);
    QVERIFY(!staff.user.admin);
    QCOMPARE(staff.user.yetki.hw, 1);
    QCOMPARE(staff.user.yetki.set, 0);
    // Two members of the same farm still hold different tokens: a token belongs to a sign-in, not
    // to a farm.
    QVERIFY(staff.token != owner.token);

    // The token opens the farm's calls.
    const std::optional<UserSettings> settings =
        QCoro::waitFor(client(kStaff)->call(Endpoints::sidsettings, BasicRequest{1, kStaff}));
    QVERIFY(settings);
}

void TstClientService::signInRefused_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("pass");
    QTest::addColumn<QString>("key");
    // Both rows send the same wrong password, so the address alone decides which key comes back.
    QTest::newRow("wrong password") << kOwner << kWrongPassword << QStringLiteral("error_password");
    QTest::newRow("unknown e-mail") << QStringLiteral("nobody@example.com") << kWrongPassword
                                    << QStringLiteral("error_nouser");
}

// The whole list is compared, so a refusal that is reported twice fails just like one that is not
// reported.
void TstClientService::signInRefused() {
    QFETCH(QString, email);
    QFETCH(QString, pass);
    QFETCH(QString, key);
    QStringList errors;
    QVERIFY(!signIn(email, pass, &errors));
    QCOMPARE(errors, QStringList{key});
}

// Every row is refused by the service; the key arrives through onError and the call gives nothing.
void TstClientService::refusedCalls_data() {
    QTest::addColumn<QString>("tokenOf"); // "": no token
    QTest::addColumn<QString>("call");
    // The syncjointo row puts 0 here as a filler, since its request has no such field and
    // refusedCalls does not pass it on.
    QTest::addColumn<qint64>("sid");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("key");

    QTest::newRow("no token") << QString() << "sidsettings" << qint64(1) << kOwner << "svcerr_session";
    // The request names kOwner but carries the token of kOther. The mismatch gets the same key as
    // a missing token.
    QTest::newRow("another account's token")
        << kOther << "sidsettings" << qint64(1) << kOwner << "svcerr_session";
    // Token and e-mail belong together here, so the session is accepted and the farm is what gets
    // refused: sid is 1, while kOther uses farm 3 in the other tests.
    QTest::newRow("a farm not the caller's")
        << kOther << "sidsettings" << qint64(1) << kOther << "svcerr_farm";
    // Farm 1 is this member's own, so the refusal is about the right and not about the farm.
    QTest::newRow("member without the settings right")
        << kStaff << "updatesettings" << qint64(1) << kStaff << "svcerr_right";
    QTest::newRow("settings without token")
        << QString() << "updatesettings" << qint64(1) << kOwner << "svcerr_session";
    // The farm and the token are the account's own, which leaves the password as the only fault.
    // The account has to survive this row, because farmSettings and signOut use it later.
    QTest::newRow("deletion with a wrong password")
        << kOther << "deluser" << qint64(3) << kOther << "error_password";
    QTest::newRow("join with a wrong code")
        << kNewcomer << "syncjointo" << qint64(0) << kNewcomer << "syncerr_restricted_user";
}

// tokenOf chooses the token and email chooses the identity written in the request, so one row can
// mix two accounts. The endpoints have different request and answer types, hence the branch by
// name; has_value() brings the different answers down to one bool.
void TstClientService::refusedCalls() {
    QFETCH(QString, tokenOf);
    QFETCH(QString, call);
    QFETCH(qint64, sid);
    QFETCH(QString, email);
    QFETCH(QString, key);

    const std::unique_ptr<RestApi> api = client(tokenOf);
    // Taken from the account named in the request, not from the owner of the token. In the row
    // "another account's token" it is therefore 1, the id of kOwner.
    const qint64 uid = m_sessions.value(email).user.id;
    QStringList errors;
    const RestApi::ErrorHandler onError = [&errors](const CallFailure& e) { errors << e.describe(); };
    // Starts as true, so the final check passes only if a call really came back empty.
    bool answered = true;
    if (call == u"sidsettings") {
        answered =
            QCoro::waitFor(api->call(Endpoints::sidsettings, BasicRequest{sid, email}, onError)).has_value();
    } else if (call == u"updatesettings") {
        UserSettings settings;
        settings.units = QStringLiteral("birim_metric");
        settings.currency = QStringLiteral("EUR");
        answered = QCoro::waitFor(api->call(Endpoints::updatesettings,
                                            UpdateSettingsRequest{sid, uid, email, settings}, onError))
                       .has_value();
    } else if (call == u"deluser") {
        answered = QCoro::waitFor(api->call(Endpoints::deluser,
                                            DeleteHesapRequest{sid, uid, email, kWrongPassword, std::nullopt},
                                            onError))
                       .has_value();
    } else if (call == u"syncjointo") {
        answered = QCoro::waitFor(api->call(Endpoints::syncjointo,
                                            JoinToDairyRequest{uid, email, kOwner, QStringLiteral("ZZZZZZ")},
                                            onError))
                       .has_value();
    } else {
        // Catches a misspelt name in the table, which would otherwise send nothing.
        QFAIL("unknown call");
    }
    QVERIFY(!answered);
    QCOMPARE(errors, QStringList{key});
}

// The owner saves the settings; every member of the farm reads them back.
void TstClientService::farmSettings() {
    // The complete struct is compared after reading it back, so the fields left at their defaults
    // here have to survive the trip as well.
    UserSettings settings;
    settings.units = QStringLiteral("birim_imperial");
    settings.currency = QStringLiteral("EUR");
    settings.weanday = 90;
    settings.pregnotif = false;
    settings.pregday = 40;
    settings.dryday = 50;
    QStringList errors;
    const RestApi::ErrorHandler onError = [&errors](const CallFailure& e) { errors << e.describe(); };
    // The two leading numbers are sid and uid, in that order. Both are 1 for the owner, so a swap
    // would not show in this test.
    QCOMPARE(QCoro::waitFor(client(kOwner)->call(Endpoints::updatesettings,
                                                 UpdateSettingsRequest{1, 1, kOwner, settings}, onError)),
             std::optional<bool>(true));
    // An answer alone is not enough: a call that both answered and reported an error would fail
    // here.
    QCOMPARE(errors, QStringList());
    QCOMPARE(QCoro::waitFor(client(kOwner)->call(Endpoints::sidsettings, BasicRequest{1, kOwner})),
             std::optional<UserSettings>(settings));
    QCOMPARE(QCoro::waitFor(client(kStaff)->call(Endpoints::sidsettings, BasicRequest{1, kStaff})),
             std::optional<UserSettings>(settings));
    // Another farm keeps its own.
    const std::optional<UserSettings> other =
        QCoro::waitFor(client(kOther)->call(Endpoints::sidsettings, BasicRequest{3, kOther}));
    QVERIFY(other);
    // The owner has just saved EUR for farm 1. Reading TRY for farm 3 shows that the change stayed
    // within its farm.
    QCOMPARE(other->currency, QStringLiteral("TRY"));
}

void TstClientService::accountDetails() {
    const std::unique_ptr<RestApi> api = client(kOwner);
    // The holding number comes before the name in this request. Both are strings, so a swap would
    // compile; the comparisons of isim and isletme after the reload would reveal it.
    QCOMPARE(QCoro::waitFor(api->call(Endpoints::updateinfo,
                                      EditUserInfoRequest{1, 1, kOwner, QStringLiteral("TR0600012345"),
                                                          QStringLiteral("Deniz K.")})),
             std::optional<bool>(true));
    // A reload by token alone, without the password; it answers the account as it stands and a new token.
    const std::optional<AccountSession> reloaded = QCoro::waitFor(api->call(
        Endpoints::dgetuser, GetUserRequest{kOwner, QString(), QStringLiteral("test-device"), std::nullopt}));
    QVERIFY(reloaded);
    // This token did not come through signIn, so it has to be noted by hand or the console check
    // would miss it.
    m_tokens.append(reloaded->token);
    QCOMPARE(reloaded->user.isim, QStringLiteral("Deniz K."));
    QCOMPARE(reloaded->user.isletme, QStringLiteral("TR0600012345"));
    QCOMPARE(reloaded->token.size(), 43);
    QVERIFY(reloaded->token != m_sessions.value(kOwner).token);

    // An empty text inside the optional is an answer, whereas an empty optional would mean that
    // the call had failed.
    QCOMPARE(QCoro::waitFor(
                 api->call(Endpoints::newversion, NewVersionRequest{1, kOwner, QStringLiteral("0.1.0")})),
             std::optional<QString>(QString()));
}

// The refused rows have to come before "changed". Once that row has run, the password in
// kPasswords is no longer the current one, and the rows for short, spaced and digitless passwords
// would fail for the wrong reason.
void TstClientService::passwordChange_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("key");
    // The new password has nine characters, digits and no space, so only the current one can be at
    // fault.
    QTest::newRow("wrong current password") << kWrongPassword << "Abcdefg12"
                                            << "ProfileView_mevcutsifreerr";
    // This row and the next two give the right current password and break one rule each: "abc12"
    // has a digit and no space but only five characters, "abc 12345" is long enough and has digits
    // but contains a space, and "abcdefghi" lacks only a digit.
    QTest::newRow("too short") << kPasswords.value(kNewcomer) << "abc12"
                               << "pasword_error_7char";
    QTest::newRow("white space") << kPasswords.value(kNewcomer) << "abc 12345"
                                 << "pasword_error_boslukvar";
    QTest::newRow("no digit") << kPasswords.value(kNewcomer) << "abcdefghi"
                              << "pasword_error_rakamyok";
    // The empty key marks the row that is meant to succeed; passwordChange branches on it.
    QTest::newRow("changed") << kPasswords.value(kNewcomer) << kNewPassword << "";
}

void TstClientService::passwordChange() {
    QFETCH(QString, current);
    QFETCH(QString, next);
    QFETCH(QString, key);

    QStringList errors;
    const std::optional<bool> changed = QCoro::waitFor(
        client(kNewcomer)->call(Endpoints::changepass, ChangePassRequest{4, 4, kNewcomer, current, next},
                                [&errors](const CallFailure& e) { errors << e.describe(); }));
    if (!key.isEmpty()) {
        // Compared with an empty optional, because an answered false would be a different result
        // from a refused call.
        QCOMPARE(changed, std::optional<bool>());
        QCOMPARE(errors, QStringList{key});
        return;
    }
    QCOMPARE(changed, std::optional<bool>(true));
    // The same list is passed on from the change. The next line expects exactly one entry, so an
    // error reported by the change itself would be noticed there too.
    QVERIFY(!signIn(kNewcomer, current, &errors));
    QCOMPARE(errors, QStringList{QStringLiteral("error_password")});
    QVERIFY(signIn(kNewcomer, next));
    // The session that made the change stays valid.
    QVERIFY(QCoro::waitFor(client(kNewcomer)->call(Endpoints::sidsettings, BasicRequest{4, kNewcomer})));
}

void TstClientService::feedCatalogue_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("firstName"); // of feed 1; empty: no catalogue
    QTest::newRow("Turkish") << "tr"
                             << "Yonca kuru otu";
    QTest::newRow("English") << "en"
                             << "Alfalfa hay";
    QTest::newRow("unknown language") << "de"
                                      << "";
}

void TstClientService::feedCatalogue() {
    QFETCH(QString, language);
    QFETCH(QString, firstName);

    // The catalogue is public: no token needed.
    const std::optional<QList<FeedRow>> feeds = QCoro::waitFor(client()->feedList<FeedRow>(language));
    if (firstName.isEmpty()) {
        // A language without a catalogue gives no value at all, neither an empty list nor the rows
        // of another language.
        QVERIFY(!feeds);
        return;
    }
    QVERIFY(feeds);
    // A lower bound, so the catalogue can grow without touching the test.
    QVERIFY(feeds->size() >= 20);
    QSet<qint64> ids;
    for (const FeedRow& row : *feeds)
        ids.insert(row.id);
    // The set drops repeated ids: 20 rows with one id used twice would leave 19 entries and fail.
    QCOMPARE(ids.size(), feeds->size());
    const auto alfalfa =
        std::find_if(feeds->cbegin(), feeds->cend(), [](const FeedRow& row) { return row.id == 1; });
    QVERIFY(alfalfa != feeds->cend());
    QCOMPARE(alfalfa->name, firstName);
    // Both languages expect the same grup, so this field is not translated along with the name.
    QCOMPARE(alfalfa->grup, QStringLiteral("kaba"));
    QCOMPARE(alfalfa->km, 89.0);
}

// The logo address of the account is served; a name that would leave the folder never becomes an address,
// and the service does not serve one sent raw.
void TstClientService::pictures() {
    const std::unique_ptr<RestApi> api = client();
    const std::optional<QUrl> logo = api->logoUrl(m_sessions.value(kOwner).user.logo.value_or(QString()));
    QVERIFY(logo);
    QNetworkAccessManager network;
    // Keeps the request to the loopback address from going through a configured proxy.
    network.setProxy(QNetworkProxy::NoProxy);
    // Declared after network, so it is destroyed first. The manager is the reply's parent; in the
    // reverse order it would delete the reply and the unique_ptr would delete it once more.
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(*logo)));
    QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 10000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QVERIFY(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(u"image/png"));

    QCOMPARE(api->cowPhotoUrl(1, QStringLiteral("../x")), std::optional<QUrl>());
    QCOMPARE(api->logoUrl(QStringLiteral("../velbrook.sqlite")), std::optional<QUrl>());
    // %2F is an encoded slash, so the name is a single path segment until it is decoded into
    // "../velbrook.sqlite". It is sent directly because logoUrl gives no address for such a name.
    QCOMPARE(m_service.send("GET", QStringLiteral("/logos/..%2Fvelbrook.sqlite")).status, 404);
    // Two steps up, as a picture path has one level more than a logo path: the folder 1 under
    // cowimages.
    QCOMPARE(m_service.send("GET", QStringLiteral("/cowimages/1/..%2F..%2Fvelbrook.sqlite")).status, 404);
}

void TstClientService::signOut() {
    // A second sign-in, so that ending it leaves the token in m_sessions usable. client() offers
    // only that first token, which is why this test builds its own RestApi.
    const std::optional<AccountSession> session = signIn(kOther, kPasswords.value(kOther));
    QVERIFY(session);
    RestApi api(m_service.baseUrl(), 10s);
    api.setSessionToken(session->token);
    QCOMPARE(QCoro::waitFor(api.call(Endpoints::dlogout, {})), std::optional<bool>(true));
    QStringList errors;
    QVERIFY(!QCoro::waitFor(api.call(Endpoints::sidsettings, BasicRequest{3, kOther},
                                     [&errors](const CallFailure& e) { errors << e.describe(); })));
    QCOMPARE(errors, QStringList{QStringLiteral("svcerr_session")});
    // Only the presented token ended: the first sign-in still works.
    QVERIFY(QCoro::waitFor(client(kOther)->call(Endpoints::sidsettings, BasicRequest{3, kOther})));
}

void TstClientService::consoleHoldsNoSecrets() {
    QStringList secrets = m_tokens;
    secrets << kPasswords.values() << kNewPassword << kWrongPassword;
    // Every string contains the empty string, so an empty entry left in the list would make each
    // console line look like a leak.
    secrets.removeAll(QString());
    // initTestCase alone notes four tokens. With fewer, the search below could pass just because
    // it had little to look for.
    QVERIFY(m_tokens.size() >= 4);
    // The client did log its refusals; none of its lines carries a secret.
    QVERIFY(!ConsoleCapture::messages().filter(QStringLiteral("svcerr_session")).isEmpty());
    for (qsizetype i = 0; i < ConsoleCapture::messages().size(); ++i) {
        // On a match the message gives only the index of the line, since printing the line would
        // put the secret into the test log.
        for (const QString& secret : std::as_const(secrets))
            QVERIFY2(!ConsoleCapture::messages()[i].contains(secret),
                     qPrintable(QStringLiteral("a secret in console line %1").arg(i)));
    }
}

// Creates a QCoreApplication, so the event loop needed by the network calls runs without a
// display.
QTEST_GUILESS_MAIN(TstClientService)
#include "tst_client_service.moc"
