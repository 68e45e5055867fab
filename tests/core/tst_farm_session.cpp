// The farm session against the real stand-in: a sign-in's token goes into the credential storage and onto
// every call, survives a restart of the stores, and leaves both at sign-out. Farm calls carry the `sid`
// their catalogue line names.
#include "account_endpoints.h"
#include "app_storage.h"
#include "archive_endpoints.h"
#include "cow_detail_endpoints.h"
#include "cow_detail_requests.h"
#include "farm_session.h"
#include "scripted_server.h"
#include "service_process.h"
#include "sire_endpoints.h"
#include "storage_fixture.h"
#include "summary_endpoints.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kOwner = QStringLiteral("owner@example.com");

std::optional<QString> settingsError(FarmSession& session) {
    QString error;
    const auto settings =
        QCoro::waitFor(session.call(Endpoints::sidsettings, BasicRequest{1, kOwner},
                                    [&error](const CallFailure& e) { error = e.describe(); }));
    if (settings)
        return std::nullopt;
    return error;
}

// A member of farm 7 with account id 5.
VelbrookUser memberOfFarm7() {
    VelbrookUser member = VelbrookUser::empty();
    member.id = 5;
    member.shareId = 7;
    member.email = QStringLiteral("member@example.com");
    return member;
}

} // namespace

class TstFarmSession : public QObject {
    Q_OBJECT

private:
    ServiceProcess service_;

    VelbrookUser owner_ = VelbrookUser::empty();

    QString signIn(FarmSession& session) {
        const LoginRequest request{
            kOwner,      QStringLiteral("Demo1234"), QStringLiteral("test-device"), QStringLiteral("tr"), 180,
            std::nullopt};
        const std::optional<AccountSession> reply = QCoro::waitFor(session.call(Endpoints::dlogin, request));
        if (reply) {
            owner_ = reply->user;
            session.setAccount(reply->user);
        }
        return reply ? reply->token : QString();
    }

private slots:
    void initTestCase() {
        QVERIFY(QStandardPaths::isTestModeEnabled()); // the shared test set-up
        QVERIFY(service_.start());
    }

    void tokenKeptSentAndDropped() {
        StorageFixture fx;
        FarmSession session(service_.baseUrl());
        QVERIFY(!session.restore());
        QCOMPARE(settingsError(session), std::optional<QString>(QStringLiteral("svcerr_session")));

        const QString token = signIn(session);
        QVERIFY(!token.isEmpty());
        QCoro::waitFor(session.adopt(token));
        QVERIFY(session.hasToken());
        QCOMPARE(settingsError(session), std::nullopt);
        QCOMPARE(AppStorage::readString(FarmSession::tokenKey()), std::optional<QString>(token));
        for (AppStorage::Box box : {AppStorage::Box::App, AppStorage::Box::User})
            QVERIFY(!fx.fileBytes(box).contains(token.toUtf8()));

        // A later run reads it back from the credential storage.
        fx.reopen();
        FarmSession later(service_.baseUrl());
        QVERIFY(later.restore());
        later.setAccount(owner_);
        QCOMPARE(settingsError(later), std::nullopt);

        QCoro::waitFor(later.end());
        QVERIFY(!later.hasToken());
        QCOMPARE(AppStorage::readString(FarmSession::tokenKey()), std::nullopt);
        QCOMPARE(settingsError(later), std::optional<QString>(QStringLiteral("svcerr_session")));
        fx.reopen();
        QVERIFY(!FarmSession(service_.baseUrl()).restore());
    }

    // A token that cannot travel as a header value is neither sent nor kept, and ends the held one.
    void unsendableTokenEndsTheSession() {
        StorageFixture fx;
        FarmSession session(service_.baseUrl());
        QCoro::waitFor(session.adopt(signIn(session)));
        QVERIFY(session.hasToken());
        QCoro::waitFor(session.adopt(QStringLiteral("abc\r\nX-Other: 1")));
        QVERIFY(!session.hasToken());
        QCOMPARE(AppStorage::readString(FarmSession::tokenKey()), std::nullopt);
    }

    // Replies of farm-scoped calls made before a farm change are late: dropped, errors included. Calls that
    // name only the account still answer.
    void lateFarmRepliesAreDropped() {
        StorageFixture fx;
        FarmSession session(service_.baseUrl());
        QCoro::waitFor(session.adopt(signIn(session)));
        QSignalSpy changed(&session, &FarmSession::generationChanged);

        QStringList errors;
        const auto onError = [&errors](const CallFailure& e) { errors << e.describe(); };
        auto settings = session.call(Endpoints::sidsettings, BasicRequest{1, kOwner}, onError);
        auto refused = session.call(Endpoints::sidsettings,
                                    BasicRequest{1, QStringLiteral("other@example.com")}, onError);
        const LoginRequest login{
            kOwner,      QStringLiteral("Demo1234"), QStringLiteral("test-device"), QStringLiteral("tr"), 180,
            std::nullopt};
        auto account = session.call(Endpoints::dlogin, login, onError);
        session.beginFarm();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!QCoro::waitFor(std::move(settings)));
        QVERIFY(!QCoro::waitFor(std::move(refused)));
        QVERIFY(QCoro::waitFor(std::move(account)));
        QCOMPARE(errors, QStringList());

