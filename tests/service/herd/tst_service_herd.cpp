// Herd groups on the real service: adding, renaming and deleting groups, their members, and the refusals.
#include "farm_fixture.h"
#include "service_calls.h"
#include "service_process.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

// Starts the real service once and drives it over its endpoints with three kinds of token: the
// owner of farm 4, a member who may only read the herd, and a made-up one. The test slots check
// both the reply and the state behind it, read back through the service's own lists or straight
// from its database. They share one database and run in the order they are declared, so what one
// slot leaves behind is there for the next. For that reason the later slots delete the groups they
// add and mark their animals as purged.
constexpr qint64 kFarm = 4;

} // namespace

class TestServiceHerd : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    // Bound to m_service by reference, so it must be declared after it: members are built in
    // declaration order and destroyed in reverse.
    ServiceCalls m_calls{m_service};
    // Built in initTestCase because it needs the data directory and the calls of a service that is
    // already running.
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;
    QByteArray m_reader; // a member with the herd read right only

    // The token is an argument so that a test names its caller each time; nothing here falls back
    // to the owner.
    Json call(const QString& endpoint, const Json& request, const QByteArray& token) {
        return m_calls.call(endpoint, request, token);
    }

    // The farm's groups as the dashboard lists them.
    Json groups() {
        // Asks as the owner whoever the test is about, so a refused caller's effect is seen with
        // full read rights. The nested value is copied out before the temporary reply is
        // destroyed.
        return call(QStringLiteral("summary"), {{"sid", kFarm}, {"email", ""}, {"yetki", Json::object()}}, m_owner)
            ["data"]["herd"];
    }

    // Name and colour are Json, so text and number go in as given. Id 0 asks for a new group, the
    // id of an existing one for a change of that group.
    static Json addBody(qint64 id, const Json& name, const Json& color) {
        return {{"sid", kFarm}, {"herd", {{"id", id}, {"name", name}, {"color", color}, {"count", 0}}}};
    }

    // Gives the new group's id, or 0 when the reply carries no integer, as in a refusal where
    // `data` is null. Callers therefore check for more than 0 before they use it.
    qint64 add(const QString& name, int color) {
        const Json reply = call(QStringLiteral("addherd"), addBody(0, name.toStdString(), color), m_owner);
        return reply["data"].is_number_integer() ? reply["data"].get<qint64>() : 0;
    }

