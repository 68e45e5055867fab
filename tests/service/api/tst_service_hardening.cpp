// The farm service probed as an attacker would, one probe per limit: limits hold before any work is done,
// nothing slow runs on the event loop, and no connection holds on for long. After every probe the service
// still answers "ping" at once. Against the real executable.
#include "raw_client.h"
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"

#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <unistd.h>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

const QString kOwner = QStringLiteral("owner@example.com");
const QString kStaff = QStringLiteral("staff@example.com");
const QByteArray kPingOk = R"({"error":"","data":true})";

} // namespace

class TestServiceHardening : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls = ServiceCalls(m_service);
    QByteArray m_ownerToken;
    std::unique_ptr<RawClient> m_idle; // silent after its first answer
    QElapsedTimer m_idleSince;

    using Probe = void (TestServiceHardening::*)();
    struct Row {
        const char* name;
        Probe probe;
    };
    static const std::vector<Row>& rows();

    qint64 pid() const { return m_service.processId(); }

    QByteArray sessionOf(const QString& email, const char* pass) {
        const QByteArray token = m_calls.token(email, QString::fromLatin1(pass));
        if (token.isEmpty())
            qWarning() << "no session for" << email;
        return token;
    }

    int attemptsOf(const QString& subject) const {
        return ServiceDb(m_service.dataDir())
            .scalar(QStringLiteral("SELECT count(*) FROM attempts WHERE subject = ?"), {subject})
            .toInt();
    }

    // --- the probes, one per item -------------------------------------------------------------------

    // A 300 MB body is refused by its Content-Length before any of it is read; what the client keeps
    // sending is dropped, not buffered.
    void bodySizeByLength() {
        RawClient client(m_service.port());
        QVERIFY(client.connected());
        const qint64 peakBefore = statusKb(pid(), "VmHWM");
        client.send("POST /app1/nosuch HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 314572800\r\n\r\n");
        const QByteArray answer = client.answer(2000);
        QVERIFY2(answer.startsWith("HTTP/1.1 413"), answer.constData());
        const QByteArray mebibyte(1024 * 1024, 'x');
        for (int i = 0; i < 64 && client.socket().state() == QAbstractSocket::ConnectedState; ++i)
            client.send(mebibyte);
        QVERIFY(client.closedWithin(5000));
        const qint64 growthKb = statusKb(pid(), "VmHWM") - peakBefore;
        QVERIFY2(peakBefore > 0 && growthKb < 48 * 1024, qPrintable(QString::number(growthKb)));

        // The upload limit is the larger one, and it holds by the length too.
        RawClient upload(m_service.port());
        QVERIFY(upload.connected());
        upload.send("POST /app1/addcowimg HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                    QByteArray::number(11 * 1024 * 1024 + 1) + "\r\n\r\n");
        QVERIFY(upload.answer(2000).startsWith("HTTP/1.1 413"));
    }

    // A body without a length is refused once it passes the limit, while it is still arriving.
    void bodySizeChunked() {
        RawClient client(m_service.port());
        QVERIFY(client.connected());
        client.send("POST /app1/nosuch HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n");
        const QByteArray chunk = "100000\r\n" + QByteArray(0x100000, 'x') + "\r\n";
        int sent = 0;
        while (sent < 16 && client.socket().state() == QAbstractSocket::ConnectedState && !client.poll()) {
            client.send(chunk);
            ++sent;
        }
        const QByteArray answer = client.answer(2000);
        QVERIFY2(answer.startsWith("HTTP/1.1 413"), answer.left(100).constData());

        // A small chunked body still passes.
        RawClient small(m_service.port());
        QVERIFY(small.connected());
        small.send("POST /app1/nosuch HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n"
                   "2\r\n{}\r\n0\r\n\r\n");
        QCOMPARE(RawClient::envelopeOf(small.answer(2000)),
                 Json::parse(R"({"error":"svcerr_endpoint","data":null})"));
    }

    // An e-mail longer than any address is refused before anything is looked up or recorded.
    void emailLength() {
        const qint64 before = ServiceDb(m_service.dataDir())
                                  .scalar(QStringLiteral("SELECT count(*) FROM attempts"))
                                  .toLongLong();
        const QString huge = QString(1024 * 1024, QLatin1Char('a')) + QStringLiteral("@example.com");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ServiceCalls::error(m_calls.login(huge, QStringLiteral("x"))),
                     QStringLiteral("svcerr_invalid"));
        const QString longest = QString(254 - 12, QLatin1Char('b')) + QStringLiteral("@example.com");
        QCOMPARE(ServiceCalls::error(m_calls.login(QLatin1Char('c') + longest, QStringLiteral("x"))),
                 QStringLiteral("svcerr_invalid"));
        QCOMPARE(ServiceCalls::error(m_calls.login(longest, QStringLiteral("x"))),
                 QStringLiteral("error_nouser"));
        const ServiceDb db(m_service.dataDir());
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM attempts")).toLongLong(), before + 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT max(length(subject)) FROM attempts")).toInt(), 254);
    }

    // With 300 000 old failures on record, each failed sign-in removes one bounded batch of them (100) and
    // leaves the rest for later ones, instead of purging them all in one call.
    void attemptPurge() {
        const ServiceDb db(m_service.dataDir());
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO attempts (kind, subject, at) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
            "FROM n WHERE i < 300000) SELECT 'login', 'old' || i, '2000-01-01 00:00:00.000' FROM n")));
        const auto oldRows = [&db] {
            return db.scalar(QStringLiteral("SELECT count(*) FROM attempts WHERE at < '2001'")).toLongLong();
        };
        QCOMPARE(oldRows(), 300000);
        // Unknown e-mails: no password hashing, one purge step each.
        for (int i = 1; i <= 3; ++i) {
            const QString email = QStringLiteral("purge") + QString::number(i) + QStringLiteral("@example.com");
            QCOMPARE(ServiceCalls::error(m_calls.login(email, QStringLiteral("x"))), QStringLiteral("error_nouser"));
            QCOMPARE(oldRows(), 300000 - i * 100);
        }
        // The new failures are kept, not purged with the old ones.
        QCOMPARE(attemptsOf(QStringLiteral("purge3@example.com")), 1);
        QVERIFY(db.exec(QStringLiteral("DELETE FROM attempts WHERE at < '2001'")));
    }

    // Twelve sign-ins hash at once (three rounds of the workers); a ping sent after them is answered before
    // the last of them.
    void hashingOffTheLoop() {
        std::vector<std::unique_ptr<RawClient>> signIns;
        const QByteArray body = jsonText(ServiceCalls::loginBody(kOwner, QStringLiteral("Demo1234")));
        for (int i = 0; i < 12; ++i) {
            signIns.push_back(std::make_unique<RawClient>(m_service.port()));
            QVERIFY(signIns.back()->connected());
        }
        for (auto& client : signIns)
            client->send(rawRequest("/app1/dlogin", body));
        QCOMPARE(m_service.post(QStringLiteral("ping"), "{}"), kPingOk);
        // Hashed on the loop, all twelve would be answered before the ping that came after them.
        const auto answered = std::count_if(signIns.begin(), signIns.end(), [](auto& c) { return c->poll(); });
        QVERIFY2(answered < 12, "the ping waited for every sign-in");
        for (auto& client : signIns)
            QCOMPARE(ServiceCalls::error(RawClient::envelopeOf(client->answer(20000))), QString());
    }

    // Another process holds the write lock: reads are answered, a write is refused quickly with a key of
    // its own and nothing stored, and once the lock is gone writes work again.
    void writeLockHeldElsewhere() {
        Json body =
            Json::parse(R"({"sid":1,"uid":1,"email":"owner@example.com","settings":{"units":"birim_metric",
            "currency":"USD","weannotif":true,"weanday":60,"pregnotif":true,"pregday":35,"drynotif":true,"dryday":60}})");
        {
            const ServiceDb holder(m_service.dataDir());
            QVERIFY(holder.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QVERIFY(holder.exec(QStringLiteral("UPDATE meta SET value = value WHERE key = 'seed_kind'")));
            // Both answered while the lock is still held: a read waiting for it would end in svcerr_busy, a
            // write waiting for it would never be answered. How fast: bench/hardening/bench_service_lock.
            QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("sidsettings"),
                                                      Json::parse(R"({"sid":1,"email":""})"), m_ownerToken)),
                     QString());
            QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("updatesettings"), body, m_ownerToken)),
                     QStringLiteral("svcerr_busy"));
            QCOMPARE(m_service.post(QStringLiteral("ping"), "{}"), kPingOk);
            QVERIFY(holder.exec(QStringLiteral("ROLLBACK")));
        }
        QCOMPARE(ServiceDb(m_service.dataDir())
                     .scalar(QStringLiteral("SELECT currency FROM settings WHERE farm_id = 1"))
                     .toString(),
                 QStringLiteral("TRY"));
        body["settings"]["currency"] = "TRY";
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("updatesettings"), body, m_ownerToken)),
                 QString());
    }

    // A request trickling in one header line at a time is cut off with a 408, not before its deadline of five
    // seconds from its first byte, while a keep-alive connection that stays silent after its answer stays
    // open (it closes after a minute, see the end). How soon after the deadline the cut comes depends on the
    // machine's load; bench/hardening/bench_service_crowds prints it.
    void connectionDeadlines() {
        RawClient trickle(m_service.port());
        RawClient idle(m_service.port());
        QVERIFY(trickle.connected());
        QVERIFY(idle.connected());
        QElapsedTimer clock;
        clock.start();
        trickle.send("POST /app1/ping HTTP/1.1\r\n");
        idle.send(rawRequest("/app1/ping", "{}"));
        QCOMPARE(RawClient::envelopeOf(idle.answer(10000)), Json::parse(kPingOk.toStdString()));
        qint64 trickleClosed = 0;
        while (!trickleClosed && clock.elapsed() < 60000) {
            trickle.send("X-Slow: " + QByteArray::number(clock.elapsed()) + "\r\n");
            // The next line goes out 200 ms later, unless the service has cut the request off by then.
            if (trickle.closedWithin(200))
                trickleClosed = clock.elapsed();
            QVERIFY2(!idle.closedWithin(0), qPrintable(QString::number(clock.elapsed())));
            QCoreApplication::processEvents(); // the service's output
        }
        QVERIFY2(trickleClosed >= 5000, qPrintable(QString::number(trickleClosed)));
        QVERIFY2(trickle.received().startsWith("HTTP/1.1 408"), trickle.received().constData());
        QVERIFY(!idle.closedWithin(0));
    }

    // Twenty tokens issued in one millisecond: a twenty-first revokes the first of them, whatever the hashes.
    void tokenCapOrder() {
        const QString email = QStringLiteral("twenty.devices@example.com");
        const qint64 id = m_calls.addAccount(email, "Devices123");
        QVERIFY(id > 0);
        QByteArrayList tokens;
        for (int i = 0; i < 20; ++i)
            tokens.append(sessionOf(email, "Devices123"));
        const ServiceDb db(m_service.dataDir());
        QVERIFY(db.exec(
            QStringLiteral("UPDATE auth_tokens SET issued_at = ?, last_used_at = ? WHERE account_id = ?"),
            {ServiceCalls::moment(0), ServiceCalls::moment(0), id}));
        tokens.append(sessionOf(email, "Devices123"));
        const QByteArray body = QByteArray(R"({"sid":)") + QByteArray::number(id) + R"(,"email":""})";
        for (qsizetype i = 0; i < tokens.size(); ++i)
            QCOMPARE(ServiceCalls::error(m_calls.callRaw(QStringLiteral("sidsettings"), body, tokens[i])),
                     i == 0 ? QStringLiteral("svcerr_session") : QString());
    }

    // Limits and rules that count characters count code points: an emoji is one character.
    void charactersAreCodePoints() {
        const QString emoji = QStringLiteral("\U0001F404");
        const auto info = [&](int count) {
            Json body =
                Json::parse(R"({"sid":1,"uid":1,"email":"owner@example.com","isletme":"TR0600012345"})");
            body["name"] = emoji.repeated(count).toStdString();
            return ServiceCalls::error(m_calls.call(QStringLiteral("updateinfo"), body, m_ownerToken));
        };
        QCOMPARE(info(40), QString());
        QCOMPARE(info(64), QString());
        QCOMPARE(info(65), QStringLiteral("svcerr_invalid"));
        Json restore = Json::parse(
            R"({"sid":1,"uid":1,"email":"owner@example.com","isletme":"TR0600012345","name":"Deniz Kaya"})");
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("updateinfo"), restore, m_ownerToken)),
                 QString());

        Json change = Json::parse(R"({"sid":1,"uid":1,"email":"owner@example.com","pass":"Demo1234"})");
        change["newpass"] = QString(QStringLiteral("a1") + emoji.repeated(3)).toStdString();
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("changepass"), change, m_ownerToken)),
                 QStringLiteral("pasword_error_7char"));

        Json login = ServiceCalls::loginBody(kStaff, QStringLiteral("Staff1234"));
        login["device"] = emoji.repeated(200).toStdString();
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("dlogin"), login)), QString());
        login["device"] = emoji.repeated(201).toStdString();
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("dlogin"), login)),
                 QStringLiteral("svcerr_invalid"));
    }

    // An upload without its file is a malformed form, whatever its animal.
    void uploadWithoutFile() {
        const QByteArray form =
            "--b\r\nContent-Disposition: form-data; name=\"sid\"\r\n\r\n1\r\n"
            "--b\r\nContent-Disposition: form-data; name=\"hid\"\r\n\r\n999\r\n"
            "--b\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\ncow_image.jpg\r\n--b--\r\n";
        const ServiceProcess::HttpReply reply = m_service.send(
            "POST", QStringLiteral("/app1/addcowimg"), form, m_ownerToken, "multipart/form-data; boundary=b");
        QCOMPARE(reply.status, 200);
        QCOMPARE(ServiceCalls::error(Json::parse(reply.body.toStdString())),
                 QStringLiteral("svcerr_invalid"));
    }

    // Reloads with a dead token and no password are ended sessions, not guesses: they lock nobody out.
    void reloadIsNoGuess() {
        const QByteArray dead(43, 'A');
        Json body = Json::object();
        body["email"] = kStaff.toStdString();
        body["pass"] = "";
        body["device"] = "test-device";
        for (int i = 0; i < 11; ++i)
            QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("dgetuser"), body, dead)),
                     QStringLiteral("svcerr_session"));
        QCOMPARE(attemptsOf(kStaff), 0);
        QCOMPARE(ServiceCalls::error(m_calls.login(kStaff, QStringLiteral("Staff1234"))), QString());
        // A wrong password still counts.
        body["pass"] = "Wrong1234";
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("dgetuser"), body, dead)),
                 QStringLiteral("error_password"));
        QCOMPARE(attemptsOf(kStaff), 1);
    }

    // A token put in the path is not written to the log: unknown names are logged as such.
    void pathNotLogged() {
        const auto unknown = [this] {
            return m_service.output().count("unknown endpoint - 200 svcerr_endpoint");
        };
        const qsizetype before = unknown();
        QCOMPARE(
            m_service.send("POST", QStringLiteral("/app1/") + QString::fromLatin1(m_ownerToken), "{}").status,
            200);
        QCOMPARE(m_service.send("POST", QStringLiteral("/app1/x/") + QString::fromLatin1(m_ownerToken), "{}")
                     .status,
                 200);
        QTRY_COMPARE_WITH_TIMEOUT(unknown(), before + 2, 2000);
        QVERIFY(!m_service.output().contains(m_ownerToken));
    }

