// The global feed catalogue of the feed-and-rations family, read through its GET route of the real service.
#include "service_process.h"

#include <QtTest>
#include <algorithm>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// One service process, started once, answers all the tests here. Qt Test pairs each slot with the
// function of the same name ending in _data and runs the slot once per row. The catalogue test
// goes from the envelope to the order of keys and rows and then to sample feeds; the refusals test
// compares status and whole body.
class TestServiceFeeds : public QObject {
    Q_OBJECT

    ServiceProcess m_service;

private slots:
    // Runs once before the tests; if the start fails, Qt Test skips them all.
    void initTestCase() {
        QVERIFY(m_service.start({QStringLiteral("--seed-date"), QStringLiteral("2025-03-10")}));
    }

    // Only the names change with the language: the ids, groups and figures checked below are the
    // same for both rows.
    void feedCatalogue_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("salt");
        QTest::newRow("Turkish") << "tr"
                                 << "Süt yemi (%19 HP)"
                                 << "Tuz";
        QTest::newRow("English") << "en"
                                 << "Dairy concentrate (19% CP)"
                                 << "Salt";
    }
    void feedCatalogue() {
        QFETCH(QString, lang);
        QFETCH(QString, first);
        QFETCH(QString, salt);

        const ServiceProcess::HttpReply reply =
            m_service.send("GET", QStringLiteral("/app1/feedlist/") + lang, {}, {}, {});
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.contentType, QByteArray("application/json; charset=utf-8"));
        const Json envelope = Json::parse(reply.body.toStdString());
        QCOMPARE(envelope["error"], Json(""));
        const Json& feeds = envelope["data"];
        QVERIFY(feeds.is_array());
        // A wrong count ends the test here, so front() below is never called on an empty array.
        QCOMPARE(feeds.size(), std::size_t(31));

        // The order counts too: ordered_json keeps the keys as the reply wrote them.
        const QStringList keys{"id", "name", "grup", "km", "me",  "hp",  "ndf",  "ca",  "p",
                               "na", "k",    "cl",   "s",  "min", "max", "step", "stok"};
        // Sorts before any real group code, so the first feed passes the comparison.
        std::pair<std::string, qint64> previous{"", 0};
        for (const Json& feed : feeds) {
            QStringList got;
            for (auto it = feed.begin(); it != feed.end(); ++it) {
                // Appending first makes the list's size the key's position: km is the fourth, so
                // the check starts there and passes over id, name and grup.
                got.append(QString::fromStdString(it.key()));
                // Every figure is a real, written with a fraction.
                if (got.size() > 3)
                    QVERIFY2(it->is_number_float(), it.key().c_str());
            }
            QCOMPARE(got, keys);
            QVERIFY(feed["id"].is_number_integer());
            const std::pair<std::string, qint64> current{feed["grup"].get<std::string>(),
                                                         feed["id"].get<qint64>()};
            // Strictly less, so a feed listed twice in a group fails as well.
            QVERIFY2(previous < current, current.first.c_str()); // by group code, then id
            previous = current;
        }
        QCOMPARE(feeds.front()["name"], Json(first.toStdString()));
        // Id 21 comes before id 1 because the group code is compared first, and feed 1 is in
        // "kaba".
        QCOMPARE(feeds.front()["id"], Json(21));

        // One whole row, as the catalogue gives it.
        const auto salty =
            std::find_if(feeds.begin(), feeds.end(), [](const Json& f) { return f["id"] == 29; });
        QVERIFY(salty != feeds.end());
        QCOMPARE((*salty)["name"], Json(salt.toStdString()));
        Json expected = Json::parse(
            "{\"id\":29,\"name\":\"\",\"grup\":\"vitmin\",\"km\":100.0,\"me\":0.0,\"hp\":0.0,\"ndf\":0.0,"
            "\"ca\":0.0,\"p\":0.0,\"na\":39.0,\"k\":0.0,\"cl\":60.0,\"s\":0.0,\"min\":0.0,\"max\":0.1,"
            "\"step\":0.01,\"stok\":0.0}");
        // Assigning to a key that exists keeps its place, so name stays second in the dump.
        expected["name"] = salt.toStdString();
        // Compared as text because Json equality treats 100 and 100.0 as equal; the dump tells
        // them apart and shows the key order.
        QCOMPARE(QByteArray::fromStdString(salty->dump()), QByteArray::fromStdString(expected.dump()));
        const auto alfalfa =
            std::find_if(feeds.begin(), feeds.end(), [](const Json& f) { return f["id"] == 1; });
        QCOMPARE((*alfalfa)["ca"], Json(1.4));
        QCOMPARE((*alfalfa)["p"], Json(0.26));
        QCOMPARE((*alfalfa)["grup"], Json("kaba"));
    }

    // An unknown or missing language is still a 200 with an error envelope; a wrong path depth or
    // method gets an HTTP status and an empty body.
    void feedCatalogueRefusals_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QByteArray invalid = R"({"error":"svcerr_invalid","data":null})";
        QTest::newRow("another language") << QByteArray("GET") << "/app1/feedlist/de" << 200 << invalid;
        QTest::newRow("language in capitals") << QByteArray("GET") << "/app1/feedlist/TR" << 200 << invalid;
        QTest::newRow("no language") << QByteArray("GET") << "/app1/feedlist/" << 200 << invalid;
        QTest::newRow("deeper") << QByteArray("GET") << "/app1/feedlist/tr/x" << 404 << QByteArray();
        QTest::newRow("POST") << QByteArray("POST") << "/app1/feedlist/tr" << 405 << QByteArray();
    }
    void feedCatalogueRefusals() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const ServiceProcess::HttpReply reply =
            m_service.send(method, path, method == "POST" ? "{}" : QByteArray());
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.body, body);
    }
};

QTEST_GUILESS_MAIN(TestServiceFeeds)
#include "tst_service_feeds.moc"
