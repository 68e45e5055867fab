// The farm service probed as an attacker would: limits hold before any work is done, nothing slow runs on
// the event loop, and no number of connections locks others out. After every probe the service still
// answers "ping" at once. Against the real executable.
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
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

QByteArray request(const QByteArray& path, const QByteArray& body, const QByteArray& token = {},
                   const QByteArray& contentType = "application/json") {
    QByteArray text = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType +
                      "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (!token.isEmpty())
        text += "Authorization: Bearer " + token + "\r\n";
    return text + "\r\n" + body;
}

QByteArray jsonText(const Json& json) {
    return QByteArray::fromStdString(json.dump());
}

// A hand-made HTTP/1.1 client, for what a well-behaved client never sends.
class RawClient {
public:
    explicit RawClient(quint16 port) { m_socket.connectToHost(QHostAddress::LocalHost, port); }

    bool connected() { return m_socket.waitForConnected(3000); }
    void send(const QByteArray& bytes) {
        m_socket.write(bytes);
        while (m_socket.bytesToWrite() > 0 && m_socket.waitForBytesWritten(1000)) {
        }
    }
    // One whole answer (its head and its Content-Length of body); what came when the peer closed or `ms`
    // passed.
    QByteArray answer(int ms) {
        const QDeadlineTimer deadline(ms);
        while (!complete()) {
            if (m_socket.bytesAvailable() == 0 &&
                (m_socket.state() != QAbstractSocket::ConnectedState ||
                 !m_socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))))
                break;
            m_buffer += m_socket.readAll();
            if (deadline.hasExpired())
                break;
        }
        const qsizetype end = answerEnd();
        const QByteArray answer = m_buffer.left(end < 0 ? m_buffer.size() : end);
        m_buffer.remove(0, answer.size());
        return answer;
    }
    // Polls without blocking; true once a whole answer is in.
    bool poll() {
        m_socket.waitForReadyRead(0);
        m_buffer += m_socket.readAll();
        return complete();
    }
    // Waits until the service closes the connection; false when it is still open after `ms`.
    bool closedWithin(int ms) {
        const QDeadlineTimer deadline(ms);
        while (m_socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
            if (m_socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                m_buffer += m_socket.readAll();
        }
        m_buffer += m_socket.readAll();
        return m_socket.state() != QAbstractSocket::ConnectedState;
    }
    QByteArray received() const { return m_buffer; }
    QTcpSocket& socket() { return m_socket; }

    static Json envelopeOf(const QByteArray& answer) {
        const qsizetype head = answer.indexOf("\r\n\r\n");
        if (!answer.startsWith("HTTP/1.1 200") || head < 0)
            return nullptr;
        const Json envelope = Json::parse(answer.mid(head + 4).toStdString(), nullptr, false);
        return envelope.is_discarded() ? Json(nullptr) : envelope;
    }

private:
    qsizetype answerEnd() const {
        const qsizetype head = m_buffer.indexOf("\r\n\r\n");
        if (head < 0)
            return -1;
        qint64 length = 0;
        for (const QByteArray& line : m_buffer.left(head).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        return m_buffer.size() >= head + 4 + length ? head + 4 + length : -1;
    }
    bool complete() const { return answerEnd() >= 0; }

    QTcpSocket m_socket;
    QByteArray m_buffer;
};

// A field of /proc/<pid>/status in kB ("VmHWM", "VmRSS").
qint64 statusKb(qint64 pid, const QByteArray& field) {
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field + ':')))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// User and system CPU time of a process, in clock ticks.
qint64 cpuTicks(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    // The fields after the command name, which may hold spaces, start after its closing parenthesis.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong(); // utime, stime
}

} // namespace