        // Calls made after the change answer as usual.
        QVERIFY(QCoro::waitFor(session.call(Endpoints::sidsettings, BasicRequest{1, kOwner}, onError)));
    }

    // The refusals the app follows: an ended session once per generation (an account call's too), a missing
    // right (the general key or a write right's) each time; a refusal of a call made before the farm
    // changed belongs to nobody and raises nothing.
    void refusalsAreRaisedForTheirGeneration() {
        StorageFixture fx;
        ScriptedServer scripted;
        FarmSession session(scripted.baseUrl());
        const VelbrookUser member = memberOfFarm7();
        session.setAccount(member);
        QSignalSpy ended(&session, &FarmSession::sessionEnded);
        QSignalSpy right(&session, &FarmSession::rightRefused);
        QSignalSpy farm(&session, &FarmSession::farmRefused);
        // Spelled out: with QStringBuilder an auto return would keep references to the temporaries.
        const auto refusal = [](const char* key) -> QByteArray {
            return QByteArray("{\"error\":\"") + key + "\",\"data\":null}";
        };
        const BasicRequest farmCall{7, member.email};
        const EmptyRequest accountCall;

        scripted.respond(200, refusal("svcerr_session"));
        scripted.respond(200, refusal("svcerr_session"));
        QCoro::waitFor(session.call(Endpoints::dellist, farmCall));
        QCoro::waitFor(session.call(Endpoints::dlogout, accountCall));
        QCOMPARE(ended.count(), 1);

        for (const char* key : {"svcerr_right", "finance_noedit_right", "svcerr_notfound", "svcerr_invalid"}) {
            scripted.respond(200, refusal(key));
            QCoro::waitFor(session.call(Endpoints::dellist, farmCall));
        }
        QCOMPARE(right.count(), 2);

        scripted.respondLater(300, 200, refusal("svcerr_session"));
        scripted.respondLater(300, 200, refusal("svcerr_right"));
        auto late = session.call(Endpoints::dlogout, accountCall);
        auto lateRight = session.call(Endpoints::dellist, farmCall);
        session.beginFarm();
        QCoro::waitFor(std::move(late));
        QCoro::waitFor(std::move(lateRight));
        QCOMPARE(ended.count(), 1);
        QCOMPARE(right.count(), 2);

        scripted.respond(200, refusal("svcerr_session"));
        QCoro::waitFor(session.call(Endpoints::dlogout, accountCall));
        QCOMPARE(ended.count(), 2);
        QCOMPARE(farm.count(), 0);
    }

    // Whatever `sid` a request holds, the one that arrives is the catalogue line's: the farm-id rule, the
    // account's own id, or the farm the dashboard loaded; an upload's form follows the rule.
    void sidComesFromTheCatalogueLine() {
        StorageFixture fx;
        ScriptedServer scripted;
        FarmSession session(scripted.baseUrl());
        const VelbrookUser member = memberOfFarm7();
        session.setAccount(member);
        session.setDashboardFarm(9);
        const BasicRequest stale{123, member.email};
        QCoro::waitFor(session.call(Endpoints::dellist, stale));
        QCoro::waitFor(session.call(Endpoints::sirelist, stale));
        QCoro::waitFor(session.call(Endpoints::summaryfin, stale));
        QFile photo(fx.dir.filePath(QStringLiteral("cow.jpg")));
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write("jpeg");
        photo.close();
        QCoro::waitFor(session.upload(Endpoints::addcowimg,
                                      SendImageRequest::forCow(123, 4, photo.fileName()).toFields()));
        QVERIFY(scripted.waitForRequests(4));
        QCOMPARE(scripted.requests().at(0).json().value(u"sid").toInteger(), 7);
        QCOMPARE(scripted.requests().at(1).json().value(u"sid").toInteger(), 5);
        QCOMPARE(scripted.requests().at(2).json().value(u"sid").toInteger(), 9);
        const QByteArray form = scripted.requests().at(3).body;
        QVERIFY(form.contains("name=\"sid\"\r\n\r\n7\r\n"));
        QVERIFY(!form.contains("123"));
    }
};

QTEST_GUILESS_MAIN(TstFarmSession)
#include "tst_farm_session.moc"
