// Bulk entry on the real service: the animals with the flags of the one state module, a bulk insemination
// that moves open cows to pregnant in every reader, and the refusals, none of which stores an event.
#include "farm_fixture.h"
#include "service_calls.h"
#include "service_process.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

constexpr qint64 kFarm = 4;
constexpr qint64 kOtherFarm = 3;
const std::string kOwner = "newcomer@example.com";

} // namespace

class TestServiceBulkEvents : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls{m_service};
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;
    QByteArray m_reader; // hr only
    QList<qint64> m_open;
    qint64 m_calved = 0; // calved 100 days ago
    qint64 m_heifer = 0;
    qint64 m_bull = 0;
    qint64 m_disposed = 0;
    qint64 m_foreign = 0;

    Json data(const char* endpoint, const Json& body) {
        const Json envelope = m_calls.call(QString::fromLatin1(endpoint), body, m_owner);
        [&] { QCOMPARE(ServiceCalls::error(envelope), QString()); }();
        return envelope["data"];
    }
    qint64 storedEvents() {
        return m_farm->db().scalar(QStringLiteral("SELECT count(*) FROM events")).toLongLong();
    }
    std::string now() const {
        return QString(m_farm->today().toString(Qt::ISODate) + QStringLiteral(" 10:00:00")).toStdString();
    }
    Json bulk(const char* cat, const QList<qint64>& ids, int deger = 0, const char* info = "x") const {
        Json cows = Json::array();
        for (const qint64 id : ids)
            cows.push_back({{"hid", id}, {"deger", deger}});
        return {{"sid", kFarm},  {"email", kOwner}, {"cat", cat},  {"edate", now()},
                {"einfo", info}, {"not", "n"},      {"cows", cows}};
    }
    // The ear tags of "eventcows" rows whose `flag` has `value`.
    QStringList eventCows(const char* flag, int value) {
        QStringList tags;
        for (const Json& cow : data("eventcows", {{"sid", kFarm}, {"email", kOwner}}))
            if (cow[flag] == value)
                tags << QString::fromStdString(cow["kupe"].get<std::string>());
        return tags;
    }
    QStringList cowList(const char* list) {
        const Json page =
            data("cowlist1", {{"sid", kFarm}, {"list", list}, {"herd", -1}, {"page", 1}, {"order", "kupe"}});
        QStringList tags;
        for (const Json& cow : page["cowlist"])
            tags << QString::fromStdString(cow["kupe"].get<std::string>());
        [&] { QCOMPARE(page["count"], Json(tags.size())); }();
        return tags;
    }
    Json durums() { return data("summary", {{"sid", kFarm}, {"email", kOwner}})["durums"]; }