class TestServiceHardening : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls = ServiceCalls(m_service);
    QByteArray m_ownerToken;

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
        client.send("POST /app1/nosuch HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 314572800\r\n\r\n");
        const QByteArray answer = client.answer(2000);
        QVERIFY2(answer.startsWith("HTTP/1.1 413"), answer.constData());
        const QByteArray mebibyte(1024 * 1024, 'x');
        for (int i = 0; i < 64 && client.socket().state() == QAbstractSocket::ConnectedState; ++i)
            client.send(mebibyte);
        QVERIFY(client.closedWithin(5000));
        const qint64 peakKb = statusKb(pid(), "VmHWM");
        QVERIFY2(peakKb > 0 && peakKb < 160 * 1024, qPrintable(QString::number(peakKb)));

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
        QCOMPARE(RawClient::envelopeOf(small.answer(2000)), Json::parse(R"({"error":"svcerr_endpoint","data":null})"));
    }

    // An e-mail longer than any address is refused before anything is looked up or recorded.
    void emailLength() {
        const qint64 before =
            ServiceDb(m_service.dataDir()).scalar(QStringLiteral("SELECT count(*) FROM attempts")).toLongLong();
        const QString huge = QString(1024 * 1024, QLatin1Char('a')) + QStringLiteral("@example.com");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ServiceCalls::error(m_calls.login(huge, QStringLiteral("x"))), QStringLiteral("svcerr_invalid"));
        const QString longest = QString(254 - 12, QLatin1Char('b')) + QStringLiteral("@example.com");
        QCOMPARE(ServiceCalls::error(m_calls.login(QLatin1Char('c') + longest, QStringLiteral("x"))),
                 QStringLiteral("svcerr_invalid"));
        QCOMPARE(ServiceCalls::error(m_calls.login(longest, QStringLiteral("x"))), QStringLiteral("error_nouser"));
        const ServiceDb db(m_service.dataDir());
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM attempts")).toLongLong(), before + 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT max(length(subject)) FROM attempts")).toInt(), 254);
    }

    // With 300 000 old failures on record a failed sign-in stays quick, and it removes a bounded batch.
    void attemptPurge() {
        const ServiceDb db(m_service.dataDir());
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO attempts (kind, subject, at) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
            "FROM n WHERE i < 300000) SELECT 'login', 'old' || i, '2000-01-01 00:00:00.000' FROM n")));
        const auto oldRows = [&db] {
            return db.scalar(QStringLiteral("SELECT count(*) FROM attempts WHERE at < '2001'")).toLongLong();
        };
        QCOMPARE(oldRows(), 300000);
        std::vector<qint64> times;
        for (int i = 0; i < 10; ++i) {
            QElapsedTimer clock;
            clock.start();
            QCOMPARE(ServiceCalls::error(m_calls.login(QStringLiteral("nobody%1@example.com").arg(i), QStringLiteral("x"))),
                     QStringLiteral("error_nouser"));
            times.push_back(clock.elapsed());
        }
        QCOMPARE(oldRows(), 300000 - 10 * 100);
        std::sort(times.begin(), times.end());
        QVERIFY2(times[5] < 10, qPrintable(QString::number(times[5])));
        QVERIFY(db.exec(QStringLiteral("DELETE FROM attempts WHERE at < '2001'")));
    }

    // Eight sign-ins hash at once; a ping sent after them is answered before they are.
    void hashingOffTheLoop() {
        std::vector<std::unique_ptr<RawClient>> signIns;
        const QByteArray body = jsonText(ServiceCalls::loginBody(kOwner, QStringLiteral("Demo1234")));
        for (int i = 0; i < 8; ++i) {
            signIns.push_back(std::make_unique<RawClient>(m_service.port()));
            QVERIFY(signIns.back()->connected());
        }
        for (auto& client : signIns)
            client->send(request("/app1/dlogin", body));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(m_service.post(QStringLiteral("ping"), "{}"), kPingOk);
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
        for (auto& client : signIns)
            QCOMPARE(ServiceCalls::error(RawClient::envelopeOf(client->answer(5000))), QString());
    }

    // Another process holds the write lock: reads are answered, a write fails quickly as an internal fault
    // with nothing stored, and once the lock is gone writes work again.
    void writeLockHeldElsewhere() {
        Json body = Json::parse(R"({"sid":1,"uid":1,"email":"owner@example.com","settings":{"units":"birim_metric",
            "currency":"USD","weannotif":true,"weanday":60,"pregnotif":true,"pregday":35,"drynotif":true,"dryday":60}})");
        const QByteArray locked = m_service.output();
        {
            const ServiceDb holder(m_service.dataDir());
            QVERIFY(holder.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QVERIFY(holder.exec(QStringLiteral("UPDATE meta SET value = value WHERE key = 'seed_kind'")));
            QElapsedTimer clock;
            clock.start();
            QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("sidsettings"),
                                                      Json::parse(R"({"sid":1,"email":""})"), m_ownerToken)),
                     QString());
            QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
            clock.restart();
            int status = 0;
            m_service.post(QStringLiteral("updatesettings"), jsonText(body), m_ownerToken, &status);
            QCOMPARE(status, 500);
            QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
            QVERIFY(holder.exec(QStringLiteral("ROLLBACK")));
        }
        QCOMPARE(ServiceDb(m_service.dataDir()).scalar(QStringLiteral("SELECT currency FROM settings WHERE farm_id = 1")).toString(),
                 QStringLiteral("TRY"));
        QTRY_VERIFY_WITH_TIMEOUT(m_service.output().mid(locked.size()).contains("internal fault in updatesettings"), 2000);
        body["settings"]["currency"] = "TRY";
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("updatesettings"), body, m_ownerToken)), QString());
    }

    // A request trickling in one header line a second is cut off after a few seconds, and so is a
    // keep-alive connection that stays silent after its answer.
    void connectionDeadlines() {
        RawClient trickle(m_service.port());
        RawClient idle(m_service.port());
        QVERIFY(trickle.connected());
        QVERIFY(idle.connected());
        QElapsedTimer clock;
        clock.start();
        trickle.send("POST /app1/ping HTTP/1.1\r\n");
        idle.send(request("/app1/ping", "{}"));
        QCOMPARE(RawClient::envelopeOf(idle.answer(2000)), Json::parse(kPingOk.toStdString()));
        qint64 trickleClosed = 0;
        qint64 idleClosed = 0;
        while ((!trickleClosed || !idleClosed) && clock.elapsed() < 9000) {
            if (!trickleClosed) {
                trickle.send("X-Slow: " + QByteArray::number(clock.elapsed()) + "\r\n");
                if (trickle.closedWithin(0))
                    trickleClosed = clock.elapsed();
            }
            if (!idleClosed && idle.closedWithin(0))
                idleClosed = clock.elapsed();
            QTest::qWait(200);
        }
        QVERIFY2(trickleClosed >= 4500 && trickleClosed < 7500, qPrintable(QString::number(trickleClosed)));
        QVERIFY2(idleClosed >= 4500 && idleClosed < 7500, qPrintable(QString::number(idleClosed)));
        QVERIFY2(trickle.received().startsWith("HTTP/1.1 408"), trickle.received().constData());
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
        QVERIFY(db.exec(QStringLiteral("UPDATE auth_tokens SET issued_at = ?, last_used_at = ? WHERE account_id = ?"),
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
            Json body = Json::parse(R"({"sid":1,"uid":1,"email":"owner@example.com","isletme":"TR0600012345"})");
            body["name"] = emoji.repeated(count).toStdString();
            return ServiceCalls::error(m_calls.call(QStringLiteral("updateinfo"), body, m_ownerToken));
        };
        QCOMPARE(info(40), QString());
        QCOMPARE(info(64), QString());
        QCOMPARE(info(65), QStringLiteral("svcerr_invalid"));
        Json restore = Json::parse(R"({"sid":1,"uid":1,"email":"owner@example.com","isletme":"TR0600012345","name":"Deniz Kaya"})");
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("updateinfo"), restore, m_ownerToken)), QString());

        Json change = Json::parse(R"({"sid":1,"uid":1,"email":"owner@example.com","pass":"Demo1234"})");
        change["newpass"] = QString(QStringLiteral("a1") + emoji.repeated(3)).toStdString();
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("changepass"), change, m_ownerToken)),
                 QStringLiteral("pasword_error_7char"));

        Json login = ServiceCalls::loginBody(kStaff, QStringLiteral("Staff1234"));
        login["device"] = emoji.repeated(200).toStdString();
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("dlogin"), login)), QString());
        login["device"] = emoji.repeated(201).toStdString();
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("dlogin"), login)), QStringLiteral("svcerr_invalid"));
    }

    // An upload without its file is a malformed form, whatever its animal.
    void uploadWithoutFile() {
        const QByteArray form = "--b\r\nContent-Disposition: form-data; name=\"sid\"\r\n\r\n1\r\n"
                                "--b\r\nContent-Disposition: form-data; name=\"hid\"\r\n\r\n999\r\n"
                                "--b\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\ncow_image.jpg\r\n--b--\r\n";
        const ServiceProcess::HttpReply reply = m_service.send("POST", QStringLiteral("/app1/addcowimg"), form,
                                                               m_ownerToken, "multipart/form-data; boundary=b");
        QCOMPARE(reply.status, 200);
        QCOMPARE(ServiceCalls::error(Json::parse(reply.body.toStdString())), QStringLiteral("svcerr_invalid"));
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
        const auto unknown = [this] { return m_service.output().count("unknown endpoint - 200 svcerr_endpoint"); };
        const qsizetype before = unknown();
        QCOMPARE(m_service.send("POST", QStringLiteral("/app1/") + QString::fromLatin1(m_ownerToken), "{}").status, 200);
        QCOMPARE(m_service.send("POST", QStringLiteral("/app1/x/") + QString::fromLatin1(m_ownerToken), "{}").status, 200);
        QTRY_COMPARE_WITH_TIMEOUT(unknown(), before + 2, 2000);
        QVERIFY(!m_service.output().contains(m_ownerToken));
    }