private slots:
    // A failed check here makes QtTest skip the test slots, so they can rely on the service, the
    // fixture and both tokens.
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
        QVERIFY(!m_owner.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        m_reader = m_farm->member(QStringLiteral("reader@example.com"), {QStringLiteral("hr")});
        QVERIFY(!m_reader.isEmpty());
    }

    // Has to run before the other slots: it compares the whole group list with a single group,
    // which holds only while the farm has none.
    void addAndRename() {
        // The blanks around the name are there to be trimmed: the list below must show "Sağmal"
        // without them.
        const qint64 id = add(QStringLiteral("  Sağmal  "), 3);
        QVERIFY(id > 0);
        // ordered_json compares objects with their key order, so the expected keys stand in the
        // order the service writes them: id, name, color, count.
        Json expected = Json::array();
        expected.push_back({{"id", id}, {"name", "Sağmal"}, {"color", 3}, {"count", 0}});
        QCOMPARE(groups(), expected);

        // An existing id is renamed and recoloured and answers its own id; its own name may stay.
        Json reply = call(QStringLiteral("addherd"), addBody(id, "SAĞMAL", 24), m_owner);
        QCOMPARE(reply["error"], Json(""));
        QCOMPARE(reply["data"], Json(id));
        // Changed in place rather than appended, so the comparison also proves that the rename
        // made no second group and left the count alone.
        expected[0]["name"] = "SAĞMAL";
        expected[0]["color"] = 24;
        QCOMPARE(groups(), expected);

        // Colour 0 is the lower end of the range, as 24 above is the upper one. This group stays
        // in the farm, and addRefusals needs its name.
        const qint64 second = add(QStringLiteral("Kuru"), 0);
        QVERIFY(second > id);
        QCOMPARE(groups().size(), std::size_t(2));
        // Counted in the table as well, so a group that was stored but not listed would be
        // noticed.
        QCOMPARE(m_farm->db().scalar(QStringLiteral("SELECT count(*) FROM herds WHERE farm_id = 4")).toInt(), 2);
    }

    void addRefusals_data() {
        QTest::addColumn<QString>("who");
        // The request is kept as raw bytes because some rows, such as a bare string or the number
        // 1.0, must reach the service exactly as written.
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
        // 1.0 equals a valid colour in value but is a real in JSON, and the service takes integers
        // only.
        QTest::newRow("colour as a real") << "owner"
                                          << QByteArray(R"({"sid":4,"herd":{"id":0,"name":"A","color":1.0}})")
                                          << "svcerr_invalid";
        QTest::newRow("not an object") << "owner" << QByteArray(R"("herd")") << "svcerr_invalid";
        QTest::newRow("empty name") << "owner" << QByteArray(R"({"sid":4,"herd":{"id":0,"name":"  ","color":1}})")
                                    << "HerdPick_gruperr";
        // Differs from the stored "Kuru" in case alone, so the row needs that group to exist;
        // addRefusals makes sure of it.
        QTest::newRow("name of another group, other case")
            << "owner" << QByteArray(R"({"sid":4,"herd":{"id":0,"name":"kURU","color":1}})") << "HerdPick_gruperr";
        QTest::newRow("colour above 24") << "owner"
                                         << QByteArray(R"({"sid":4,"herd":{"id":0,"name":"A","color":25}})")
                                         << "HerdPick_renkerr";
        QTest::newRow("negative colour") << "owner"
                                         << QByteArray(R"({"sid":4,"herd":{"id":0,"name":"A","color":-1}})")
                                         << "HerdPick_renkerr";
        // Group 1 belongs to farm 1. Naming it with the caller's own farm id must look the same as
        // naming a group that does not exist.
        QTest::newRow("group of another farm")
            << "owner" << QByteArray(R"({"sid":4,"herd":{"id":1,"name":"A","color":1}})") << "svcerr_notfound";
    }
    void addRefusals() {
        QFETCH(QString, who);
        QFETCH(QByteArray, request);
        QFETCH(QString, error);
        // Lets the slot run alone: without addAndRename before it the farm has no group, and the
        // row with the taken name would have nothing to collide with.
        if (groups().empty())
            QVERIFY(add(QStringLiteral("Kuru"), 0) > 0);
        const Json before = groups();
        // Any other name, here "nobody", gets a token that no login issued.
        const QByteArray token = who == "owner" ? m_owner : who == "reader" ? m_reader : QByteArray("nope");
        const Json envelope = m_calls.callRaw(QStringLiteral("addherd"), request, token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        QVERIFY(envelope["data"].is_null());
        // Compares the full list, so a refused request may neither add a group nor alter a name,
        // colour or count.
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
        // The two animals enter the group by different ways: H1 is created in it by the fixture,
        // H2 starts without one and is moved by the service.
        const qint64 first = f.animal(QStringLiteral("H1"), 0, 900, group);
        const qint64 second = f.animal(QStringLiteral("H2"), 1, 90);
        f.rederive();
        Json moved = call(QStringLiteral("updcowherd"), {{"sid", kFarm}, {"hid", second}, {"herd", group}}, m_owner);
        QCOMPARE(moved["data"], Json("success"));
        // A member shows its favourite photo, one without photos none.
        f.db().exec(QStringLiteral("INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, created_at) "
                                   "VALUES (?, 'animal', ?, 'h1-old.jpg', '2025-01-01', 0, '2025-01-01 10:00:00'), "
                                   "(?, 'animal', ?, 'h1-fav.jpg', '2025-02-01', 1, '2025-02-01 10:00:00')"),
                    {kFarm, first, kFarm, first});
        const Json members = call(QStringLiteral("herdcows"), {{"sid", kFarm}, {"herd", group}}, m_owner)["data"];
        QCOMPARE(members.size(), std::size_t(2));
        QCOMPARE(members[0]["kupe"], Json("H1"));
        QCOMPARE(members[0]["herd"], Json(group));
        // The favourite wins over the other photo of the same animal. H2 has no row in `photos`,
        // which is the case checked for the second member.
        QCOMPARE(members[0]["img"], Json("h1-fav.jpg"));
        QCOMPARE(members[1]["snf"], Json(1));
        QCOMPARE(members[1]["img"], Json(""));

        // Refused: another farm's group, and a member without the write right.
        QCOMPARE(ServiceCalls::error(call(QStringLiteral("delherd"), {{"sid", kFarm}, {"herd", 1}}, m_owner)),
                 QStringLiteral("svcerr_notfound"));
        QCOMPARE(ServiceCalls::error(call(QStringLiteral("delherd"), {{"sid", kFarm}, {"herd", group}}, m_reader)),
                 QStringLiteral("cattle_noedit_yetki"));
        // The group id is sent as text. It must fail on its type before anything is looked up,
        // hence a different error from the numeric 1 above.
        QCOMPARE(ServiceCalls::error(call(QStringLiteral("delherd"), {{"sid", kFarm}, {"herd", "1"}}, m_owner)),
                 QStringLiteral("svcerr_invalid"));

        const Json reply = call(QStringLiteral("delherd"), {{"sid", kFarm}, {"herd", group}}, m_owner);
        QCOMPARE(reply["error"], Json(""));
        QCOMPARE(reply["data"], Json("success"));
        for (const Json& item : groups())
            QVERIFY(item["id"] != Json(group));
        // Reads the rows directly: both animals must still exist with a NULL group, not merely be
        // absent from a list.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM animals WHERE id IN (?, ?) AND herd_id IS NULL"),
                               {first, second}).toInt(),
                 2);
        // Group 0 stands for the animals in no group. Exactly two are expected, so this needs a
        // farm with no other free animals at this point.
        const Json ungrouped = call(QStringLiteral("herdcows"), {{"sid", kFarm}, {"herd", 0}}, m_owner)["data"];
        QCOMPARE(ungrouped.size(), std::size_t(2));
        QCOMPARE(ServiceCalls::error(call(QStringLiteral("delherd"), {{"sid", kFarm}, {"herd", group}}, m_owner)),
                 QStringLiteral("svcerr_notfound"));
    }

    // "updcowherd" moves only a live animal of the caller's farm into a group of that farm.
    void moveRefusals_data() {
        // The requests are templates: the capital letters are replaced by real ids in
        // moveRefusals, because those ids are known only once the animals exist.
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("error");
        // A: a live animal of the farm, D: a disposed one, X: an animal of farm 1; G: a group of the farm,
        // O: a group of farm 1.
        QTest::newRow("bad token") << "nobody" << R"({"sid":4,"hid":A,"herd":G})" << "svcerr_session";
        QTest::newRow("another farm's sid") << "owner" << R"({"sid":1,"hid":X,"herd":O})" << "svcerr_farm";
        QTest::newRow("no herd write right") << "reader" << R"({"sid":4,"hid":A,"herd":G})"
                                             << "cattle_noedit_yetki";
        QTest::newRow("animal of another farm") << "owner" << R"({"sid":4,"hid":X,"herd":G})" << "svcerr_notfound";
        QTest::newRow("animal of another farm, out of its group")
            << "owner" << R"({"sid":4,"hid":X,"herd":0})" << "svcerr_notfound";
        QTest::newRow("group of another farm") << "owner" << R"({"sid":4,"hid":A,"herd":O})" << "svcerr_notfound";
        QTest::newRow("disposed animal") << "owner" << R"({"sid":4,"hid":D,"herd":G})" << "svcerr_notfound";
        // Only 0 means "no group"; -1 is taken as an id and not found.
        QTest::newRow("negative group") << "owner" << R"({"sid":4,"hid":A,"herd":-1})" << "svcerr_notfound";
        // The quotes stay when the letter is replaced, so an animal with id 12 is sent as "12", a
        // text.
        QTest::newRow("animal id as text") << "owner" << R"({"sid":4,"hid":"A","herd":G})" << "svcerr_invalid";
        QTest::newRow("no group") << "owner" << R"({"sid":4,"hid":A})" << "svcerr_invalid";
    }
    void moveRefusals() {
        QFETCH(QString, who);
        QFETCH(QString, request);
        QFETCH(QString, error);
        FarmFixture& f = *m_farm;
        // Made anew for each row. A group name may be used once per farm, so the row before must
        // have deleted its own.
        const qint64 group = add(QStringLiteral("Taşınan"), 2);
        QVERIFY(group > 0);
        const qint64 live = f.animal(QStringLiteral("M1"), 0, 900);
        const qint64 disposed = f.animal(QStringLiteral("M2"), 0, 900, {}, QStringLiteral("disposed"));
        f.rederive();
        const qint64 foreign = f.db().scalar(QStringLiteral("SELECT min(id) FROM animals WHERE farm_id = 1 AND status = 'live'")).toLongLong();
        // Remembered as it is, NULL or an id, because the check after the call is that the foreign
        // animal's group did not change.
        const QVariant foreignHerd = f.db().scalar(QStringLiteral("SELECT herd_id FROM animals WHERE id = ?"), {foreign});
        // Plain replacement is enough because the JSON keys are lower case and the inserted ids
        // are digits, so no step can touch another step's result.
        request.replace(u'A', QString::number(live)).replace(u'D', QString::number(disposed))
            .replace(u'X', QString::number(foreign)).replace(u'G', QString::number(group)).replace(u'O', QStringLiteral("1"));
        const QByteArray token = who == "owner" ? m_owner : who == "reader" ? m_reader : QByteArray("nope");
        const Json envelope = m_calls.callRaw(QStringLiteral("updcowherd"), request.toUtf8(), token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        QVERIFY(envelope["data"].is_null());
        // Holds for every row, as the live animal starts without a group and none of the requests
        // may put it in one.
        QVERIFY(f.db().scalar(QStringLiteral("SELECT herd_id FROM animals WHERE id = ?"), {live}).isNull());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT herd_id FROM animals WHERE id = ?"), {foreign}), foreignHerd);
        QCOMPARE(call(QStringLiteral("herdcows"), {{"sid", kFarm}, {"herd", group}}, m_owner)["data"].size(),
                 std::size_t(0));
        // Clears up for the next row, which adds the same group name and ear tags again, and for
        // countsFollowMoves, which adds up the farm's animals.
        call(QStringLiteral("delherd"), {{"sid", kFarm}, {"herd", group}}, m_owner);
        f.db().exec(QStringLiteral("UPDATE animals SET status = 'purged' WHERE id IN (?, ?)"), {live, disposed});
        f.rederive();
    }

    // After every move the dashboard's count of each group is the length of its member list, and grouped and
    // free animals add up to the herd.
    void countsFollowMoves() {
        FarmFixture& f = *m_farm;
        const qint64 group = add(QStringLiteral("Sayılan"), 4);
        QVERIFY(group > 0);
        QList<qint64> animals;
        for (const char* kupe : {"C1", "C2", "C3"})
            animals.append(f.animal(QString::fromLatin1(kupe), 0, 800));
        f.rederive();
        // A lambda that answers a bool, since QtTest's own macros return from the enclosing
        // function without a value. `expected` is the count the test's group must show.
        const auto agree = [&](int expected) {
            qint64 grouped = 0;
            // Stays -1 if the group is not listed at all, so agree(0) cannot pass on a missing
            // group.
            qint64 counted = -1;
            for (const Json& item : groups()) {
                const Json members = call(QStringLiteral("herdcows"), {{"sid", kFarm}, {"herd", item["id"]}}, m_owner)["data"];
                if (Json(members.size()) != item["count"])
                    return false;
                grouped += item["count"].get<qint64>();
                if (item["id"] == Json(group))
                    counted = item["count"].get<qint64>();
            }
            const Json summary = call(QStringLiteral("summary"), {{"sid", kFarm}, {"email", ""}, {"yetki", Json::object()}}, m_owner)["data"];
            const Json free = call(QStringLiteral("herdcows"), {{"sid", kFarm}, {"herd", 0}}, m_owner)["data"];
            // In a full run agree(2) sees two animals in the group and three free ones, C3 and the
            // H1 and H2 left by the deletion test: 2 + 3 must equal an `allcows` of 5.
            return counted == expected && grouped + qint64(free.size()) == summary["allcows"].get<qint64>();
        };
        QVERIFY(agree(0));
        // Herd 0 takes the animal out of its group. The answer is returned instead of checked
        // here, so a failure is reported at the line of the move.
        const auto moveTo = [&](qint64 animal, qint64 herd) {
            return call(QStringLiteral("updcowherd"), {{"sid", kFarm}, {"hid", animal}, {"herd", herd}}, m_owner)["data"];
        };
        QCOMPARE(moveTo(animals[0], group), Json("success"));
        QVERIFY(agree(1));
        QCOMPARE(moveTo(animals[1], group), Json("success"));
        QVERIFY(agree(2));
        // Moving an animal into the group it is in changes nothing.
        QCOMPARE(moveTo(animals[1], group), Json("success"));
        QVERIFY(agree(2));
        QCOMPARE(moveTo(animals[0], 0), Json("success"));
        QVERIFY(agree(1));
        // The group goes first, which frees the animals still in it; they are then purged by ear
        // tag.
        call(QStringLiteral("delherd"), {{"sid", kFarm}, {"herd", group}}, m_owner);
        f.db().exec(QStringLiteral("UPDATE animals SET status = 'purged' WHERE farm_id = ? AND kupe IN ('C1', 'C2', 'C3')"),
                    {kFarm});
        f.rederive();
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestServiceHerd)
#include "tst_service_herd.moc"