private slots:
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(QString::fromStdString(kOwner), QStringLiteral("Newcomer1"));
        QVERIFY(!m_owner.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        m_reader = m_farm->member(QStringLiteral("reader@example.com"), {QStringLiteral("hr")});
        QVERIFY(!m_reader.isEmpty());
        for (const char* tag : {"B1", "B2", "B3"}) {
            m_open << m_farm->animal(QString::fromLatin1(tag), 0, 1500);
            m_farm->event(m_open.last(), "DY", 100);
        }
        m_calved = m_farm->animal(QStringLiteral("C1"), 0, 1500);
        m_farm->event(m_calved, "DY", 20);
        m_heifer = m_farm->animal(QStringLiteral("H1"), 0, 500);
        m_bull = m_farm->animal(QStringLiteral("A1"), 1, 500);
        m_disposed = m_farm->animal(QStringLiteral("D1"), 0, 900, {}, QStringLiteral("disposed"));
        m_foreign =
            FarmFixture(m_calls, m_service.dataDir(), kOtherFarm).animal(QStringLiteral("X1"), 0, 1500);
        m_farm->rederive();
    }

    // Every live animal by ear tag with its flags; `open` goes out inverted and matches the cattle list's.
    void animalsCarryTheStateFlags() {
        const Json cows = data("eventcows", {{"sid", kFarm}, {"email", kOwner}});
        QStringList tags;
        for (const Json& cow : cows)
            tags << QString::fromStdString(cow["kupe"].get<std::string>());
        QCOMPARE(tags, QStringList({"A1", "B1", "B2", "B3", "C1", "H1"}));
        const Json& bull = cows[0];
        QCOMPARE(bull["id"], Json(m_bull));
        QCOMPARE(bull["hid"], Json(m_bull));
        QCOMPARE(bull["gender"], Json(1));
        QCOMPARE(bull["name"], Json("A1 adı"));
        QVERIFY(bull["tohum"].is_number_integer());
        QCOMPARE(cows[4]["fresh"], Json(1));
        QCOMPARE(cows[4]["sagmal"], Json(1));
        QCOMPARE(cows[4]["snf"], Json(5));
        QCOMPARE(eventCows("open", 0), QStringList({"B1", "B2", "B3"}));
        QCOMPARE(eventCows("open", 0), cowList("open"));
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("token"); // 0 none, 1 owner, 2 reader (hr)
        QTest::addColumn<QString>("error");
        const auto text = [](const Json& body) { return QByteArray::fromStdString(body.dump()); };
        QTest::newRow("another farm's animal")
            << text(bulk("KG", {m_open[0], m_foreign})) << 1 << "svcerr_notfound";
        QTest::newRow("a disposed animal")
            << text(bulk("KG", {m_open[0], m_disposed})) << 1 << "svcerr_notfound";
        QTest::newRow("no such animal") << text(bulk("KG", {m_open[0], 999999})) << 1 << "svcerr_notfound";
        QTest::newRow("calving within 265 days")
            << text(bulk("DY", {m_heifer, m_calved})) << 1 << "AddCowEvt_tutarsizDY";
        QTest::newRow("a rule of one animal")
            << text(bulk("KG", {m_open[0], m_bull})) << 1 << "svcerr_category";
        QTest::newRow("weight too low") << text(bulk("KO", {m_open[0]}, 4)) << 1 << "EventBulk_kiloerr";
        QTest::newRow("negative weight") << text(bulk("KO", {m_open[0]}, -400)) << 1 << "EventBulk_kiloerr";
        QTest::newRow("no animal") << text(bulk("KG", {})) << 1 << "EventBulk_hayvanerr";
        QTest::newRow("a repeated animal")
            << text(bulk("KG", {m_open[0], m_open[1], m_open[0]})) << 1 << "svcerr_invalid";
        QList<qint64> many;
        for (qint64 i = 0; i < 1001; ++i)
            many << m_open[0] + 1000 + i;
        QTest::newRow("over 1000 animals") << text(bulk("KG", many)) << 1 << "svcerr_invalid";
        Json noCows = bulk("KG", {m_open[0]});
        noCows.erase("cows");
        QTest::newRow("cows missing") << text(noCows) << 1 << "svcerr_invalid";
        QTest::newRow("no token") << text(bulk("KG", {m_open[0]})) << 0 << "svcerr_session";
        Json other = bulk("KG", {m_foreign});
        other["sid"] = kOtherFarm;
        QTest::newRow("another farm") << text(other) << 1 << "svcerr_farm";
        Json reader = bulk("KG", {m_open[0]});
        reader["email"] = "reader@example.com";
        QTest::newRow("without hw") << text(reader) << 2 << "cattle_noedit_yetki";
    }
    void refusals() {
        QFETCH(QByteArray, body);
        QFETCH(int, token);
        QFETCH(QString, error);
        const QByteArray tokens[] = {QByteArray(), m_owner, m_reader};
        const qint64 stored = storedEvents();
        QCOMPARE(ServiceCalls::error(m_calls.callRaw(QStringLiteral("eventaddbulk"), body, tokens[token])),
                 error);
        QCOMPARE(storedEvents(), stored);
    }

    // One insemination for three open cows: the bulk list, the cattle list and the dashboard agree at once.
    void inseminationMovesOpenCowsToPregnant() {
        QCOMPARE(durums()["open"], Json(3));
        QCOMPARE(durums()["gebe"], Json(0));
        const qint64 stored = storedEvents();
        QCOMPARE(data("eventaddbulk", bulk("TY", m_open, 0, " Boğa, TR1 ")), Json(true));
        QCOMPARE(storedEvents(), stored + 3);
        const QVariant gestation = m_farm->db().scalar(
            QStringLiteral("SELECT min(deger2) FROM events WHERE cat = 'TY' AND animal_id = ?"), {m_open[0]});
        QVERIFY(gestation.toInt() >= 250);

        QCOMPARE(eventCows("open", 0), QStringList());
        QCOMPARE(eventCows("gebe", 1), QStringList({"B1", "B2", "B3"}));
        QCOMPARE(cowList("open"), QStringList());
        QCOMPARE(cowList("gebe"), QStringList({"B1", "B2", "B3"}));
        QCOMPARE(durums()["open"], Json(0));
        QCOMPARE(durums()["gebe"], Json(3));
    }
};

QTEST_GUILESS_MAIN(TestServiceBulkEvents)
#include "tst_service_bulk_events.moc"
