// The registry writes on the real service: partial edits with the tag following into the calves, a new
// calf, soft deletion and disposal, the ration on the details, the refusals, and the dashboard's counts
// against the lists after each write.
#include "farm_fixture.h"
#include "service_calls.h"
#include "service_process.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

constexpr qint64 kFarm = 4;
constexpr qint64 kOtherFarm = 3;
const QString kOwner = QStringLiteral("newcomer@example.com");

} // namespace

class TestServiceRegistryWrites : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls{m_service};
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;
    QByteArray m_reader; // herd read, no herd write
    qint64 m_cow = 0;    // has a heat event
    qint64 m_calf = 0;   // its dam text is the cow's tag in other case
    qint64 m_foreign = 0;

    Json call(const char* endpoint, const Json& body, const QByteArray& token = {}) {
        return m_calls.call(QString::fromLatin1(endpoint), body, token.isNull() ? m_owner : token);
    }
    Json data(const char* endpoint, const Json& body) {
        const Json envelope = call(endpoint, body);
        [&] { QCOMPARE(ServiceCalls::error(envelope), QString()); }();
        return envelope["data"];
    }
    QVariantList animal(qint64 id) {
        const QList<QVariantList> rows = m_farm->db().rows(
            QStringLiteral("SELECT kupe, name, breed, gender, birth, notes, dam, sire, status, herd_id, "
                           "dis_reason FROM animals WHERE id = ?"),
            {id});
        return rows.size() == 1 ? rows[0] : QVariantList();
    }
    // Everything the writes may change, for the checks that a refusal stored nothing.
    QString fingerprint() {
        return m_farm->db()
            .scalar(QStringLiteral("SELECT group_concat(id || '|' || kupe || '|' || name || '|' || gender || '|' || "
                                   "birth || '|' || dam || '|' || status, ';') FROM animals ORDER BY id"))
            .toString();
    }
    // Each dashboard count equals the length of the list of the same selection.
    void countsAgree() {
        const Json summary = data("summary", {{"sid", kFarm}, {"email", kOwner.toStdString()}});
        const auto listCount = [this](const char* list) {
            return data("cowlist1", {{"sid", kFarm}, {"list", list}, {"herd", -1}, {"page", 1}, {"order", "kupe"}})
                ["count"];
        };
        QCOMPARE(listCount("all"), summary["numbers"]["total"]);
        QCOMPARE(summary["allcows"], summary["numbers"]["total"]);
        const std::pair<const char*, const char*> classes[] = {
            {"inek", "inek"}, {"duve", "duve"}, {"tosun", "tosun"}, {"dana", "dana"}, {"buzagi", "buz"}};
        for (const auto& [list, key] : classes)
            QCOMPARE(listCount(list), summary["numbers"][key]);
        for (const char* flag : {"gebe", "sagmal", "kuru", "tohum", "open"})
            QCOMPARE(listCount(flag), summary["durums"][flag]);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(kOwner, QStringLiteral("Newcomer1"));
        QVERIFY(!m_owner.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        m_reader = m_farm->member(QStringLiteral("reader@example.com"), {QStringLiteral("hr")});
        QVERIFY(!m_reader.isEmpty());
        m_cow = m_farm->animal(QStringLiteral("TR200"), 0, 1200);
        m_farm->event(m_cow, "KG", 5);
        m_calf = m_farm->animal(QStringLiteral("TR201"), 1, 30);
        QVERIFY(m_farm->db().exec(QStringLiteral("UPDATE animals SET dam = ' tr200' WHERE id = ?"), {m_calf}));
        // A restorable deleted animal still holds its tag.
        m_farm->animal(QStringLiteral("TR299"), 0, 900, {}, QStringLiteral("deleted"));
        m_farm->rederive();
        m_foreign = m_farm->db()
                        .scalar(QStringLiteral("SELECT min(id) FROM animals WHERE farm_id = ? AND status = 'live'"),
                                {kOtherFarm})
                        .toLongLong();
        QVERIFY(m_foreign > 0);
        countsAgree();
    }

    // Refusals first, while every animal is as set up: nothing may be stored.
    void refusals_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        const auto body = [](const char* endpoint, qint64 sid, qint64 hid, const char* email = "newcomer@example.com") {
            const QString name = QString::fromLatin1(endpoint);
            Json json{{"sid", sid}};
            if (name == "editcow")
                json.update({{"email", email}, {"cow", {{"hid", hid}, {"name", "X"}}}});
            else if (name == "addcow")
                json.update({{"email", email},
                             {"cow", {{"hid", -1}, {"name", "Y"}, {"kupe", "TR777"}, {"gender", 0},
                                      {"dogum", "2024-01-02"}, {"breed", ""}, {"dam", ""}, {"sire", ""},
                                      {"notes", ""}}}});
            else if (name == "addelete")
                json.update({{"hid", hid}, {"milk", 0}});
            else
                json.update({{"hid", hid}, {"sebep", "dis_sold"}, {"notes", ""}, {"date", "2025-01-02"}});
            return QByteArray::fromStdString(json.dump());
        };
        for (const char* endpoint : {"editcow", "addcow", "addelete", "addisposed"}) {
            const QByteArray own = body(endpoint, kFarm, m_cow);
            QTest::addRow("%s no token", endpoint) << endpoint << "nobody" << own << "svcerr_session";
            QTest::addRow("%s another farm", endpoint)
                << endpoint << "owner" << body(endpoint, kOtherFarm, m_foreign) << "svcerr_farm";
            if (QByteArray(endpoint) != "addcow")
                QTest::addRow("%s another farm's animal", endpoint)
                    << endpoint << "owner" << body(endpoint, kFarm, m_foreign) << "svcerr_notfound";
            QTest::addRow("%s no herd write", endpoint)
                << endpoint << "reader" << body(endpoint, kFarm, m_cow, "reader@example.com") << "cattle_noedit_yetki";
        }
        const auto edit = [this](const Json& cow) {
            Json changes = cow;
            changes["hid"] = m_cow;
            return QByteArray::fromStdString(
                Json{{"sid", kFarm}, {"email", "newcomer@example.com"}, {"cow", changes}}.dump());
        };
        QTest::addRow("editcow empty tag") << "editcow" << "owner" << edit({{"kupe", "  "}}) << "AddCow_kupeerr";
        QTest::addRow("editcow tag of the calf")
            << "editcow" << "owner" << edit({{"kupe", "tr201"}}) << "error_sameeartag";
        QTest::addRow("editcow tag of a deleted animal")
            << "editcow" << "owner" << edit({{"kupe", "TR299"}}) << "error_sameeartag";
        QTest::addRow("editcow gender with a heat") << "editcow" << "owner" << edit({{"gender", 1}})
                                                   << "CowDetay_femalewarning";
        QTest::addRow("editcow born after its first event")
            << "editcow" << "owner" << edit({{"birth", m_farm->day(2).toStdString()}}) << "svcerr_date";
        QTest::addRow("editcow born before 1990")
            << "editcow" << "owner" << edit({{"birth", "1989-12-31"}}) << "svcerr_date";
        QTest::addRow("editcow gender 2") << "editcow" << "owner" << edit({{"gender", 2}}) << "svcerr_invalid";
        QTest::addRow("addisposed unknown reason")
            << "addisposed" << "owner"
            << QByteArray::fromStdString(
                   Json{{"sid", kFarm}, {"hid", m_cow}, {"sebep", "dis_x"}, {"notes", ""}, {"date", "2025-01-02"}}
                       .dump())
            << "CowDis_sebeperr";
        QTest::addRow("addisposed before birth")
            << "addisposed" << "owner"
            << QByteArray::fromStdString(Json{{"sid", kFarm},
                                              {"hid", m_calf},
                                              {"sebep", "dis_sold"},
                                              {"notes", ""},
                                              {"date", m_farm->day(31).toStdString()}}
                                             .dump())
            << "svcerr_date";
        QTest::addRow("addelete milk 2") << "addelete" << "owner"
                                         << QByteArray::fromStdString(
                                                Json{{"sid", kFarm}, {"hid", m_cow}, {"milk", 2}}.dump())
                                         << "svcerr_invalid";
    }
    void refusals() {
        QFETCH(QString, endpoint);
        QFETCH(QString, who);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        const QString before = fingerprint();
        const QByteArray token = who == "owner" ? m_owner : who == "reader" ? m_reader : QByteArray();
        const Json envelope = m_calls.callRaw(endpoint, body, token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        QCOMPARE(envelope["data"], Json(nullptr));
        QCOMPARE(fingerprint(), before);
    }

    // A key that is absent or null leaves its field; a value, even "", replaces it.
    void editChangesOnlyWhatItSends() {
        QVERIFY(m_farm->db().exec(QStringLiteral("UPDATE animals SET breed = 'Holstein', notes = 'n', sire = 'S1' "
                                                 "WHERE id = ?"),
                                  {m_cow}));
        QVariantList expected = animal(m_cow);
        const Json cow{{"hid", m_cow}, {"kupe", nullptr}, {"name", "Sarıkız"}, {"notes", ""}, {"gender", nullptr}};
        QCOMPARE(data("editcow", {{"sid", kFarm}, {"email", kOwner.toStdString()}, {"cow", cow}}), Json("success"));
        expected[1] = QStringLiteral("Sarıkız");
        expected[5] = QString();
        QCOMPARE(animal(m_cow), expected);
        countsAgree();
    }

    // The calves keep their dam under its new tag; the list row and the state follow the new birth date.
    void newTagFollowsIntoTheCalves() {
        const QString born = m_farm->day(400);
        const Json cow{{"hid", m_cow}, {"kupe", " TR300 "}, {"birth", born.toStdString()}};
        QCOMPARE(data("editcow", {{"sid", kFarm}, {"email", kOwner.toStdString()}, {"cow", cow}}), Json("success"));
        QCOMPARE(animal(m_cow)[0], QVariant(QStringLiteral("TR300")));
        QCOMPARE(animal(m_calf)[6], QVariant(QStringLiteral("TR300")));
        const Json calves = data("cowcalves", {{"sid", kFarm}, {"kupe", "TR300"}});
        QCOMPARE(calves.size(), std::size_t(1));
        QCOMPARE(calves[0]["hid"], Json(m_calf));
        const Json row = data("listcow", {{"sid", kFarm}, {"hid", m_cow}});
        QCOMPARE(row["kupe"], Json("TR300"));
        QCOMPARE(row["birth"], Json(born.toStdString()));
        countsAgree();
        // The old tag is free again.
        const Json back{{"hid", m_cow}, {"kupe", "TR200"}};
        QCOMPARE(data("editcow", {{"sid", kFarm}, {"email", kOwner.toStdString()}, {"cow", back}}), Json("success"));
        QCOMPARE(animal(m_calf)[6], QVariant(QStringLiteral("TR200")));
    }

    void addedCalfIsLiveAndCounted() {
        const Json calf{{"hid", -1},        {"name", "Minik"}, {"kupe", "TR210"}, {"gender", 1},
                        {"dogum", m_farm->day(3).toStdString()}, {"breed", "Jersey"}, {"dam", "TR200"},
                        {"sire", ""},       {"notes", ""}};
        const Json id = data("addcow", {{"sid", kFarm}, {"email", kOwner.toStdString()}, {"cow", calf}});
        QVERIFY(id.is_number_integer() && id.get<qint64>() > 0);
        const QVariantList stored = animal(id.get<qint64>());
        QCOMPARE(stored.mid(0, 9), (QVariantList{"TR210", "Minik", "Jersey", 1, m_farm->day(3), "", "TR200", "",
                                                 "live"}));
        QVERIFY(stored[9].isNull());
        const Json row = data("listcow", {{"sid", kFarm}, {"hid", id}});
        QCOMPARE(row["snf"], Json(1));
        QCOMPARE(data("cowcalves", {{"sid", kFarm}, {"kupe", "TR200"}}).size(), std::size_t(2));
        countsAgree();
        // A second calf with the same tag is refused.
        const Json again = call("addcow", {{"sid", kFarm}, {"email", kOwner.toStdString()}, {"cow", calf}});
        QCOMPARE(ServiceCalls::error(again), QStringLiteral("error_sameeartag"));
    }

    // The animal's ration as its card shows it; none gives null.
    void detailsCarryTheRation() {
        QCOMPARE(data("cowdetails", {{"sid", kFarm}, {"hid", m_cow}})["rasyon"], Json(nullptr));
        QVERIFY(m_farm->db().exec(
            QStringLiteral("INSERT INTO rations (farm_id, name, cost, type) VALUES (?, 'Sağmal', 385.5, 'sagmal')"),
            {kFarm}));
        const qint64 ration = m_farm->db().scalar(QStringLiteral("SELECT max(id) FROM rations")).toLongLong();
        QVERIFY(m_farm->db().exec(QStringLiteral("UPDATE animals SET ration_id = ? WHERE id = ?"), {ration, m_cow}));
        const Json rasyon = data("cowdetails", {{"sid", kFarm}, {"hid", m_cow}})["rasyon"];
        QCOMPARE(QByteArray::fromStdString(rasyon.dump()),
                 QByteArray(R"({"id":)" + QByteArray::number(ration) + R"(,"name":"Sağmal","cost":385.5,"type":"sagmal"})"));
    }

    void disposedAnimalLeavesItsGroupAndTheLists() {
        QVERIFY(m_farm->db().exec(QStringLiteral("INSERT INTO herds (farm_id, name, color, created_at) VALUES (?, 'G', 1, ?)"),
                                  {kFarm, m_farm->day(0)}));
        const qint64 herd = m_farm->db().scalar(QStringLiteral("SELECT max(id) FROM herds")).toLongLong();
        QVERIFY(m_farm->db().exec(QStringLiteral("UPDATE animals SET herd_id = ? WHERE id = ?"), {herd, m_calf}));
        const Json body{{"sid", kFarm}, {"hid", m_calf}, {"sebep", "dis_sold"}, {"notes", "pazar"},
                        {"date", m_farm->day(1).toStdString()}};
        QCOMPARE(data("addisposed", body), Json(true));
        const QVariantList stored = animal(m_calf);
        QCOMPARE(stored[8], QVariant(QStringLiteral("disposed")));
        QVERIFY(stored[9].isNull());
        QCOMPARE(stored[10], QVariant(QStringLiteral("dis_sold")));
        QCOMPARE(ServiceCalls::error(call("listcow", {{"sid", kFarm}, {"hid", m_calf}})),
                 QStringLiteral("svcerr_notfound"));
        QCOMPARE(ServiceCalls::error(call("addisposed", body)), QStringLiteral("svcerr_notfound"));
        countsAgree();
    }

    void deletedAnimalIsRestorableAndUncounted() {
        const qint64 herd = m_farm->db().scalar(QStringLiteral("SELECT max(id) FROM herds")).toLongLong();
        QVERIFY(m_farm->db().exec(QStringLiteral("UPDATE animals SET herd_id = ? WHERE id = ?"), {herd, m_cow}));
        const Json deletedBefore = data("summary", {{"sid", kFarm}, {"email", kOwner.toStdString()}})["deleted"];
        QCOMPARE(data("addelete", {{"sid", kFarm}, {"hid", m_cow}, {"milk", 1}}), Json(true));
        const QList<QVariantList> rows = m_farm->db().rows(
            QStringLiteral("SELECT status, deleted_milk, herd_id, ration_id IS NOT NULL, deleted_at IS NOT NULL "
                           "FROM animals WHERE id = ?"),
            {m_cow});
        QCOMPARE(rows.value(0), (QVariantList{"deleted", 1, herd, 1, 1}));
        QCOMPARE(ServiceCalls::error(call("cowdetails", {{"sid", kFarm}, {"hid", m_cow}})),
                 QStringLiteral("svcerr_notfound"));
        QCOMPARE(ServiceCalls::error(call("addelete", {{"sid", kFarm}, {"hid", m_cow}, {"milk", 0}})),
                 QStringLiteral("svcerr_notfound"));
        const Json summary = data("summary", {{"sid", kFarm}, {"email", kOwner.toStdString()}});
        QCOMPARE(summary["deleted"], Json(deletedBefore.get<qint64>() + 1));
        countsAgree();
    }
};

QTEST_GUILESS_MAIN(TestServiceRegistryWrites)
#include "tst_service_registry_writes.moc"
