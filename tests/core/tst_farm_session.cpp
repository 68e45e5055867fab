// The farm session against the real stand-in: a sign-in's token goes into the credential storage and onto
// every call, survives a restart of the stores, and leaves both at sign-out.
#include "account_endpoints.h"
#include "app_storage.h"
#include "farm_session.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kOwner = QStringLiteral("owner@example.com");

std::optional<QString> settingsError(FarmSession& session) {
    QString error;
    const auto settings = QCoro::waitFor(session.call(Endpoints::sidsettings, BasicRequest{1, kOwner},
                                                      [&error](const QString& e) { error = e; }));
    if (settings)
        return std::nullopt;
    return error;
}

} // namespace

class TstFarmSession : public QObject {
    Q_OBJECT

private:
    ServiceProcess service_;

    QString signIn(FarmSession& session) {
        const LoginRequest request{
            kOwner,      QStringLiteral("Demo1234"), QStringLiteral("test-device"), QStringLiteral("tr"), 180,
            std::nullopt};
        const std::optional<AccountSession> reply = QCoro::waitFor(session.call(Endpoints::dlogin, request));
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
        const auto onError = [&errors](const QString& e) { errors << e; };
        auto settings = session.call(Endpoints::sidsettings, BasicRequest{1, kOwner}, onError);
        auto refused = session.call(Endpoints::sidsettings, BasicRequest{3, kOwner}, onError);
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
};

QTEST_GUILESS_MAIN(TstFarmSession)
#include "tst_farm_session.moc"
