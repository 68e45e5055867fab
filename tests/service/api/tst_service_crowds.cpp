// Many connections at once: a crowd of idle and trickling connections under a small descriptor limit, and
// a storm of sign-ins, neither of which keeps the service from answering. Against the real executable.
#include "raw_client.h"
#include "service_calls.h"
#include "service_process.h"

#include <QElapsedTimer>
#include <QtTest>
#include <memory>
#include <unistd.h>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

const QByteArray kPingOk = R"({"error":"","data":true})";

} // namespace

class TestServiceCrowds : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls = ServiceCalls(m_service);

private slots:
    void initTestCase() { QVERIFY(m_service.start()); }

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

        const std::vector<std::unique_ptr<QTcpSocket>> crowd = idleAndTricklingCrowd(limited.port(), 100);
        QTest::qWait(500); // the trickling half sends its next line a while later, as a slow client does
        for (std::size_t i = 1; i < crowd.size(); i += 2) {
            if (crowd[i]->state() == QAbstractSocket::ConnectedState) {
                crowd[i]->write("X-Slow: 1\r\n");
                crowd[i]->waitForBytesWritten(50);
            }
        }

        RawClient newcomer(limited.port());
        QVERIFY(newcomer.connected());
        newcomer.send(rawRequest("/app1/ping", "{}"));
        const QByteArray answer = newcomer.answer(10000);
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.constData());

        // A service that spins would have used about as much CPU as time passed: nothing else could tell
        // that it does not. Its own CPU time, unlike the wall time, does not grow on a busy machine.
        QTest::qWait(1500);
        const double seconds = double(wall.elapsed()) / 1000.0;
        const double cpu = double(cpuTicks(servicePid) - cpuBefore) / double(sysconf(_SC_CLK_TCK));
        QVERIFY2(cpu < 0.25 * seconds,
                 qPrintable(QStringLiteral("%1 s of CPU in %2 s").arg(cpu).arg(seconds)));
        QVERIFY(limited.isRunning());
    }

    // Twenty sign-ins at once, right and wrong passwords mixed: ping is answered throughout (how fast is no
    // property a test can hold on a busy machine: bench/hardening/bench_service_crowds prints it).
    void signInStorm() {
        // Two wrong passwords per account and round: no account reaches the limit.
        QStringList emails;
        for (int i = 0; i < 6; ++i) {
            emails.append(QStringLiteral("storm%1@example.com").arg(i));
            QVERIFY(m_calls.addAccount(emails.last(), "Storm1234") > 0);
        }

        RawClient pinger(m_service.port());
        QVERIFY(pinger.connected());
        int pings = 0;
        for (int round = 0; round < 4; ++round) {
            std::vector<std::unique_ptr<RawClient>> storm;
            for (int i = 0; i < 20; ++i) {
                storm.push_back(std::make_unique<RawClient>(m_service.port()));
                QVERIFY(storm.back()->connected());
            }
            for (int i = 0; i < 20; ++i) {
                const QString pass = i % 2 ? QStringLiteral("Storm1234") : QStringLiteral("Wrong1234");
                storm[std::size_t(i)]->send(
                    rawRequest("/app1/dlogin", jsonText(ServiceCalls::loginBody(emails[(i / 2) % 6], pass))));
            }
            std::vector<bool> done(storm.size(), false);
            while (std::count(done.begin(), done.end(), true) < qsizetype(storm.size())) {
                pinger.send(rawRequest("/app1/ping", "{}"));
                QCOMPARE(RawClient::envelopeOf(pinger.answer(10000)), Json::parse(kPingOk.toStdString()));
                ++pings;
                for (std::size_t i = 0; i < storm.size(); ++i)
                    done[i] = done[i] || storm[i]->poll();
            }
            for (std::size_t i = 0; i < storm.size(); ++i) {
                const QString error = ServiceCalls::error(RawClient::envelopeOf(storm[i]->answer(1000)));
                QCOMPARE(error, i % 2 ? QString() : QStringLiteral("error_password"));
            }
        }
        QVERIFY2(pings >= 4, qPrintable(QString::number(pings)));
    }
};

QTEST_GUILESS_MAIN(TestServiceCrowds)
#include "tst_service_crowds.moc"
