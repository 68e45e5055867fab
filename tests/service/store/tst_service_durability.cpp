// A crash in the middle of a stream of writes loses none that the service acknowledged. Against the real
// executable, killed with SIGKILL.
#include "raw_client.h"
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

const QString kOwner = QStringLiteral("owner@example.com");

} // namespace

class TestServiceDurability : public QObject {
    Q_OBJECT

private slots:
    // Killed with SIGKILL in the middle of a stream of writes, the service loses none it acknowledged.
    void killDuringWrites() {
        ServiceProcess crashing;
        QVERIFY(crashing.start());
        ServiceCalls calls(crashing);
        const QByteArray token = calls.token(kOwner, QStringLiteral("Demo1234"));
        QVERIFY(!token.isEmpty());
        const auto write = [&token](int round, int i) {
            Json body =
                Json::parse(R"({"sid":1,"uid":1,"email":"owner@example.com","isletme":"TR0600012345"})");
            body["name"] = QStringLiteral("Name %1-%2").arg(round).arg(i).toStdString();
            return rawRequest("/app1/updateinfo", jsonText(body), token);
        };
        for (int round = 0; round < 4; ++round) {
            RawClient client(crashing.port());
            QVERIFY(client.connected());
            const int writes = 600 + 250 * round; // some four thousand in all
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

QTEST_GUILESS_MAIN(TestServiceDurability)
#include "tst_service_durability.moc"
