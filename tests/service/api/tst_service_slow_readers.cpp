// Clients that take a long answer slowly: a steady reader gets it whole however long it takes, one that
// stops taking it is cut after the deadline of silence and the log says how much went out; a stop lets
// the answers under way finish within its bound and cuts the rest short of their length; a flood of new
// connections never evicts one whose answer is still on its way. Against the real executable on copies of
// one seeded benchmark farm, with the deadline shortened by its option.
#include "raw_client.h"
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"

#include <QDate>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>
#include <memory>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

constexpr int kDeadlineSeconds = 2;

bool copyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

// A client behind a slow line: small buffers, and at most `rate` bytes a second taken from them.
class SlowReader {
public:
    explicit SlowReader(quint16 port) {
        m_socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 16 * 1024);
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.setReadBufferSize(64 * 1024);
    }
    bool send(const QByteArray& request) {
        if (!m_socket.waitForConnected(5000))
            return false;
        m_socket.write(request);
        return m_socket.waitForBytesWritten(5000);
    }
    // Sends and waits for the answer's first bytes.
    bool ask(const QByteArray& request) { return send(request) && m_socket.waitForReadyRead(60000); }
    // Reads at `rate` until the answer is whole, the service closes, or `stopAt` bytes are in (then the
    // client stops taking anything). `progress` hears the count of every read.
    void read(qint64 rate, qint64 stopAt = -1, const std::function<void(qint64)>& progress = {}) {
        QElapsedTimer clock;
        clock.start();
        const qint64 start = m_answer.size();
        while (!whole() && (stopAt < 0 || m_answer.size() < stopAt)) {
            const qint64 allowed = rate * clock.elapsed() / 1000 - (m_answer.size() - start);
            if (allowed <= 0) {
                QThread::msleep(5); // the line's pace, not a wait for a state
                continue;
            }
            if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(20000))
                break;
            m_answer += m_socket.read(std::min<qint64>(allowed, m_socket.bytesAvailable()));
            if (progress)
                progress(m_answer.size());
        }
    }
    // Everything left, as fast as it comes, until the service closes.
    void readToClose() {
        m_socket.setReadBufferSize(0);
        while (!whole() && (m_socket.bytesAvailable() > 0 || m_socket.waitForReadyRead(20000)))
            m_answer += m_socket.readAll();
    }
    qint64 bodyLength() const {
        const qsizetype head = m_answer.indexOf("\r\n\r\n");
        if (head < 0)
            return -1;
        for (const QByteArray& line : m_answer.left(head).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                return line.mid(15).trimmed().toLongLong();
        }
        return -1;
    }
    qint64 bodyReceived() const {
        const qsizetype head = m_answer.indexOf("\r\n\r\n");
        return head < 0 ? 0 : m_answer.size() - head - 4;
    }
    bool whole() const { return bodyLength() >= 0 && bodyReceived() >= bodyLength(); }
    void clear() { m_answer.clear(); }
    // One turn among several readers: takes what the rate allows by now, waiting a millisecond at most.
    void step(qint64 rate) {
        if (!m_clock.isValid())
            m_clock.start();
        const qint64 allowed = rate * m_clock.elapsed() / 1000 - m_answer.size();
        if (allowed <= 0 || whole())
            return;
        if (m_socket.bytesAvailable() == 0)
            m_socket.waitForReadyRead(1);
        m_answer += m_socket.read(std::min<qint64>(allowed, m_socket.bytesAvailable()));
    }
    // The body read as JSON; discarded (not an object) when it is not whole.
    Json envelope() const { return RawClient::envelopeOf(m_answer); }

private:
    QTcpSocket m_socket;
    QByteArray m_answer;
    QElapsedTimer m_clock;
};

} // namespace

class TestServiceSlowReaders : public QObject {
    Q_OBJECT

    QTemporaryDir m_seeded;
    std::vector<std::unique_ptr<QTemporaryDir>> m_copies;
    QByteArray m_token;
    qint64 m_farm = 0;
    qint64 m_yearRows = 0;
    qint64 m_yearEvents = 0;
    // One day for the whole run: the rows are counted once, and a run that passes midnight would otherwise
    // ask for a window a day later than the one it counted.
    QDate m_today = QDate::currentDate();