private slots:
    void initTestCase() {
        m_service.setCaptureOutput(true);
        QVERIFY(m_service.start());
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
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(m_service.post(QStringLiteral("ping"), "{}"), kPingOk);
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
    }

    // A hundred idle or trickling connections under a limit of 64 descriptors: a new client is still
    // answered, and the service does not spin meanwhile.
    void crowdUnderDescriptorLimit() {
        ServiceProcess limited;
        limited.setDescriptorLimit(64);
        QVERIFY(limited.start());
        const qint64 servicePid = limited.processId();
        const qint64 cpuBefore = cpuTicks(servicePid);
        QElapsedTimer wall;
        wall.start();

        std::vector<std::unique_ptr<QTcpSocket>> crowd;
        for (int i = 0; i < 100; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, limited.port());
            socket->waitForConnected(100);
            if (i % 2 == 1 && socket->state() == QAbstractSocket::ConnectedState) {
                socket->write("POST /app1/ping HTTP/1.1\r\nHost: 127.0.0.1\r\n");
                socket->waitForBytesWritten(100);
            }
            crowd.push_back(std::move(socket));
        }
        QTest::qWait(500);
        for (std::size_t i = 1; i < crowd.size(); i += 2) {
            if (crowd[i]->state() == QAbstractSocket::ConnectedState) {
                crowd[i]->write("X-Slow: 1\r\n");
                crowd[i]->waitForBytesWritten(50);
            }
        }

        QElapsedTimer clock;
        clock.start();
        RawClient newcomer(limited.port());
        QVERIFY(newcomer.connected());
        newcomer.send(request("/app1/ping", "{}"));
        const QByteArray answer = newcomer.answer(10000);
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.constData());
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));

        QTest::qWait(1500);
        const double seconds = double(wall.elapsed()) / 1000.0;
        const double cpu = double(cpuTicks(servicePid) - cpuBefore) / double(sysconf(_SC_CLK_TCK));
        QVERIFY2(cpu < 0.25 * seconds, qPrintable(QStringLiteral("%1 s of CPU in %2 s").arg(cpu).arg(seconds)));
        QVERIFY(limited.isRunning());
    }

    // Twenty sign-ins at once, right and wrong passwords mixed: ping stays quick throughout.
    void signInStorm() {
        // Two wrong passwords per account and round: no account reaches the limit.
        QStringList emails;
        for (int i = 0; i < 6; ++i) {
            emails.append(QStringLiteral("storm%1@example.com").arg(i));
            QVERIFY(m_calls.addAccount(emails.last(), "Storm1234") > 0);
        }

        RawClient pinger(m_service.port());
        QVERIFY(pinger.connected());
        std::vector<qint64> latencies;
        for (int round = 0; round < 4; ++round) {
            std::vector<std::unique_ptr<RawClient>> storm;
            for (int i = 0; i < 20; ++i) {
                storm.push_back(std::make_unique<RawClient>(m_service.port()));
                QVERIFY(storm.back()->connected());
            }
            for (int i = 0; i < 20; ++i) {
                const QString pass = i % 2 ? QStringLiteral("Storm1234") : QStringLiteral("Wrong1234");
                storm[std::size_t(i)]->send(
                    request("/app1/dlogin", jsonText(ServiceCalls::loginBody(emails[(i / 2) % 6], pass))));
            }
            std::vector<bool> done(storm.size(), false);
            while (std::count(done.begin(), done.end(), true) < qsizetype(storm.size())) {
                QElapsedTimer clock;
                clock.start();
                pinger.send(request("/app1/ping", "{}"));
                QCOMPARE(RawClient::envelopeOf(pinger.answer(5000)), Json::parse(kPingOk.toStdString()));
                latencies.push_back(clock.nsecsElapsed() / 1000);
                for (std::size_t i = 0; i < storm.size(); ++i)
                    done[i] = done[i] || storm[i]->poll();
            }
            for (std::size_t i = 0; i < storm.size(); ++i) {
                const QString error = ServiceCalls::error(RawClient::envelopeOf(storm[i]->answer(1000)));
                QCOMPARE(error, i % 2 ? QString() : QStringLiteral("error_password"));
            }
        }
        std::sort(latencies.begin(), latencies.end());
        const qint64 p99 = latencies[std::size_t(double(latencies.size() - 1) * 0.99)];
        QVERIFY2(latencies.size() >= 20, qPrintable(QString::number(latencies.size())));
        qInfo() << "ping p99" << p99 << "us of" << latencies.size() << "pings";
        QVERIFY2(p99 < 50000, qPrintable(QStringLiteral("p99 %1 us of %2 pings").arg(p99).arg(latencies.size())));
    }

    // Killed with SIGKILL in the middle of a stream of writes, the service loses none it acknowledged.
    void killDuringWrites() {
        ServiceProcess crashing;
        QVERIFY(crashing.start());
        ServiceCalls calls(crashing);
        const QByteArray token = calls.token(kOwner, QStringLiteral("Demo1234"));
        QVERIFY(!token.isEmpty());
        const auto write = [&token](int round, int i) {
            Json body = Json::parse(R"({"sid":1,"uid":1,"email":"owner@example.com","isletme":"TR0600012345"})");
            body["name"] = QStringLiteral("Name %1-%2").arg(round).arg(i).toStdString();
            return request("/app1/updateinfo", jsonText(body), token);
        };
        for (int round = 0; round < 3; ++round) {
            RawClient client(crashing.port());
            QVERIFY(client.connected());
            const int writes = 300 + 150 * round;
            int acknowledged = -1;
            for (int i = 0; i < writes; ++i) {
                client.send(write(round, i));
                QCOMPARE(ServiceCalls::error(RawClient::envelopeOf(client.answer(5000))), QString());
                acknowledged = i;
            }
            client.send(write(round, writes)); // in flight when the process dies
            crashing.killHard();
            QVERIFY(crashing.restart());
            const QString stored = ServiceDb(crashing.dataDir(), ServiceDb::Mode::ReadOnly)
                                       .scalar(QStringLiteral("SELECT isim FROM accounts WHERE id = 1"))
                                       .toString();
            QVERIFY2(stored == QStringLiteral("Name %1-%2").arg(round).arg(acknowledged) ||
                         stored == QStringLiteral("Name %1-%2").arg(round).arg(writes),
                     qPrintable(stored));
        }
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
