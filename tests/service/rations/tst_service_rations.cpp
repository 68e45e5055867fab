// Saved rations, feed stock and an animal's ration on the real service: the demo farms' seed, the counts
// that follow an assignment, and the refusals.
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"

#include <QtTest>
#include <set>

using Json = nlohmann::ordered_json;

namespace {

// The SQL texts below write farm ids 1 and 3 out as digits, as do the request bodies, so a change
// here must be made there too.
constexpr qint64 kDemoFarm = 1;
constexpr qint64 kSecondFarm = 3;

} // namespace

// Each test works on the same running service and its database. Requests go through m_calls with
// one of three tokens, and m_db reads the tables directly to confirm what was stored. Tests that
// assign a ration must take it off again, since the later ones look for an animal without one and
// compare counts.
class TestServiceRations : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    // Initialised from m_service, so it must stay declared after it.
    ServiceCalls m_calls{m_service};
    // Created in initTestCase, once the service has started and its data directory can be asked
    // for.
    std::unique_ptr<ServiceDb> m_db;
    QByteArray m_owner;
    QByteArray m_staff; // a member of the demo farm without the rations right
    QByteArray m_other; // the owner of the second farm

    Json call(const QString& endpoint, const Json& request, const QByteArray& token) {
        return m_calls.call(endpoint, request, token);
    }
    // Gives the data alone. A refused call has null data, whose size is 0, so the size checks in
    // the tests fail on it.
    Json rations(const QByteArray& token, qint64 farm) {
        return call(QStringLiteral("raslist"), {{"sid", farm}, {"email", ""}}, token)["data"];
    }
    // Ration id → count, as "raslist" tells it.
    std::map<qint64, qint64> counts() {
        // The map sorts by id, so begin() is the ration with the lowest id, whatever order the
        // reply had.
        std::map<qint64, qint64> result;
        for (const Json& ration : rations(m_owner, kDemoFarm))
            result[ration["id"].get<qint64>()] = ration["count"].get<qint64>();
        return result;
    }
    // Returns the whole envelope, so callers can check either the error or the data. A ration of 0
    // means none.
    Json assign(qint64 animal, qint64 ration, const QByteArray& token, qint64 farm = kDemoFarm) {
        return call(QStringLiteral("updcowras"), {{"sid", farm}, {"hid", animal}, {"rid", ration}}, token);
    }
    // Left as a QVariant so that NULL can be told from a stored 0; toLongLong() would turn both
    // into 0.
    QVariant storedRation(qint64 animal) {
        return m_db->scalar(QStringLiteral("SELECT ration_id FROM animals WHERE id = ?"), {animal});
    }
    // A live animal of the demo farm that is on no ration (a calf).
    qint64 animalWithoutRation() {
        // The lowest id is taken, so repeated calls pick the same animal as long as its ration
        // stays unset. With no match the NULL becomes 0, which the caller can test for.
        return m_db
            ->scalar(QStringLiteral("SELECT a.id FROM animals a JOIN animal_state s ON s.animal_id = a.id WHERE "
                                    "a.farm_id = 1 AND a.status = 'live' AND a.ration_id IS NULL AND s.snf = 1 "
                                    "ORDER BY a.id LIMIT 1"))
            .toLongLong();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
        m_staff = m_calls.token(QStringLiteral("staff@example.com"), QStringLiteral("Staff1234"));
        m_other = m_calls.token(QStringLiteral("other@example.com"), QStringLiteral("Other1234"));
        // A failed login would otherwise show up later as a misleading svcerr_session in tests
        // about something else.
        QVERIFY(!m_owner.isEmpty() && !m_staff.isEmpty() && !m_other.isEmpty());
        m_db = std::make_unique<ServiceDb>(m_service.dataDir());
        QVERIFY(m_db->isOpen());
    }

    // The four rations of the demo farm, each feeding every live animal of its group, and the stock of the
    // feeds they use.
    void demoSeed() {
        const Json list = rations(m_owner, kDemoFarm);
        QCOMPARE(list.size(), std::size_t(4));
        const std::pair<const char*, const char*> expected[] = {
            {"Sağmal Rasyonu", "sagmal"}, {"Kuru Dönem Rasyonu", "kuru"}, {"Düve Rasyonu", "duve"},
            {"Besi Rasyonu", "besi"}};
        // Runs parallel to expected: index i in both belongs to the i-th ration of the list, so
        // the three must keep one order.
        const double costs[] = {385.5, 210.0, 160.0, 240.0};
        const QStringList keys{"id", "name", "cost", "type", "anyonik", "rasfor", "items", "values", "count"};
        std::set<qint64> feeds;
        // Starting from 0 also requires the first id to be positive; the strict comparison below
        // rules out duplicates.
        qint64 previous = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& ration = list[i];
            QStringList got;
            for (auto it = ration.begin(); it != ration.end(); ++it)
                got.append(QString::fromStdString(it.key()));
            QCOMPARE(got, keys);
            QVERIFY(ration["id"].get<qint64>() > previous);
            previous = ration["id"].get<qint64>();
            QCOMPARE(ration["name"], Json(expected[i].first));
            QCOMPARE(ration["type"], Json(expected[i].second));
            // Checked apart from the value, because get<double>() would accept an integer such as
            // 210 as well.
            QVERIFY(ration["cost"].is_number_float());
            QCOMPARE(ration["cost"].get<double>(), costs[i]);
            // Only the second ration, "kuru", has the flag set.
            QCOMPARE(ration["anyonik"], Json(i == 1));
            QVERIFY(ration["rasfor"]["bw"].is_number_integer());
            QVERIFY(!ration["items"].empty());
            for (const Json& item : ration["items"]) {
                QVERIFY(item["id"].is_number_integer());
                QVERIFY(item["mik"].is_number_float());
                // A set, because rations may share a feed and the stock lists each feed once.
                feeds.insert(item["id"].get<qint64>());
            }
            for (const char* value : {"km", "me", "hp", "ca", "p", "ndf", "kaba"})
                QVERIFY2(ration["values"][value].is_number_float(), value);
            QVERIFY(ration["values"]["km"].get<double>() > 5.0);
        }
        QCOMPARE(list[0]["rasfor"]["yag"], Json(3.7));

        // Every milking cow, dry cow, heifer and fattening bull is on its group's ration.
        const Json summary =
            call(QStringLiteral("summary"), {{"sid", kDemoFarm}, {"email", ""}, {"yetki", Json::object()}}, m_owner);
        const Json& durums = summary["data"]["durums"];
        // Without this, a seed with no milking cows would pass the next check as 0 equal to 0.
        QVERIFY(durums["sagmal"].get<qint64>() > 0);
        QCOMPARE(list[0]["count"], durums["sagmal"]);
        QCOMPARE(list[1]["count"], durums["kuru"]);
        QCOMPARE(list[3]["count"], durums["besi"]);
        // The heifers' figure is read from numbers, while the other three groups are under durums.
        QCOMPARE(list[2]["count"], summary["data"]["numbers"]["duve"]);

        const Json stock = call(QStringLiteral("stoklist"), {{"sid", kDemoFarm}, {"email", ""}}, m_owner);
        QCOMPARE(stock["error"], Json(""));
        const Json& rows = stock["data"]["stoklist"];
        QCOMPARE(rows.size(), std::size_t(12));
        std::set<qint64> stocked;
        qint64 last = 0;
        for (const Json& row : rows) {
            // Strictly rising ids mean that the 12 rows are 12 different feeds.
            QVERIFY(row["id"].get<qint64>() > last);
            last = row["id"].get<qint64>();
            stocked.insert(last);
            QVERIFY(row["stok"].is_number_float());
        }
        // Equality works both ways: no feed in a ration lacks a stock row, and no stock row is for
        // a feed that the rations leave out.
        QCOMPARE(stocked, feeds);
    }

    // Each farm sees its own rations only.
    void secondFarmHasItsOwn() {
        // The name prefix tells these rations from the demo farm's, none of which starts with it.
        const Json list = rations(m_other, kSecondFarm);
        QCOMPARE(list.size(), std::size_t(2));
        for (const Json& ration : list)
            QVERIFY(QString::fromStdString(ration["name"].get<std::string>()).startsWith(QStringLiteral("Yayla")));
        QVERIFY(call(QStringLiteral("stoklist"), {{"sid", kSecondFarm}, {"email", ""}}, m_other)["data"]["stoklist"]
                    .size() > 0);
    }

    // An assignment moves one animal from the old ration's count to the new one's; 0 takes it off.
    void assignmentMovesOneAnimal() {
        const qint64 calf = animalWithoutRation();
        QVERIFY(calf > 0);
        // The starting point for each later comparison, and the state the test must return to.
        std::map<qint64, qint64> before = counts();
        const qint64 first = before.begin()->first;
        // Needs at least two rations in the list; the demo farm has four.
        const qint64 second = std::next(before.begin())->first;

        // Asks the service anew at each use, so each check sees the state after the latest
        // assignment.
        const auto detailsRation = [this, calf] {
            return call(QStringLiteral("cowdetails"), {{"sid", kDemoFarm}, {"hid", calf}},
                        m_owner)["data"]["rasyon"];
        };
        QCOMPARE(detailsRation(), Json(nullptr));

        Json reply = assign(calf, first, m_owner);
        QCOMPARE(reply["error"], Json(""));
        QCOMPARE(reply["data"], Json("success"));
        QCOMPARE(storedRation(calf).toLongLong(), first);
        // The animal's details name the ration it is on now.
        const Json listed = rations(m_owner, kDemoFarm)[0];
        // Ties the first entry of the list to the lowest id from counts(), so that the name, cost
        // and type compared next belong to the assigned ration.
        QCOMPARE(listed["id"].get<qint64>(), first);
        // The details carry four of the ration's fields. The extra parentheses keep the commas
        // inside the braces from splitting the macro's arguments.
        QCOMPARE(detailsRation(), (Json{{"id", first},
                                        {"name", listed["name"]},
                                        {"cost", listed["cost"]},
                                        {"type", listed["type"]}}));
        // With counts of 10 and 4 to begin with, the three steps give 11 and 4, then 10 and 5,
        // then 10 and 4. Comparing whole maps also shows that the other rations did not move.
        std::map<qint64, qint64> expected = before;
        ++expected[first];
        QCOMPARE(counts(), expected);

        QCOMPARE(assign(calf, second, m_owner)["data"], Json("success"));
        --expected[first];
        ++expected[second];
        QCOMPARE(counts(), expected);

        QCOMPARE(assign(calf, 0, m_owner)["data"], Json("success"));
        // Taking the animal off stores NULL, not 0. This also lets animalWithoutRation() find the
        // calf again for the refusals.
        QVERIFY(storedRation(calf).isNull());
        QCOMPARE(counts(), before);
        QCOMPARE(detailsRation(), Json(nullptr));

        // A disposed animal no longer counts, and cannot be given a ration.
        const qint64 gone =
            m_db->scalar(QStringLiteral("SELECT id FROM animals WHERE farm_id = 1 AND status = 'disposed' LIMIT 1"))
                .toLongLong();
        QVERIFY(gone > 0);
        // The ration is one that was accepted above, so the refusal can only come from the animal.
        QCOMPARE(ServiceCalls::error(assign(gone, first, m_owner)), QStringLiteral("svcerr_notfound"));
    }

    // Each row departs from an accepted request in one respect, so its error points to that cause.
    // Of the remaining placeholders, %3 stands for a ration of the second farm and %4 for one of
    // its live animals.
    void refusals_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QByteArray>("request"); // %1: a live animal of the demo farm, %2: a demo ration
        QTest::addColumn<QString>("error");
        const QByteArray list = R"({"sid":1,"email":""})";
        // Gives four rows for each endpoint, eight in all; the endpoint in the row name keeps them
        // apart.
        for (const char* endpoint : {"raslist", "stoklist"}) {
            QTest::addRow("%s without a session", endpoint) << endpoint << "nobody" << list << "svcerr_session";
            QTest::addRow("%s of another farm", endpoint) << endpoint << "owner" << QByteArray(R"({"sid":3,"email":""})")
                                                          << "svcerr_farm";
            QTest::addRow("%s without the right", endpoint) << endpoint << "staff" << list << "svcerr_right";
            // The session is valid here, but the e-mail belongs to another account, and that is
            // answered like a missing session.
            QTest::addRow("%s with another e-mail", endpoint)
                << endpoint << "owner" << QByteArray(R"({"sid":1,"email":"staff@example.com"})") << "svcerr_session";
        }
        const QByteArray assignment = R"({"sid":1,"hid":%1,"rid":%2})";
        QTest::newRow("assign without a session") << "updcowras" << "nobody" << assignment << "svcerr_session";
        QTest::newRow("assign on another farm") << "updcowras" << "owner" << QByteArray(R"({"sid":3,"hid":%1,"rid":%2})")
                                                << "svcerr_farm";
        QTest::newRow("assign without the right") << "updcowras" << "staff" << assignment << "svcerr_right";
        QTest::newRow("assign another farm's ration")
            << "updcowras" << "owner" << QByteArray(R"({"sid":1,"hid":%1,"rid":%3})") << "svcerr_notfound";
        QTest::newRow("assign another farm's animal")
            << "updcowras" << "owner" << QByteArray(R"({"sid":1,"hid":%4,"rid":%2})") << "svcerr_notfound";
        QTest::newRow("assign an unknown ration")
            << "updcowras" << "owner" << QByteArray(R"({"sid":1,"hid":%1,"rid":99999})") << "svcerr_notfound";
        // Only 0 takes an animal off its ration; -1 is looked up like any other id and not found.
        QTest::newRow("assign a negative ration")
            << "updcowras" << "owner" << QByteArray(R"({"sid":1,"hid":%1,"rid":-1})") << "svcerr_notfound";
        // A missing rid is an error and is not read as 0, which would take the animal off its
        // ration.
        QTest::newRow("assign without a ration")
            << "updcowras" << "owner" << QByteArray(R"({"sid":1,"hid":%1})") << "svcerr_invalid";
        // The quotes turn the id into a JSON string of digits, which is refused rather than
        // converted.
        QTest::newRow("assign an animal id as text")
            << "updcowras" << "owner" << QByteArray(R"({"sid":1,"hid":"%1","rid":%2})") << "svcerr_invalid";
    }
    void refusals() {
        QFETCH(QString, endpoint);
        QFETCH(QString, who);
        QFETCH(QByteArray, request);
        QFETCH(QString, error);
        const qint64 calf = animalWithoutRation();
        const qint64 ration = counts().begin()->first;
        const qint64 foreignRation = rations(m_other, kSecondFarm)[0]["id"].get<qint64>();
        const qint64 foreignAnimal =
            m_db->scalar(QStringLiteral("SELECT id FROM animals WHERE farm_id = 3 AND status = 'live' LIMIT 1"))
                .toLongLong();
        // A placeholder that the row does not use is simply not found. The inserted numbers
        // contain no percent sign, so a later replacement cannot hit an earlier one.
        QByteArray body = request;
        body.replace("%1", QByteArray::number(calf))
            .replace("%2", QByteArray::number(ration))
            .replace("%3", QByteArray::number(foreignRation))
            .replace("%4", QByteArray::number(foreignAnimal));
        // Any name other than owner or staff, such as "nobody", gets a token that no login gave
        // out.
        const QByteArray token = who == "owner" ? m_owner : who == "staff" ? m_staff : QByteArray("nope");
        // Both snapshots must be taken before the call, as they are what the stored state is
        // compared with afterwards.
        const std::map<qint64, qint64> before = counts();
        const QVariant foreignBefore = storedRation(foreignAnimal);

        // Sent as text rather than built as Json, so the body reaches the service just as the row
        // spells it.
        const Json envelope = m_calls.callRaw(endpoint, body, token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        QVERIFY(envelope["data"].is_null());
        // Nothing was stored.
        QCOMPARE(counts(), before);
        QVERIFY(storedRation(calf).isNull());
        // Compared with its earlier value and not with NULL, since the second farm's animal may
        // already be on a ration. The demo farm's counts alone might not reveal a change to it.
        QCOMPARE(storedRation(foreignAnimal), foreignBefore);
    }
};

QTEST_GUILESS_MAIN(TestServiceRations)
#include "tst_service_rations.moc"
