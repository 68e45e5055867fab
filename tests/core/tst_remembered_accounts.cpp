// The remembered-account box of the account card against the real stand-in: how it reads the stored list,
// what a tick and an untick write, and that a failed write puts the box back. No password or token may
// reach the store files or the console.
#include "app_binding.h"
#include "app_storage.h"
#include "console_capture.h"
#include "remembered_accounts.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kOwner = QStringLiteral("owner@example.com");
const QString kOwnerPass = QStringLiteral("Demo1234");
const QString kListKey = QStringLiteral("app_quickuser_list");

QString storedList() {
    return AppStorage::readString(kListKey).value_or(QStringLiteral("<absent>"));
}

QuickUser remembered(const QString& email, const QString& pass) {
    QuickUser entry;
    entry.email = email;
    entry.pass = pass;
    entry.dairy = QStringLiteral("F");
    return entry;
}

} // namespace

class TstRememberedAccounts : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<StorageFixture> storage_;

    void flip(QuickLoginToggle& box) { QCoro::waitFor(box.flip()); }

private slots:
    void initTestCase() {
        ConsoleCapture::install();
        QVERIFY(service_.start());
    }
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        AppBinding::bind(service_.baseUrl());
        QVERIFY(AppBinding::signInByForm(kOwner, kOwnerPass));
        QTRY_VERIFY(AppStorage::readString(QStringLiteral("user_pass")).has_value());
    }
    void cleanup() {
        Registry::instance().clear();
        storage_.reset();
    }
    void cleanupTestCase() {
        // Nothing secret was printed by any case.
        for (const QString& line : ConsoleCapture::messages()) {
            QVERIFY2(!line.contains(kOwnerPass), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("refresh-secret")), qPrintable(line));
        }
    }

    // The box starts ticked only for a readable list that holds the signed-in e-mail; a tick writes a
    // list of its own in place of an unreadable one.
    void readsTheStoredList_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("entriesAfterTick");
        const QString other = RememberedAccounts::text({remembered(QStringLiteral("b@example.com"), "x")});
        QTest::newRow("absent") << QVariant() << false << 1;
        QTest::newRow("empty") << QVariant(QString()) << false << 1;
        QTest::newRow("not JSON") << QVariant(QStringLiteral("[{")) << false << 1;
        QTest::newRow("not a list of objects") << QVariant(QStringLiteral("[1,2]")) << false << 1;
        QTest::newRow("another account") << QVariant(other) << false << 2;
        QTest::newRow("this account")
            << QVariant(RememberedAccounts::text({remembered(kOwner, kOwnerPass)})) << true << 0;
    }
    void readsTheStoredList() {
        QFETCH(QVariant, stored);
        QFETCH(bool, ticked);
        QFETCH(int, entriesAfterTick);
        if (stored.isValid())
            QCoro::waitFor(AppStorage::storeQuickLoginJson(stored.toString()));
        QuickLoginToggle box;
        QCOMPARE(box.checked(), ticked);
        flip(box);
        QCOMPARE(box.checked(), !ticked);
        QCOMPARE(RememberedAccounts::read().size(), entriesAfterTick);
    }

    void tickingTwiceKeepsOneEntry() {
        // A stale entry of the same e-mail comes first; the tick puts the current one at the end.
        QCoro::waitFor(AppStorage::storeQuickLoginJson(
            RememberedAccounts::text({remembered(QStringLiteral("b@example.com"), "x")})));
        QuickLoginToggle box;
        flip(box);
        flip(box);
        flip(box);
        QVERIFY(box.checked());
        const QList<QuickUser> list = RememberedAccounts::read();
        QCOMPARE(list.size(), 2);
        const QuickUser& mine = list.last();
        QCOMPARE(mine.email, kOwner);
        QCOMPARE(mine.pass, kOwnerPass);
        QCOMPARE(mine.gtoken, std::nullopt);
        QCOMPARE(mine.appleid, std::nullopt);
        QCOMPARE(mine.id, 1);
        QCOMPARE(mine.dairy, QStringLiteral("TR0600012345"));
        QCOMPARE(mine.logo, std::optional<QString>("demo-farm.png"));
        // The keys in the protocol's order, none missing.
        QVERIFY(storedList().contains(
            R"({"id":1,"email":"owner@example.com","pass":"Demo1234","appleid":null,"gtoken":null,)"));
        // Secrets stay in the credential storage.
        QVERIFY(!storage_->fileBytes(AppStorage::Box::App).contains(kOwnerPass.toUtf8()));
        QVERIFY(!storage_->fileBytes(AppStorage::Box::User).contains(kOwnerPass.toUtf8()));
        QVERIFY(!storage_->fileBytes(AppStorage::Box::App).contains("b@example.com"));
    }

    void aProviderAccountKeepsItsRefreshToken_data() {
        QTest::addColumn<QVariant>("refreshToken");
        QTest::addColumn<QString>("gtoken");
        QTest::newRow("stored") << QVariant(QStringLiteral("refresh-secret")) << "refresh-secret";
        QTest::newRow("none stored") << QVariant() << "";
    }
    void aProviderAccountKeepsItsRefreshToken() {
        QFETCH(QVariant, refreshToken);
        QFETCH(QString, gtoken);
        QCoro::waitFor(
            AppStorage::write(QStringLiteral("user_pass"), AppControllerNetworkOps::googlePasswordText()));
        QCoro::waitFor(AppStorage::write(QStringLiteral("user_google_refresh_token"), refreshToken));
        QuickLoginToggle box;
        flip(box);
        const QList<QuickUser> list = RememberedAccounts::read();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().pass, AppControllerNetworkOps::googlePasswordText());
        QCOMPARE(list.first().gtoken, std::optional<QString>(gtoken));
        QVERIFY(!storage_->fileBytes(AppStorage::Box::App).contains("refresh-secret"));
    }

    void clearingTheLastEntryWritesTheEmptyText() {
        QuickLoginToggle box;
        flip(box);
        QCOMPARE(RememberedAccounts::read().size(), 1);
        flip(box);
        QVERIFY(!box.checked());
        QCOMPARE(storedList(), QString());
        QCOMPARE(AppStorage::instance()->quickLoginJson(), QString());
        // It stays so across a restart.
        storage_->reopen();
        QCOMPARE(storedList(), QString());
    }

    void aFailedWritePutsTheBoxBack() {
        const QString before = RememberedAccounts::text({remembered(QStringLiteral("b@example.com"), "x")});
        QCoro::waitFor(AppStorage::storeQuickLoginJson(before));
        QuickLoginToggle box;
        QVERIFY(!box.checked());
        // The stores close under the box, as at a shutdown while it is shown: the write cannot be taken.
        AppStorage::shutdown();
        QSignalSpy changes(&box, &QuickLoginToggle::checkedChanged);
        flip(box);
        QCOMPARE(changes.size(), 2); // shown ticked at once, then put back
        QVERIFY(!box.checked());
        QVERIFY(!box.busy());
        storage_->open();
        QCOMPARE(storedList(), before);
    }
};

QTEST_GUILESS_MAIN(TstRememberedAccounts)
#include "tst_remembered_accounts.moc"
