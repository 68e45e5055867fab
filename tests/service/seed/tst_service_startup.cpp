// The farm service's start-up: options, first-start data, the add-account command, restarts and schema
// migration, tested against the real executable.
#include "service_db.h"
#include "service_process.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QtTest>
#include <argon2.h>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

constexpr auto kSeedDate = "2025-03-10";

// Read-only look at the service's database, the way an operator would inspect it.
class DbReader : public ServiceDb {
public:
    // Read-only mode makes SQLite reject any statement that writes, so a check made through this
    // class cannot alter the rows it is checking.
    explicit DbReader(const QString& dataDir) : ServiceDb(dataDir, Mode::ReadOnly) {}
};

// The encoded hash carries its own salt and cost settings, so argon2id_verify needs only the hash
// and the candidate password. `text` is a named local because the call reads it through a raw
// pointer that must stay valid until it returns.
bool argon2Matches(const QString& encoded, const QByteArray& password) {
    const QByteArray text = encoded.toLatin1();
    return argon2id_verify(text.constData(), password.constData(), std::size_t(password.size())) == ARGON2_OK;
}

// One expected row of the accounts table. A null `logo` stands for SQL NULL, which is not the same
// as empty text. The strings are UTF-8 bytes, so comparisons must go through QString::fromUtf8 or
// names such as the second one would not match.
struct DemoAccount {
    qint64 id;
    const char* email;
    const char* password;
    const char* isim;
    const char* isletme;
    QVariant logo;
    qint64 shareId;
};

// The ids are fixed and run from 1 to 4, which is why the account added in
// restartKeepsDataAndSeedsOnce() must come out as 5. Account 2 has share id 1, the same farm that
// its row in memberships names.
QList<DemoAccount> demoAccounts() {
    return {
        {1, "owner@example.com", "Demo1234", "Deniz Kaya", "TR0600012345", QStringLiteral("demo-farm.png"),
         0},
        {2, "staff@example.com", "Staff1234", "Ece Şahin", "", QVariant(), 1},
        {3, "other@example.com", "Other1234", "Murat Yayla", "Yayla Çiftliği", QVariant(), 0},
        {4, "newcomer@example.com", "Newcomer1", "Selin Aydın", "", QVariant(), 0},
    };
}

} // namespace

// All tests but schemaVersions() and refusesUnsafeOrBadOptions() work on the data directory of one
// shared service. Qt Test runs the slots in the order they are declared, and seedsDemoAccounts()
// expects exactly the four seeded accounts, so anything that adds an account has to come after it.
class TestServiceStartup : public QObject {
    Q_OBJECT

    ServiceProcess m_service;

    // Opens a new connection for each call, so the figure is what is committed in the file at that
    // moment.
    int accountCount() {
        const DbReader db(m_service.dataDir());
        return db.scalar(QStringLiteral("SELECT count(*) FROM accounts")).toInt();
    }

private slots:
    void initTestCase() {
        // A fixed seed date gives the tests a known value to find in the meta table, both after
        // this start and after the later start that asks for another day.
        QVERIFY(m_service.start({QStringLiteral("--seed-date"), QLatin1StringView(kSeedDate)}));
        QVERIFY(m_service.port() != 0);
    }

