// The per-cow milk list of a large farm: it arrives whole, with every stored row in its order and its sums
// taken over the same rows, names written as stored, and a ping is answered while the list is still on its
// way to a client that does not read it yet. Against the real executable with a seeded benchmark farm.
#include "raw_client.h"
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"

#include <QDate>
#include <QtTest>
#include <cmath>
#include <set>

using Json = nlohmann::ordered_json;

namespace {

QString daysAgo(int days) {
    return QDate::currentDate().addDays(-days).toString(Qt::ISODate);
}

int timeRank(const std::string& period) {
    return period == "m" ? 0 : period == "n" ? 1 : period == "e" ? 2 : 3;
}

} // namespace

class TestServiceCowMilkReads : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls = ServiceCalls(m_service);
    QByteArray m_token;
    qint64 m_farm = 0;

    Json rangeBody(int fromDaysAgo) const {
        return {{"sid", m_farm},
                {"email", ""},
                {"units", "lt"},
                {"start", daysAgo(fromDaysAgo).toStdString()},
                {"end", daysAgo(0).toStdString()}};
    }

private slots:
    void initTestCase() {
        m_service.setStartTimeout(120000);
        QVERIFY(m_service.start({QStringLiteral("--seed"), QStringLiteral("bench:4000")}));
        const Json login = m_calls.call(
            QStringLiteral("dlogin"),
            ServiceCalls::loginBody(QStringLiteral("bench@example.com"), QStringLiteral("Bench1234")));
        m_token = QByteArray::fromStdString(login["data"]["token"].get<std::string>());
        const qint64 shareId = login["data"]["shareId"].get<qint64>();
        m_farm = shareId > 0 ? shareId : login["data"]["id"].get<qint64>();
        QVERIFY(!m_token.isEmpty());
    }

    // Every stored row of the range once, in the list's order, with the stored values; the sums are those
    // of "bireymilkperiod" and of the rows listed. Names with quotes, a backslash, a control character and
    // letters beyond ASCII come back as stored.
    void wholeListAsStored() {
        ServiceDb db(m_service.dataDir());
        QVERIFY(db.isOpen());
        const QString odd = QStringLiteral("Sar\u0131 \"K\u0131z\" \\ a\u0001b\tc\u00e7");
        QVERIFY(db.exec(QStringLiteral("UPDATE animals SET name = ? WHERE id = (SELECT MIN(animal_id) FROM "
                                       "cow_milk WHERE farm_id = ?)"),
                        {odd, m_farm}));
        const QList<QVariantList> stored =
            db.rows(QStringLiteral(
                        "SELECT c.id, c.animal_id, a.kupe, a.name, c.milk, c.mdate, c.period FROM cow_milk c "
                        "JOIN animals a ON a.id = c.animal_id WHERE c.farm_id = ? AND c.mdate >= ? "
                        "AND c.mdate <= ?"),
                    {m_farm, daysAgo(365), daysAgo(0)});
        QVERIFY(stored.size() > 20000);

        const Json reply = m_calls.call(QStringLiteral("bireymilk1"), rangeBody(365), m_token);
        QCOMPARE(ServiceCalls::error(reply), QString());
        const Json& list = reply["data"]["list"];
        QCOMPARE(qsizetype(list.size()), stored.size());

        std::map<qint64, QVariantList> byId;
        for (const QVariantList& row : stored)
            byId[row[0].toLongLong()] = row;
        double milk = 0;
        std::set<std::string> days;
        std::set<std::pair<std::string, qint64>> cowDays;
        bool oddSeen = false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& item = list[i];
            const auto row = byId.find(item["id"].get<qint64>());
            QVERIFY(row != byId.end());
            QCOMPARE(item["hid"].get<qint64>(), row->second[1].toLongLong());
            QCOMPARE(QString::fromStdString(item["kupe"].get<std::string>()), row->second[2].toString());
            QCOMPARE(QString::fromStdString(item["name"].get<std::string>()), row->second[3].toString());
            QVERIFY(item["milk"].is_number_float());
            QCOMPARE(std::llround(item["milk"].get<double>() * 100), row->second[4].toLongLong());
            QCOMPARE(QString::fromStdString(item["mdate"].get<std::string>()), row->second[5].toString());
            QCOMPARE(QString::fromStdString(item["period"].get<std::string>()), row->second[6].toString());
            oddSeen = oddSeen || item["name"] == odd.toStdString();
            if (i > 0) {
                const Json& before = list[i - 1];
                const auto key = [](const Json& j) {
                    return std::make_tuple(j["mdate"].get<std::string>(), timeRank(j["period"]),
                                           j["kupe"].get<std::string>(), j["id"].get<qint64>());
                };
                QVERIFY2(key(before) < key(item), item.dump().c_str());
            }
            milk += item["milk"].get<double>();
            days.insert(item["mdate"].get<std::string>());
            cowDays.emplace(item["mdate"].get<std::string>(), item["hid"].get<qint64>());
        }
        QVERIFY(oddSeen);

        const Json sum = reply["data"]["sum"];
        QCOMPARE(sum, m_calls.call(QStringLiteral("bireymilkperiod"), rangeBody(365), m_token)["data"]);
        QCOMPARE(std::llround(sum["milk"].get<double>() * 100), std::llround(milk * 100));
        QCOMPARE(sum["days"].get<double>(), double(days.size()));
        QCOMPARE(sum["perday"].get<double>(), std::round(milk / double(days.size()) * 100) / 100);
        QCOMPARE(sum["percow"].get<double>(), std::round(milk / double(cowDays.size()) * 100) / 100);
    }

    // A client that reads nothing yet holds a list larger than the sockets can buffer: a ping sent after it
    // is answered while the list is not through, and then the list arrives whole.
    void pingWhileTheListIsOnItsWay() {
        QTcpSocket slow;
        slow.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 16 * 1024);
        slow.connectToHost(QHostAddress::LocalHost, m_service.port());
        QVERIFY(slow.waitForConnected(5000));
        slow.setReadBufferSize(16 * 1024);
        slow.write(rawRequest("/app1/bireymilk1", jsonText(rangeBody(365)), m_token));
        QVERIFY(slow.waitForBytesWritten(5000));
        // The list is being written once its first bytes are in.
        QVERIFY(slow.waitForReadyRead(60000));

        for (int i = 0; i < 3; ++i) {
            RawClient pinger(m_service.port());
            QVERIFY(pinger.connected());
            pinger.send(rawRequest("/app1/ping", "{}"));
            QCOMPARE(RawClient::envelopeOf(pinger.answer(30000)), Json::parse(R"({"error":"","data":true})"));
        }

        slow.setReadBufferSize(0);
        QByteArray answer;
        qsizetype length = -1;
        qsizetype headEnd = -1;
        while (length < 0 || answer.size() < headEnd + 4 + length) {
            if (slow.bytesAvailable() == 0 && !slow.waitForReadyRead(60000))
                break;
            answer += slow.readAll();
            if (headEnd < 0 && (headEnd = answer.indexOf("\r\n\r\n")) >= 0) {
                const QByteArray head = answer.left(headEnd).toLower();
                const qsizetype at = head.indexOf("content-length:");
                QVERIFY(at >= 0);
                length = head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
            }
        }
        // Larger than what the service's send buffer and this client's small buffers hold, so the pings
        // above were answered before the list was through.
        QFile wmem(QStringLiteral("/proc/sys/net/ipv4/tcp_wmem"));
        QVERIFY(wmem.open(QIODevice::ReadOnly));
        const qsizetype sendBuffer =
            QString::fromLatin1(wmem.readAll()).split(QLatin1Char('\t')).last().trimmed().toLongLong();
        QVERIFY2(length > sendBuffer + 1024 * 1024,
                 qPrintable(QStringLiteral("%1 %2").arg(length).arg(sendBuffer)));
        QCOMPARE(answer.size(), headEnd + 4 + length);
        const Json envelope = RawClient::envelopeOf(answer);
        QCOMPARE(ServiceCalls::error(envelope), QString());
        QCOMPARE(envelope["data"],
                 m_calls.call(QStringLiteral("bireymilk1"), rangeBody(365), m_token)["data"]);
    }
};

QTEST_GUILESS_MAIN(TestServiceCowMilkReads)
#include "tst_service_cow_milk_reads.moc"