    QString daysAgo(int days) const { return m_today.addDays(-days).toString(Qt::ISODate); }

    // A service of its own on a copy of the seeded farm.
    std::unique_ptr<ServiceProcess> service(const QStringList& args, int descriptorLimit = 0) {
        m_copies.push_back(std::make_unique<QTemporaryDir>());
        if (!copyFolder(m_seeded.path(), m_copies.back()->path()))
            return nullptr;
        auto process = std::make_unique<ServiceProcess>();
        process->setCaptureOutput(true);
        process->setDescriptorLimit(descriptorLimit);
        if (!process->start(args, m_copies.back()->path()))
            return nullptr;
        return process;
    }
    QByteArray milkRequest(int fromDaysAgo) const {
        const Json body = {{"sid", m_farm},
                           {"email", ""},
                           {"units", "lt"},
                           {"start", daysAgo(fromDaysAgo).toStdString()},
                           {"end", daysAgo(0).toStdString()}};
        return rawRequest("/app1/bireymilk1", jsonText(body), m_token);
    }
    QByteArray eventLogRequest() const {
        const Json body = {{"sid", m_farm},
                           {"email", ""},
                           {"start", daysAgo(365).toStdString() + " 00:00:00"},
                           {"end", daysAgo(0).toStdString() + " 23:59:59"}};
        return rawRequest("/app1/eventlist", jsonText(body), m_token);
    }

private slots:
    void initTestCase() {
        ServiceProcess seeding;
        seeding.setStartTimeout(120000);
        QVERIFY(seeding.start({QStringLiteral("--seed"), QStringLiteral("bench:4000")}, m_seeded.path()));
        ServiceCalls calls(seeding);
        const Json login = calls.call(
            QStringLiteral("dlogin"),
            ServiceCalls::loginBody(QStringLiteral("bench@example.com"), QStringLiteral("Bench1234")));
        m_token = QByteArray::fromStdString(login["data"]["token"].get<std::string>());
        m_farm = login["data"]["id"].get<qint64>();
        QVERIFY(seeding.stop());
        ServiceDb db(m_seeded.path(), ServiceDb::Mode::ReadOnly);
        m_yearRows = db.scalar(QStringLiteral("SELECT count(*) FROM cow_milk WHERE farm_id = ? AND mdate >= ?"),
                               {m_farm, daysAgo(365)})
                         .toLongLong();
        QVERIFY(m_yearRows > 20000);
        m_yearEvents =
            db.scalar(QStringLiteral("SELECT count(*) FROM events e JOIN animals a ON a.id = e.animal_id "
                                     "WHERE e.farm_id = ? AND a.status IN ('live', 'disposed') "
                                     "AND e.date >= ? AND e.date < ?"),
                      {m_farm, daysAgo(365), daysAgo(-1)})
                .toLongLong();
        QVERIFY(m_yearEvents > 20000);
    }

    // A year's per-cow milk taken at a steady rate for several times the deadline arrives whole: the
    // deadline counts the silence, not the time since the request. A reader that then stops taking
    // anything is cut once the deadline passes, and the log line says so with what went out.
    void steadyReaderGetsAllStalledReaderIsCut() {
        const std::unique_ptr<ServiceProcess> limited =
            service({QStringLiteral("--answer-deadline"), QString::number(kDeadlineSeconds)});
        QVERIFY(limited);
        constexpr qint64 kRate = 1024 * 1024;
        SlowReader steady(limited->port());
        QVERIFY(steady.ask(milkRequest(365)));
        steady.read(kRate);
        QVERIFY2(steady.whole(), qPrintable(QString::number(steady.bodyReceived())));
        // At this rate the list took at least three deadlines to read.
        QVERIFY(steady.bodyLength() > 3 * kDeadlineSeconds * kRate);
        QCOMPARE(ServiceCalls::error(steady.envelope()), QString());
        QCOMPARE(qint64(steady.envelope()["data"]["list"].size()), m_yearRows);

        SlowReader stalled(limited->port());
        QVERIFY(stalled.ask(milkRequest(365)));
        stalled.read(kRate, 512 * 1024);
        QTRY_VERIFY_WITH_TIMEOUT(limited->output().contains("cut (client took nothing"), 30000);
        stalled.readToClose();
        QVERIFY(!stalled.whole());
        QVERIFY(stalled.envelope().is_null());
        const QByteArray log = limited->output();
        const QByteArray line = log.mid(log.indexOf("cut (client took nothing") - 200, 400);
        QVERIFY2(line.contains("bireymilk1 5 200 -") &&
                     line.contains(QByteArray(" of " + QByteArray::number(stalled.bodyLength()) + " body bytes sent")),
                 line.constData());
    }

