// Herd groups on the real service: adding, renaming and deleting groups, their members, and the refusals.
#include "farm_fixture.h"
#include "service_calls.h"
#include "service_process.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

constexpr qint64 kFarm = 4;

} // namespace

class TestServiceHerd : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls{m_service};
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;
    QByteArray m_reader; // a member with the herd read right only

    Json call(const QString& endpoint, const Json& request, const QByteArray& token) {
        return m_calls.call(endpoint, request, token);
    }

    // The farm's groups as the dashboard lists them.
    Json groups() {
        return call(QStringLiteral("summary"), {{"sid", kFarm}, {"email", ""}, {"yetki", Json::object()}}, m_owner)
            ["data"]["herd"];
    }

    static Json addBody(qint64 id, const Json& name, const Json& color) {
        return {{"sid", kFarm}, {"herd", {{"id", id}, {"name", name}, {"color", color}, {"count", 0}}}};
    }

    qint64 add(const QString& name, int color) {
        const Json reply = call(QStringLiteral("addherd"), addBody(0, name.toStdString(), color), m_owner);
        return reply["data"].is_number_integer() ? reply["data"].get<qint64>() : 0;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
        QVERIFY(!m_owner.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        m_reader = m_farm->member(QStringLiteral("reader@example.com"), {QStringLiteral("hr")});
        QVERIFY(!m_reader.isEmpty());
    }

    void addAndRename() {
        const qint64 id = add(QStringLiteral("  Sağmal  "), 3);
        QVERIFY(id > 0);
        Json expected = Json::array();
        expected.push_back({{"id", id}, {"name", "Sağmal"}, {"color", 3}, {"count", 0}});
        QCOMPARE(groups(), expected);

        // An existing id is renamed and recoloured and answers its own id; its own name may stay.
        Json reply = call(QStringLiteral("addherd"), addBody(id, "SAĞMAL", 24), m_owner);
        QCOMPARE(reply["error"], Json(""));
        QCOMPARE(reply["data"], Json(id));
        expected[0]["name"] = "SAĞMAL";
        expected[0]["color"] = 24;
        QCOMPARE(groups(), expected);

        const qint64 second = add(QStringLiteral("Kuru"), 0);
        QVERIFY(second > id);
        QCOMPARE(groups().size(), std::size_t(2));
        QCOMPARE(m_farm->db().scalar(QStringLiteral("SELECT count(*) FROM herds WHERE farm_id = 4")).toInt(), 2);
    }

    void addRefusals_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("error");
        QTest::newRow("bad token") << "nobody" << QByteArray(R"({"sid":4,"herd":{"id":0,"name":"A","color":1}})")
                                   << "svcerr_session";
        QTest::newRow("another farm") << "owner" << QByteArray(R"({"sid":1,"herd":{"id":0,"name":"A","color":1}})")
                                      << "svcerr_farm";
        QTest::newRow("no herd write right")
            << "reader" << QByteArray(R"({"sid":4,"herd":{"id":0,"name":"A","color":1}})") << "cattle_noedit_yetki";
        QTest::newRow("no herd") << "owner" << QByteArray(R"({"sid":4})") << "svcerr_invalid";
        QTest::newRow("name not a text") << "owner" << QByteArray(R"({"sid":4,"herd":{"id":0,"name":5,"color":1}})")
                                         << "svcerr_invalid";
        QTest::newRow("colour as a real") << "owner"
                                          << QByteArray(R"({"sid":4,"herd":{"id":0,"name":"A","color":1.0}})")
                                          << "svcerr_invalid";
        QTest::newRow("not an object") << "owner" << QByteArray(R"("herd")") << "svcerr_invalid";
        QTest::newRow("empty name") << "owner" << QByteArray(R"({"sid":4,"herd":{"id":0,"name":"  ","color":1}})")
                                    << "HerdPick_gruperr";
        QTest::newRow("name of another group, other case")
            << "owner" << QByteArray(R"({"sid":4,"herd":{"id":0,"name":"kURU","color":1}})") << "HerdPick_gruperr";
        QTest::newRow("colour above 24") << "owner"
                                         << QByteArray(R"({"sid":4,"herd":{"id":0,"name":"A","color":25}})")
                                         << "HerdPick_renkerr";
        QTest::newRow("negative colour") << "owner"
                                         << QByteArray(R"({"sid":4,"herd":{"id":0,"name":"A","color":-1}})")
                                         << "HerdPick_renkerr";
        QTest::newRow("group of another farm")
            << "owner" << QByteArray(R"({"sid":4,"herd":{"id":1,"name":"A","color":1}})") << "svcerr_notfound";
    }
    void addRefusals() {
        QFETCH(QString, who);
        QFETCH(QByteArray, request);
        QFETCH(QString, error);
        if (groups().empty())
            QVERIFY(add(QStringLiteral("Kuru"), 0) > 0);
        const Json before = groups();
        const QByteArray token = who == "owner" ? m_owner : who == "reader" ? m_reader : QByteArray("nope");
        const Json envelope = m_calls.callRaw(QStringLiteral("addherd"), request, token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        QVERIFY(envelope["data"].is_null());
        QCOMPARE(groups(), before);
        // Farm 1's first group is untouched.
        QCOMPARE(m_farm->db().scalar(QStringLiteral("SELECT name FROM herds WHERE id = 1")).toString(),
                 QStringLiteral("Sağmal 1"));
    }

    // Deleting a group leaves its animals in no group; members move with "updcowherd".
    void deleteUngroupsItsAnimals() {
        const qint64 group = add(QStringLiteral("Silinecek"), 7);
        QVERIFY(group > 0);
        FarmFixture& f = *m_farm;
        const qint64 first = f.animal(QStringLiteral("H1"), 0, 900, group);
        const qint64 second = f.animal(QStringLiteral("H2"), 1, 90);
        f.rederive();
        Json moved = call(QStringLiteral("updcowherd"), {{"sid", kFarm}, {"hid", second}, {"herd", group}}, m_owner);
        QCOMPARE(moved["data"], Json("success"));
        const Json members = call(QStringLiteral("herdcows"), {{"sid", kFarm}, {"herd", group}}, m_owner)["data"];
        QCOMPARE(members.size(), std::size_t(2));
        QCOMPARE(members[0]["kupe"], Json("H1"));
        QCOMPARE(members[0]["herd"], Json(group));
        QCOMPARE(members[1]["snf"], Json(1));

        // Refused: another farm's group, and a member without the write right.
        QCOMPARE(ServiceCalls::error(call(QStringLiteral("delherd"), {{"sid", kFarm}, {"herd", 1}}, m_owner)),
                 QStringLiteral("svcerr_notfound"));
        QCOMPARE(ServiceCalls::error(call(QStringLiteral("delherd"), {{"sid", kFarm}, {"herd", group}}, m_reader)),
                 QStringLiteral("cattle_noedit_yetki"));
        QCOMPARE(ServiceCalls::error(call(QStringLiteral("delherd"), {{"sid", kFarm}, {"herd", "1"}}, m_owner)),
                 QStringLiteral("svcerr_invalid"));

        const Json reply = call(QStringLiteral("delherd"), {{"sid", kFarm}, {"herd", group}}, m_owner);
        QCOMPARE(reply["error"], Json(""));
        QCOMPARE(reply["data"], Json("success"));
        for (const Json& item : groups())
            QVERIFY(item["id"] != Json(group));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM animals WHERE id IN (?, ?) AND herd_id IS NULL"),
                               {first, second}).toInt(),
                 2);
        const Json ungrouped = call(QStringLiteral("herdcows"), {{"sid", kFarm}, {"herd", 0}}, m_owner)["data"];
        QCOMPARE(ungrouped.size(), std::size_t(2));
        QCOMPARE(ServiceCalls::error(call(QStringLiteral("delherd"), {{"sid", kFarm}, {"herd", group}}, m_owner)),
                 QStringLiteral("svcerr_notfound"));
    }
};

QTEST_GUILESS_MAIN(TestServiceHerd)
#include "tst_service_herd.moc"