    void seedsDemoAccounts() {
        const DbReader db(m_service.dataDir());
        QVERIFY(db.isOpen());
        const QList<DemoAccount> demo = demoAccounts();
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM accounts")).toInt(), demo.size());
        for (const DemoAccount& account : demo) {
            const QList<QVariantList> rows = db.rows(
                QStringLiteral("SELECT email, pass_hash, login, isim, isletme, logo, share_id FROM accounts "
                               "WHERE id = ?"),
                {account.id});
            // QCOMPARE leaves the test function on a mismatch, so first() below is never reached
            // with an empty list.
            QCOMPARE(rows.size(), 1);
            const QVariantList& row = rows.first();
            QCOMPARE(row[0].toString(), QString::fromUtf8(account.email));
            const QString hash = row[1].toString();
            // The prefix pins the algorithm, version and cost. Verification alone would not notice
            // a change of cost, because it takes the settings from the hash itself.
            QVERIFY2(hash.startsWith(QLatin1StringView("$argon2id$v=19$m=19456,t=2,p=1$")), qPrintable(hash));
            QVERIFY2(argon2Matches(hash, account.password), account.email);
            // The counter-check: one extra character, such as Demo1234x, must be enough to fail.
            QVERIFY(!argon2Matches(hash, QByteArray(account.password) + "x"));
            QCOMPARE(row[2].toInt(), 0);
            QCOMPARE(row[3].toString(), QString::fromUtf8(account.isim));
            QCOMPARE(row[4].toString(), QString::fromUtf8(account.isletme));
            // Nullness is compared first because SQL NULL turns into an empty string in
            // toString(), so the text comparison alone could not tell NULL from "".
            QCOMPARE(row[5].isNull(), account.logo.isNull());
            if (!account.logo.isNull())
                QCOMPARE(row[5].toString(), account.logo.toString());
            QCOMPARE(row[6].toLongLong(), account.shareId);
            // Every account owns a farm, with settings.
            QCOMPARE(
                db.scalar(QStringLiteral("SELECT count(*) FROM farms WHERE id = ?"), {account.id}).toInt(),
                1);
        }

        // There is no WHERE clause, so the single row also shows that no other account was given a
        // membership. "set" is quoted because SET is an SQL keyword.
        const QList<QVariantList> staff = db.rows(QStringLiteral(
            "SELECT account_id, farm_id, hr, hw, hmw, ras, mr, mw, fr, fw, \"set\" FROM memberships"));
        QCOMPARE(staff.size(), 1);
        QCOMPARE(staff.first(), (QVariantList{2, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0}));

        const QList<QVariantList> settings = db.rows(QStringLiteral(
            "SELECT units, currency, weannotif, weanday, pregnotif, pregday, drynotif, dryday FROM settings "
            "WHERE farm_id = 1"));
        QCOMPARE(settings.size(), 1);
        QCOMPARE(settings.first(), (QVariantList{"birim_metric", "TRY", 1, 60, 1, 35, 1, 60}));

        QCOMPARE(db.scalar(QStringLiteral("SELECT value FROM meta WHERE key = 'seed_kind'")).toString(),
                 "demo");
        QCOMPARE(db.scalar(QStringLiteral("SELECT value FROM meta WHERE key = 'seed_date'")).toString(),
                 QLatin1StringView(kSeedDate));
        // WAL mode is stored in the database file, so this separate connection reports what the
        // service chose.
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), "wal");

        QImageReader logo(m_service.dataDir() + QStringLiteral("/logos/demo-farm.png"));
        QCOMPARE(logo.format(), QByteArray("png"));
        QCOMPARE(logo.size(), QSize(256, 256));
        for (const char* folder : {"cowimages", "sireimages", "logos"})
            QVERIFY2(QDir(m_service.dataDir()).exists(QLatin1StringView(folder)), folder);
    }

    // Each row breaks one rule only. Valid1234 is acceptable, so the first two rows can fail on
    // the e-mail alone; abc12 has letters and a digit but five characters, abcdefgh is long enough
    // but has no digit, and "abc 12345" fails on its space. "no password" is input that ends at
    // once, while "empty line" is a line with nothing on it.
    void addAccountRefusals_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QByteArray>("input");

        QTest::newRow("e-mail taken, other case") << "OWNER@Example.com" << QByteArray("Valid1234\n");
        QTest::newRow("not an e-mail") << "owner.example.com" << QByteArray("Valid1234\n");
        QTest::newRow("no password") << "fresh@example.com" << QByteArray();
        QTest::newRow("empty line") << "fresh@example.com" << QByteArray("\n");
        QTest::newRow("too short") << "fresh@example.com" << QByteArray("abc12\n");
        QTest::newRow("no digit") << "fresh@example.com" << QByteArray("abcdefgh\n");
        QTest::newRow("white space") << "fresh@example.com" << QByteArray("abc 12345\n");
    }
    void addAccountRefusals() {
        QFETCH(QString, email);
        QFETCH(QByteArray, input);

        const int before = accountCount();
        const ServiceProcess::RunResult run =
            m_service.runOnce({QStringLiteral("--add-account"), email}, input);
        QVERIFY2(run.exitCode > 0, run.err.constData());
        // On success the command prints the new account's id on this stream, so a refusal must
        // leave it empty and explain itself on the error stream instead.
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
        QCOMPARE(accountCount(), before);
    }

    // The values are well formed where that matters: 2025-02-30 has the shape of a date but no
    // such day exists, 70000 is a number above the highest port, 65535, and "bench:" lacks the
    // count that "bench:10" has.
    void refusesUnsafeOrBadOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("any address") << QStringList{"--host", "0.0.0.0"};
        QTest::newRow("LAN address") << QStringList{"--host", "192.168.1.20"};
        QTest::newRow("IPv6 any") << QStringList{"--host", "::"};
        QTest::newRow("TLS not built") << QStringList{"--tls-cert", "c.pem", "--tls-key", "k.pem"};
        QTest::newRow("unknown seed") << QStringList{"--seed", "everything"};
        QTest::newRow("bench without size") << QStringList{"--seed", "bench:"};
        QTest::newRow("impossible seed date") << QStringList{"--seed-date", "2025-02-30"};
        QTest::newRow("port out of range") << QStringList{"--port", "70000"};
        QTest::newRow("plain http download")
            << QStringList{"--latest-version", "2.0", "--download-url", "http://example.com/app"};
    }
    void refusesUnsafeOrBadOptions() {
        QFETCH(QStringList, args);
        // The directory starts empty, so the missing database file checked below shows that the
        // options were refused before any data was created.
        QTemporaryDir dir;
        // If a refusal were missed the service would serve; --port 0 keeps that from taking a real port.
        const ServiceProcess::RunResult run =
            m_service.runOnce(QStringList{"--port", "0"} + args, {}, dir.path());
        // Code 2 marks a bad option; schemaVersions() expects 1 for a database that cannot be
        // used.
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!run.out.contains("listening on"));
        QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/velbrook.sqlite")));
    }

    // The schema version is the number of versions applied; a database of a newer service is left alone.
    void schemaVersions() {
        QTemporaryDir dir;
        ServiceProcess fresh;
        QVERIFY(fresh.start({}, dir.path()));
        // Stopped before the version is edited, so that the next run has to read the changed value
        // at its own start.
        fresh.stop();
        {
            // The inner block closes this writable connection before the service is run on the
            // same file.
            ServiceDb db(dir.path());
            QCOMPARE(
                db.scalar(QStringLiteral("SELECT value FROM meta WHERE key = 'schema_version'")).toString(),
                "10");
            for (const char* table :
                 {"accounts", "auth_tokens", "settings", "idp_users", "idp_tokens", "feeds", "herds", "animals",
                  "animal_state", "events", "reminders", "farm_rules", "farm_state", "sires", "total_milk",
                  "cow_milk", "fin_items", "rations", "ration_items", "stock", "photos"})
                QVERIFY2(db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ?"),
                                   {QString::fromLatin1(table)})
                                 .toInt() == 1,
                         table);
            QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM feeds")).toInt(), 31);
            // 99 is above the 10 just read, which makes the file look as if a later service had
            // written it.
            QVERIFY(db.exec(QStringLiteral("UPDATE meta SET value = '99' WHERE key = 'schema_version'")));
        }
        const ServiceProcess::RunResult refused =
            fresh.runOnce({QStringLiteral("--port"), QStringLiteral("0")}, {}, dir.path());
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains("newer than this service"), refused.err.constData());
        QVERIFY(!refused.out.contains("listening on"));
        // Reading 99 again shows that the refused run did not write its own version over the
        // stored one.
        const ServiceDb after(dir.path(), ServiceDb::Mode::ReadOnly);
        QCOMPARE(
            after.scalar(QStringLiteral("SELECT value FROM meta WHERE key = 'schema_version'")).toString(),
            "99");
    }

    // Last: it stops and restarts the service.
    void restartKeepsDataAndSeedsOnce() {
        const QByteArray password = "Fresh1234";
        // addAccountRefusals() used the command beside a running service; here it has to work with
        // none running.
        m_service.stop();
        const ServiceProcess::RunResult added =
            m_service.runOnce({QStringLiteral("--add-account"), QStringLiteral("fresh@example.com"),
                               QStringLiteral("--name"), QStringLiteral("Yeni Kişi")},
                              password + "\n");
        QVERIFY2(added.exitCode == 0, added.err.constData());
        // The seed took ids 1 to 4, so the new account is 5 and the output is that number alone.
        QCOMPARE(added.out.trimmed(), QByteArray("5"));
        QVERIFY(!added.out.contains(password) && !added.err.contains(password));

        // Another seed and day on a later start must change nothing.
        QVERIFY(m_service.start({QStringLiteral("--seed-date"), QStringLiteral("2030-01-01"),
                                 QStringLiteral("--seed"), QStringLiteral("bench:10")},
                                m_service.dataDir()));
        // The reply is compared byte for byte, so the order of its keys and its spacing count too.
        QCOMPARE(m_service.post(QStringLiteral("ping"), "{}"), QByteArray(R"({"error":"","data":true})"));
        QVERIFY(m_service.restart());
        QCOMPARE(m_service.post(QStringLiteral("ping"), "{}"), QByteArray(R"({"error":"","data":true})"));
        // The service is stopped so that the rows and then the raw files are read at rest. The
        // block below ends before the files are opened, which closes the test's own connection as
        // well.
        m_service.stop();

        {
            const DbReader db(m_service.dataDir());
            QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM accounts")).toInt(), 5);
            QCOMPARE(db.scalar(QStringLiteral("SELECT value FROM meta WHERE key = 'seed_date'")).toString(),
                     QLatin1StringView(kSeedDate));
            const QList<QVariantList> fresh = db.rows(
                QStringLiteral("SELECT id, pass_hash, isim, login, share_id FROM accounts WHERE email = ?"),
                {QStringLiteral("fresh@example.com")});
            QCOMPARE(fresh.size(), 1);
            QVERIFY(argon2Matches(fresh.first()[1].toString(), password));
            QCOMPARE(fresh.first()[2].toString(), QStringLiteral("Yeni Kişi"));
            QCOMPARE(fresh.first()[3].toInt(), 0);
            QCOMPARE(fresh.first()[4].toInt(), 0);
            // The farm of an added account has the account's own id, as with the seeded ones, and
            // comes with one settings row.
            QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM farms WHERE id = 5")).toInt(), 1);
            QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM settings WHERE farm_id = 5")).toInt(), 1);
        }

        // No password in clear anywhere in the database files.
        QByteArray bytes;
        // The wildcard takes in the -wal and -shm files beside the database, since recent writes
        // may still be in the log and not in the main file.
        for (const QString& name :
             QDir(m_service.dataDir()).entryList({QStringLiteral("velbrook.sqlite*")})) {
            QFile file(m_service.dataDir() + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes += file.readAll();
        }
        // Finding the e-mail proves that the scan read real content; without it, the missing
        // passwords would show nothing.
        QVERIFY(bytes.contains("fresh@example.com"));
        QVERIFY(!bytes.contains(password));
        for (const DemoAccount& account : demoAccounts())
            QVERIFY2(!bytes.contains(account.password), account.password);

        QVERIFY(m_service.restart());
    }
};

QTEST_GUILESS_MAIN(TestServiceStartup)
#include "tst_service_startup.moc"