    // SIGTERM while a long answer goes out: within the drain bound it still arrives whole and the service
    // then ends cleanly; a client that stops taking it is cut at the bound, gets a connection closed short
    // of the announced length, and the log names the cut.
    void stopDrainsAnswersInFlight_data() {
        QTest::addColumn<int>("drainSeconds");
        QTest::addColumn<bool>("readerStalls");
        QTest::newRow("reader keeps taking") << 10 << false;
        QTest::newRow("reader stops, bound passes") << 1 << true;
    }
    void stopDrainsAnswersInFlight() {
        QFETCH(int, drainSeconds);
        QFETCH(bool, readerStalls);
        const std::unique_ptr<ServiceProcess> stopping =
            service({QStringLiteral("--stop-drain"), QString::number(drainSeconds)});
        QVERIFY(stopping);
        SlowReader reader(stopping->port());
        QVERIFY(reader.ask(milkRequest(365)));
        bool terminated = false;
        reader.read(2 * 1024 * 1024, readerStalls ? 1024 * 1024 : -1, [&](qint64 got) {
            if (!terminated && got > 512 * 1024) {
                stopping->terminate();
                terminated = true;
            }
        });
        QVERIFY(terminated);
        if (readerStalls)
            QVERIFY(stopping->stopped(20000));
        reader.readToClose();
        if (!readerStalls)
            QVERIFY(stopping->stopped(20000));
        const QByteArray log = stopping->output();
        if (readerStalls) {
            QVERIFY(!reader.whole());
            QVERIFY(reader.envelope().is_null());
            QVERIFY2(log.contains("answers not out after") && log.contains("cut (the service stops)"),
                     log.right(2000).constData());
        } else {
            QVERIFY2(reader.whole(), qPrintable(QString::number(reader.bodyReceived())));
            QCOMPARE(qint64(reader.envelope()["data"]["list"].size()), m_yearRows);
            QVERIFY2(log.contains("stopping: every answer went out"), log.right(2000).constData());
        }
    }

