/*
 * Checks the key-value store behind AppStorage: which file a key belongs to, which keys are kept
 * out of the files, and what survives a restart. A key's prefix chooses between the App and User
 * boxes, and certain secret keys go to the credential storage instead. Most tests write, call
 * reopen() on the fixture to play the next start, and then read. AppStorage is one shared store
 * for the process, so a test that changes folder or sets the store up by hand has to shut it down
 * itself.
 */
#include "storage_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// A stored null is a valid QVariant of type Nullptr. It is distinct from the invalid QVariant that
// read() gives for an absent key, and the tests on defaults depend on that difference.
QVariant nullValue() {
    return QVariant::fromValue(nullptr);
}
// Blocks until the write is complete. writeThenReadAtOnce calls AppStorage::write directly for its
// second value, as this wait would hide what it tests.
void write(const QString& key, const QVariant& value) {
    QCoro::waitFor(AppStorage::write(key, value));
}
} // namespace

class TestAppStorage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only the exact prefix "user_" in lower case selects the user store; everything else falls to
    // the app store. Secrets follow the same rule, although their values are kept elsewhere.
    void storeRule_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("inUserStore");
        QTest::newRow("user_ prefix") << "user_email" << true;
        QTest::newRow("bare user") << "user" << false;
        QTest::newRow("upper-case U") << "User_x" << false;
        QTest::newRow("user without underscore") << "username" << false;
        QTest::newRow("app_ prefix") << "app_unique_device_id" << false;
        QTest::newRow("no prefix") << "pane_ratio" << false;
        QTest::newRow("secret of the user store") << "user_pass" << true;
        QTest::newRow("secret of the app store") << "app_quickuser_list" << false;
    }
    void storeRule() {
        QFETCH(QString, key);
        QFETCH(bool, inUserStore);
        QCOMPARE(AppStorage::getBox(key) == AppStorage::Box::User, inUserStore);

        StorageFixture fx;
        write(key, QStringLiteral("v"));
        // Checks the effect of the rule as well as the answer of getBox: the reset has to remove
        // exactly the keys that belong to the user store.
        QCoro::waitFor(AppStorage::resetUserStorage());
        QCOMPARE(AppStorage::read(key).isValid(), !inUserStore);
    }

    void valuesKeepTheirTypeAcrossRuns_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");
        QTest::newRow("text") << QVariant(QStringLiteral("Çiftlik ğüşİı")) << int(QMetaType::QString);
        QTest::newRow("integer") << QVariant::fromValue(qint64(42)) << int(QMetaType::LongLong);
        // If 2.0 were written without its fraction, it would come back as the integer 2, so the
        // type column expects Double.
        QTest::newRow("real with no fraction") << QVariant(2.0) << int(QMetaType::Double);
        QTest::newRow("real") << QVariant(0.35) << int(QMetaType::Double);
        QTest::newRow("boolean") << QVariant(false) << int(QMetaType::Bool);
        QTest::newRow("null") << nullValue() << int(QMetaType::Nullptr);
    }
    void valuesKeepTheirTypeAcrossRuns() {
        QFETCH(QVariant, value);
        QFETCH(int, type);
        StorageFixture fx;
        write(QStringLiteral("app_value"), value);
        fx.reopen();
        const QVariant back = AppStorage::read(QStringLiteral("app_value"));
        // The type is compared first, because QVariant treats equal numbers of different types as
        // equal: 2.0 and 2 would pass the comparison of values alone.
        QCOMPARE(back.metaType().id(), type);
        if (type != QMetaType::Nullptr) {
            QCOMPARE(back, value);
        }
    }

    void absentKeyWithDefaultStoresNothing() {
        StorageFixture fx;
        QCOMPARE(AppStorage::readInt(QStringLiteral("app_absent"), 7), std::optional<qint64>(7));
        QVERIFY(!AppStorage::read(QStringLiteral("app_absent")).isValid());
        // Looks for the name in the file too, as a stored null or default would leave it there.
        QVERIFY(!fx.fileBytes(AppStorage::Box::App).contains("app_absent"));
    }

    void nullWithDefaultStoresTheDefault() {
        StorageFixture fx;
        write(QStringLiteral("user_weanday"), nullValue());
        QVERIFY(AppStorage::read(QStringLiteral("user_weanday")).metaType().id() == QMetaType::Nullptr);
        // The default is returned at once while the store follows a little later, which is why the
        // next check retries. An absent key behaves differently: its default is returned but not
        // stored.
        QCOMPARE(AppStorage::readInt(QStringLiteral("user_weanday"), 60), std::optional<qint64>(60));
        QTRY_COMPARE(AppStorage::read(QStringLiteral("user_weanday")), QVariant::fromValue(qint64(60)));
        fx.reopen();
        // Read without a default this time, so 60 can only come from the store.
        QCOMPARE(AppStorage::readInt(QStringLiteral("user_weanday")), std::optional<qint64>(60));
    }

    void resetUserStorageKeepsEveryAppKey() {
        StorageFixture fx;
        write(QStringLiteral("app_unique_device_id"), QStringLiteral("WIN20250314093005"));
        write(QStringLiteral("app_cattle_ratio"), 0.4);
        // This app key is a secret, so the reset has to spare it in the credential storage too,
        // while user_pass has to disappear from there.
        write(QStringLiteral("app_quickuser_list"), QStringLiteral("[{\"id\":1}]"));
        write(QStringLiteral("user_email"), QStringLiteral("owner@example.com"));
        write(QStringLiteral("user_pass"), QStringLiteral("Demo1234"));
        write(QStringLiteral("user_login_day"), qint64(120));
        QCoro::waitFor(AppStorage::resetUserStorage());
        fx.reopen();
        QCOMPARE(AppStorage::readString(QStringLiteral("app_unique_device_id")).value_or(""),
                 QStringLiteral("WIN20250314093005"));
        QCOMPARE(AppStorage::readDouble(QStringLiteral("app_cattle_ratio")).value_or(0), 0.4);
        QCOMPARE(AppStorage::readString(QStringLiteral("app_quickuser_list")).value_or(""),
                 QStringLiteral("[{\"id\":1}]"));
        for (const char* key : {"user_email", "user_pass", "user_login_day"}) {
            QVERIFY2(!AppStorage::read(QString::fromLatin1(key)).isValid(), key);
        }
    }

    void secretsLiveOnlyInTheCredentialStorage_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("password") << "user_pass";
        QTest::newRow("refresh token") << "user_google_refresh_token";
        QTest::newRow("session token") << "user_session_token";
        QTest::newRow("remembered accounts") << "app_quickuser_list";
    }
    void secretsLiveOnlyInTheCredentialStorage() {
        QFETCH(QString, key);
        // The time makes the value new in each run, so an entry left in the keyring by an earlier
        // run cannot satisfy the check.
        const QString secret =
            QStringLiteral("s3cr3t-") + QString::number(QDateTime::currentMSecsSinceEpoch());
        StorageFixture fx;
        write(key, secret);
        // Ordinary keys are written to both boxes as well, so the files searched below have
        // contents of their own.
        write(QStringLiteral("user_email"), QStringLiteral("owner@example.com"));
        write(QStringLiteral("app_other"), qint64(1));
        for (auto box : {AppStorage::Box::App, AppStorage::Box::User}) {
            const QByteArray bytes = fx.fileBytes(box);
            QVERIFY(!bytes.contains(secret.toUtf8()));
            // Even the name of a secret key has to stay out of the files.
            QVERIFY(!bytes.contains(key.toUtf8()));
        }
        // Back from the keyring: the files never held it.
        fx.reopen();
        QCOMPARE(AppStorage::readString(key).value_or(QString()), secret);
        QCoro::waitFor(AppStorage::delete_(key));
        // Reopens once more after the deletion, since an entry gone only from memory would return
        // from the keyring here.
        fx.reopen();
        QVERIFY(!AppStorage::read(key).isValid());
    }

    // A read straight after a write sees the new value, before the credential storage has answered.
    void writeThenReadAtOnce_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("password") << "user_pass";
        QTest::newRow("access token") << "user_google_access_token";
        QTest::newRow("refresh token") << "user_google_refresh_token";
        QTest::newRow("session token") << "user_session_token";
        QTest::newRow("remembered accounts") << "app_quickuser_list";
        QTest::newRow("ordinary user key") << "user_email";
        QTest::newRow("ordinary app key") << "app_lang";
    }
    void writeThenReadAtOnce() {
        QFETCH(QString, key);
        StorageFixture fx;
        // Gives the store an older value, so a read that lags behind shows "old" and not just
        // nothing.
        write(key, QStringLiteral("old"));
        // The task is kept and not awaited until after the read, so the new value has to be
        // visible while the write may still be under way.
        QCoro::Task<void> written = AppStorage::write(key, QStringLiteral("new"));
        QCOMPARE(AppStorage::readString(key), std::optional<QString>(QStringLiteral("new")));
        QCoro::waitFor(std::move(written));
        QCoro::Task<void> removed = AppStorage::delete_(key);
        QVERIFY(!AppStorage::read(key).isValid());
        QCoro::waitFor(std::move(removed));
        QVERIFY(!AppStorage::read(key).isValid());
    }

    // Run with the session bus out of reach (see CMakeLists.txt): secrets hold for the run, in memory only.
    void secretsWithoutCredentialStorage() {
        if (qEnvironmentVariableIsEmpty("VELBROOK_NO_KEYRING"))
            QSKIP("runs in the test without a session bus");
        StorageFixture fx;
        const QString secret = QStringLiteral("no-keyring-secret");
        write(QStringLiteral("user_pass"), secret);
        QCOMPARE(AppStorage::readString(QStringLiteral("user_pass")), std::optional<QString>(secret));
        write(QStringLiteral("user_session_token"), secret);
        QCOMPARE(AppStorage::readString(QStringLiteral("user_session_token")),
                 std::optional<QString>(secret));
        for (auto box : {AppStorage::Box::App, AppStorage::Box::User})
            QVERIFY(!fx.fileBytes(box).contains(secret.toUtf8()));
        // Without a keyring there is nowhere to keep the secret, so the reopen is expected to lose
        // it.
        fx.reopen();
        QVERIFY(!AppStorage::read(QStringLiteral("user_pass")).isValid());
    }

    void secretsOfAnotherFolderAreSeparate() {
        StorageFixture a;
        write(QStringLiteral("user_pass"), QStringLiteral("only-in-a"));
        // The store has to be closed before the second fixture: as secondInitChangesNothing shows,
        // init on an open store has no effect, and b would go on reading the data of a.
        AppStorage::shutdown();
        StorageFixture b;
        QVERIFY(!AppStorage::read(QStringLiteral("user_pass")).isValid());
    }

    void secondInitChangesNothing() {
        StorageFixture fx;
        write(QStringLiteral("app_k"), QStringLiteral("v"));
        QCoro::waitFor(AppStorage::init(fx.path()));
        QCOMPARE(AppStorage::readString(QStringLiteral("app_k")).value_or(""), QStringLiteral("v"));
    }

    void quickLoginJsonIsWrittenOnEveryChange() {
        StorageFixture fx;
        AppStorage* s = AppStorage::instance();
        QSignalSpy changed(s, &AppStorage::quickLoginJsonChanged);
        s->setQuickLoginJson(QStringLiteral("[{\"id\":3,\"email\":\"a@b.c\"}]"));
        // The setter returns before the list is written, so the stored value is awaited with
        // retries.
        QTRY_COMPARE(AppStorage::readString(QStringLiteral("app_quickuser_list")).value_or(""),
                     QStringLiteral("[{\"id\":3,\"email\":\"a@b.c\"}]"));
        // Clearing the list stores an empty text and does not remove the key, which would read as
        // nullopt.
        s->setQuickLoginJson(QString());
        QTRY_COMPARE(AppStorage::readString(QStringLiteral("app_quickuser_list")),
                     std::optional<QString>(QString()));
        QCOMPARE(changed.count(), 2);
        // The list is read back at the next start.
        s->setQuickLoginJson(QStringLiteral("[]"));
        QTRY_COMPARE(AppStorage::readString(QStringLiteral("app_quickuser_list")),
                     std::optional<QString>(QStringLiteral("[]")));
        fx.reopen();
        QCOMPARE(s->quickLoginJson(), QStringLiteral("[]"));
    }

    void damagedStoreIsSetAsideNotLost() {
        // Uses a bare folder and no fixture, because the damaged file has to be in place before
        // the store opens.
        QTemporaryDir dir;
        QFile f(dir.filePath(AppStorage::storeFileName(AppStorage::Box::App)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{not json");
        f.close();
        // initAndWait returns the error text, so an empty string means that the store opened
        // despite the damage.
        QCOMPARE(AppStorage::initAndWait(dir.path()), QString());
        QVERIFY(!AppStorage::read(QStringLiteral("app_x")).isValid());
        QVERIFY(QFile::exists(f.fileName() + QStringLiteral(".damaged")));
        AppStorage::shutdown();
    }

    void lockRefusesASecondHolder() {
        QTemporaryDir dir;
        QLockFile other(dir.filePath(QStringLiteral("velbrook.lock")));
        // A timeout of 0 means one attempt without waiting; the test's own lock file plays the
        // other running program.
        QVERIFY(other.tryLock(0));
        QVERIFY(!AppStorage::lock(dir.path()));
        QVERIFY(!AppStorage::initAndWait(dir.path()).isEmpty());
        QVERIFY(!AppStorage::isInitialised());
        other.unlock();
        // Succeeds once the other holder lets go, so the two refused attempts left nothing behind
        // that would block a later one.
        QVERIFY(AppStorage::lock(dir.path()));
        AppStorage::shutdown();
    }
};

// A QCoreApplication is enough here: the tasks and the retrying checks need an event loop but no
// display.
QTEST_GUILESS_MAIN(TestAppStorage)
#include "tst_app_storage.moc"