private slots:
    void initTestCase() {
        m_service.setCaptureOutput(true);
        QVERIFY(m_service.start());
        m_idle = std::make_unique<RawClient>(m_service.port());
        QVERIFY(m_idle->connected());
        m_idle->send(rawRequest("/app1/ping", "{}"));
        QCOMPARE(RawClient::envelopeOf(m_idle->answer(2000)), Json::parse(kPingOk.toStdString()));
        m_idleSince.start();
        m_ownerToken = sessionOf(kOwner, "Demo1234");
        QVERIFY(!m_ownerToken.isEmpty());
    }

    void everyLimitThenPing_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < rows().size(); ++i)
            QTest::newRow(rows()[i].name) << int(i);
    }
    void everyLimitThenPing() {
        QFETCH(int, row);
        (this->*rows()[std::size_t(row)].probe)();
        if (QTest::currentTestFailed())
            return;
        // Still answering after the limit (how fast it answers is no property a test can hold on a busy
        // machine: bench/hardening/bench_service_lock prints the ping's time).
        QCOMPARE(m_service.post(QStringLiteral("ping"), "{}"), kPingOk);
    }

    // The keep-alive connection of the first answer, silent since: open until a minute has passed, closed
    // soon after.
    void idleConnectionLastsAMinute() {
        // Nothing could signal that it stays open: each step waits for the close and must not see it.
        while (m_idleSince.elapsed() < 57000) {
            QVERIFY2(!m_idle->closedWithin(500), qPrintable(QString::number(m_idleSince.elapsed())));
            QCoreApplication::processEvents(); // the service's output
        }
        QVERIFY(m_idle->closedWithin(60000));
        QVERIFY2(m_idleSince.elapsed() >= 59500, qPrintable(QString::number(m_idleSince.elapsed())));
    }
};

const std::vector<TestServiceHardening::Row>& TestServiceHardening::rows() {
    static const std::vector<Row> table{
        {"body refused by its length", &TestServiceHardening::bodySizeByLength},
        {"body without length refused past the limit", &TestServiceHardening::bodySizeChunked},
        {"e-mail longer than an address", &TestServiceHardening::emailLength},
        {"attempt purge in bounded steps", &TestServiceHardening::attemptPurge},
        {"password hashing off the event loop", &TestServiceHardening::hashingOffTheLoop},
        {"write lock held by another process", &TestServiceHardening::writeLockHeldElsewhere},
        {"request and idle deadlines", &TestServiceHardening::connectionDeadlines},
        {"token cap keeps the newest", &TestServiceHardening::tokenCapOrder},
        {"characters are code points", &TestServiceHardening::charactersAreCodePoints},
        {"upload without its file", &TestServiceHardening::uploadWithoutFile},
        {"reload with a dead token", &TestServiceHardening::reloadIsNoGuess},
        {"path not logged", &TestServiceHardening::pathNotLogged},
    };
    return table;
}

QTEST_GUILESS_MAIN(TestServiceHardening)
#include "tst_service_hardening.moc"