    // Eight clients reading a year's per-cow milk or event log at once, slowly, hold no copy of it each in
    // the service: while they read, it holds less than a quarter of a list more per client, and once they
    // have their lists whole its memory is within a fifth of what it was before. Before is after a first
    // round of eight lists asked at once and read fast, which fills every reader's page cache as any list
    // does; in the measured round each list is asked once the one before is on its way, so what is measured
    // is what the slow clients hold, not eight lists being worked out at once.
    void memoryStaysBoundedWithSlowReaders_data() {
        QTest::addColumn<QByteArray>("endpoint");
        QTest::newRow("per-cow milk") << QByteArray("bireymilk1");
        QTest::newRow("event log") << QByteArray("eventlist");
    }
    void memoryStaysBoundedWithSlowReaders() {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("the sanitizer's own bookkeeping outweighs what the answers hold");
#endif
        QFETCH(QByteArray, endpoint);
        const bool milk = endpoint == "bireymilk1";
        const QByteArray request = milk ? milkRequest(365) : eventLogRequest();
        const auto rowsOf = [milk](const Json& envelope) {
            return qint64(milk ? envelope["data"]["list"].size() : envelope["data"].size());
        };
        const std::unique_ptr<ServiceProcess> serving = service({});
        QVERIFY(serving);
        qint64 length = 0;
        const auto round = [&](bool atOnce, qint64 rate) {
            std::vector<std::unique_ptr<SlowReader>> readers;
            for (int i = 0; i < 8; ++i) {
                readers.push_back(std::make_unique<SlowReader>(serving->port()));
                if (atOnce)
                    QVERIFY(readers.back()->send(request));
                else
                    QVERIFY(readers.back()->ask(request));
            }
            const QDeadlineTimer deadline(90000);
            while (!std::all_of(readers.begin(), readers.end(), [](const auto& r) { return r->whole(); }) &&
                   !deadline.hasExpired()) {
                for (const auto& reader : readers)
                    reader->step(rate);
            }
            for (const auto& reader : readers)
                QCOMPARE(rowsOf(reader->envelope()), milk ? m_yearRows : m_yearEvents);
            length = readers.front()->bodyLength();
        };
        const qint64 pid = serving->processId();
        const QByteArray line = endpoint + " 5 200 - ";
        const auto delivered = [&] { return serving->output().count(line); };
        round(true, 1024 * 1024 * 1024);
        QTRY_COMPARE_WITH_TIMEOUT(delivered(), 8, 10000);
        const qint64 before = statusKb(pid, "VmRSS");
        // The peak starts again from here.
        QFile peak(QStringLiteral("/proc/%1/clear_refs").arg(pid));
        QVERIFY(peak.open(QIODevice::WriteOnly) && peak.write("5") == 1);
        peak.close();
        round(false, 1024 * 1024);
        QTRY_COMPARE_WITH_TIMEOUT(delivered(), 16, 10000);
        const qint64 peakKb = statusKb(pid, "VmHWM");
        QVERIFY2((peakKb - before) * 1024 < 8 * length / 4,
                 qPrintable(QStringLiteral("%1 kB before, %2 kB at the peak, lists of %3 bytes")
                                .arg(before)
                                .arg(peakKb)
                                .arg(length)));
        // What the answers used is given back as each ends.
        QTRY_VERIFY2_WITH_TIMEOUT(statusKb(pid, "VmRSS") * 5 <= before * 6,
                                  qPrintable(QStringLiteral("%1 kB before, %2 kB after")
                                                 .arg(before)
                                                 .arg(statusKb(pid, "VmRSS"))),
                                  5000);
    }

    // Under a descriptor limit that leaves each network thread room for two connections, a crowd of new
    // connections evicts idle ones but never one whose answer is still on its way to a client that has
    // not read it yet (in the service's buffer or the system's): that client then reads the answer whole,
    // and its connection is still open for the next request.
    void evictionSparesAnswerOnItsWay() {
        const std::unique_ptr<ServiceProcess> limited = service({}, 64);
        QVERIFY(limited);
        SlowReader waiting(limited->port());
        QVERIFY(waiting.ask(milkRequest(1)));
        std::vector<std::unique_ptr<QTcpSocket>> crowd;
        for (int i = 0; i < 60; ++i) {
            crowd.push_back(std::make_unique<QTcpSocket>());
            crowd.back()->connectToHost(QHostAddress::LocalHost, limited->port());
            QVERIFY(crowd.back()->waitForConnected(5000));
            crowd.back()->write(rawRequest("/app1/ping", "{}"));
        }
        // The service has taken every one of the crowd once each is answered or closed for room; some were.
        const auto closed = [&] {
            return std::count_if(crowd.begin(), crowd.end(), [](const auto& socket) {
                return socket->state() != QAbstractSocket::ConnectedState;
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(crowd.begin(), crowd.end(),
                                             [](const auto& socket) {
                                                 return socket->state() != QAbstractSocket::ConnectedState ||
                                                        socket->bytesAvailable() > 0;
                                             }),
                                 30000);
        QVERIFY(closed() > 0);
        waiting.readToClose();
        QVERIFY2(waiting.whole(), qPrintable(QString::number(waiting.bodyReceived())));
        QCOMPARE(ServiceCalls::error(waiting.envelope()), QString());
        // Not closed behind its answer either: the connection takes its next request.
        waiting.clear();
        QVERIFY(waiting.ask(rawRequest("/app1/ping", "{}")));
        waiting.readToClose();
        QCOMPARE(waiting.envelope(), Json::parse(R"({"error":"","data":true})"));
    }
};

QTEST_GUILESS_MAIN(TestServiceSlowReaders)
#include "tst_service_slow_readers.moc"
