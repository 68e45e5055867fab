// Batch entry on the real service: the batch save with its per-row checks and its refusals, the breeds and
// dams it offers, the sire lists, and a batch that is all or nothing across a crash.
#include "farm_fixture.h"
#include "raw_client.h"
#include "service_calls.h"
#include "service_process.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

constexpr qint64 kFarm = 4; // newcomer@example.com's empty farm

Json row(const QString& kupe, const Json& dogum, int gender = 0, const QString& name = {}) {
    return {{"hid", 0},
            {"name", name.toStdString()},
            {"kupe", kupe.toStdString()},
            {"gender", gender},
            {"dogum", dogum},
            {"dam", ""},
            {"sire", ""},
            {"breed", "Jersey"},
            {"notes", ""},
            {"herd", 0}};
}

Json batch(qint64 sid, const Json& cows) {
    return {{"sid", sid}, {"email", ""}, {"cows", cows}};
}

QString daysAgo(int days) {
    return QDate::currentDate().addDays(-days).toString(Qt::ISODate);
}

QStringList tagsOf(const Json& list, const char* key) {
    QStringList tags;
    for (const Json& item : list)
        tags.append(QString::fromStdString(item[key].get<std::string>()));
    return tags;
}

} // namespace

class TestServiceNewAnimals : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls{m_service};
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;  // owner of farm 4
    QByteArray m_reader; // member of farm 4 with the herd read right only
    QByteArray m_none;   // member of farm 4 without any right
    QByteArray m_demo;   // owner of the demo farm 1
    QByteArray m_staff;  // member of farm 1 (account 2) with hr and hw

    QByteArray tokenOf(const QString& who) const {
        if (who == "owner")
            return m_owner;
        if (who == "reader")
            return m_reader;
        if (who == "none")
            return m_none;
        return QByteArray("no-such-token");
    }

    qint64 animals() {
        return m_farm->db()
            .scalar(QStringLiteral("SELECT count(*) FROM animals WHERE farm_id = 4"))
            .toLongLong();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
        m_demo = m_calls.token(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
        m_staff = m_calls.token(QStringLiteral("staff@example.com"), QStringLiteral("Staff1234"));
        QVERIFY(!m_owner.isEmpty() && !m_demo.isEmpty() && !m_staff.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        m_reader = m_farm->member(QStringLiteral("reader@example.com"), {QStringLiteral("hr")});
        m_none = m_farm->member(QStringLiteral("none@example.com"), {});
        QVERIFY(!m_reader.isEmpty() && !m_none.isEmpty());
    }

    // Three rows, one with a tag the farm has: two are stored with their state, the third comes back as sent.
    void storesTheAcceptedRows() {
        m_farm->animal(QStringLiteral("TR-USED"), 0, 2000);
        m_farm->rederive();
        const qint64 before = animals();
        Json cows = Json::array({row(QStringLiteral(" N-HEIFER "), daysAgo(500).toStdString(), 0, "Sarıkız"),
                                 row(QStringLiteral("N-CALF"),
                                     QString(daysAgo(20) + QStringLiteral(" 00:00:00")).toStdString(), 1),
                                 row(QStringLiteral(" tr-used"), daysAgo(30).toStdString())});
        const Json reply = m_calls.call(QStringLiteral("addcowlist"), batch(kFarm, cows), m_owner);
        QCOMPARE(reply["error"], Json(""));
        QCOMPARE(reply["data"], Json::parse(R"({"success":2,"failed":1,"errtags":[" tr-used"]})"));
        QCOMPARE(animals(), before + 2);

        // Trimmed tags, a day for the birth, derived state and the weaning reminder of the calf.
        const QList<QVariantList> stored = m_farm->db().rows(QStringLiteral(
            "SELECT a.kupe, a.birth, a.gender, a.breed, s.snf FROM animals a JOIN animal_state s "
            "ON s.animal_id = a.id WHERE a.farm_id = 4 AND a.kupe LIKE 'N-%' ORDER BY a.id"));
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored[0], (QVariantList{"N-HEIFER", daysAgo(500), 0, "Jersey", 4}));
        QCOMPARE(stored[1], (QVariantList{"N-CALF", daysAgo(20), 1, "Jersey", 1}));
        QCOMPARE(m_farm->db()
                     .scalar(QStringLiteral(
                         "SELECT count(*) FROM reminders r JOIN animals a ON a.id = r.animal_id "
                         "WHERE a.kupe = 'N-CALF' AND r.kind = 'weaning'"))
                     .toInt(),
                 1);

        // The animals in no group, the dashboard and the dams now hold them.
        const Json ungrouped =
            m_calls.call(QStringLiteral("herdcows"), {{"sid", kFarm}, {"herd", 0}}, m_owner)["data"];
        QVERIFY(tagsOf(ungrouped, "kupe").contains(QStringLiteral("N-HEIFER")));
        QVERIFY(tagsOf(ungrouped, "kupe").contains(QStringLiteral("N-CALF")));
        const Json summary = m_calls.call(
            QStringLiteral("summary"), {{"sid", kFarm}, {"email", ""}, {"yetki", Json::object()}}, m_owner);
        QCOMPARE(summary["data"]["allcows"], Json(before + 2));
        const Json dams =
            m_calls.call(QStringLiteral("damlist1"), {{"sid", kFarm}, {"email", ""}}, m_owner)["data"];
        QVERIFY(tagsOf(dams, "kupe").contains(QStringLiteral("N-HEIFER")));
        QVERIFY(!tagsOf(dams, "kupe").contains(QStringLiteral("N-CALF")));
    }

    void refusesRowsOnTheirOwn_data() {
        QTest::addColumn<QString>("kupe");
        QTest::addColumn<QString>("dogum"); // "null" for a null birth date
        QTest::newRow("empty tag") << "" << daysAgo(10);
        QTest::newRow("blank tag") << "   " << daysAgo(10);
        QTest::newRow("no birth date") << "R-NULL"
                                       << "null";
        QTest::newRow("born tomorrow") << "R-FUTURE" << daysAgo(-1);
        QTest::newRow("born before 1990") << "R-OLD"
                                          << "1989-12-31";
        QTest::newRow("not a calendar date") << "R-FEB"
                                             << "2020-02-30";
        QTest::newRow("not a date") << "R-TEXT"
                                    << "yesterday";
        QTest::newRow("tag of an earlier row, other case") << "ok-1 " << daysAgo(10);
        QTest::newRow("tag of a deleted animal") << "r-deleted" << daysAgo(10);
    }
    void refusesRowsOnTheirOwn() {
        QFETCH(QString, kupe);
        QFETCH(QString, dogum);
        static bool deleted = false;
        if (!deleted) {
            m_farm->animal(QStringLiteral("R-DELETED"), 0, 900, {}, QStringLiteral("deleted"));
            deleted = true;
        }
        m_farm->db().exec(QStringLiteral("DELETE FROM animals WHERE farm_id = 4 AND kupe = 'OK-1'"));
        const qint64 before = animals();
        const Json refused = row(kupe, dogum == "null" ? Json(nullptr) : Json(dogum.toStdString()));
        const Json cows = Json::array({row(QStringLiteral("OK-1"), daysAgo(10).toStdString()), refused});
        const Json reply = m_calls.call(QStringLiteral("addcowlist"), batch(kFarm, cows), m_owner);
        QCOMPARE(reply["error"], Json(""));
        Json expected = Json::parse(R"({"success":1,"failed":1})");
        expected["errtags"] = Json::array({kupe.toStdString()});
        QCOMPARE(reply["data"], expected);
        QCOMPARE(animals(), before + 1);
    }

    // Refused as a whole, storing nothing.
    void refusesTheBatch_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<qint64>("sid");
        QTest::addColumn<QByteArray>("cows"); // a JSON value; "" for one good row
        QTest::addColumn<QString>("error");
        const QByteArray good;
        QTest::newRow("no token") << "nobody" << kFarm << good << "svcerr_session";
        QTest::newRow("another farm") << "owner" << qint64(1) << good << "svcerr_farm";
        QTest::newRow("no herd write right") << "reader" << kFarm << good << "cattle_noedit_yetki";
        QTest::newRow("no right at all") << "none" << kFarm << good << "cattle_noedit_yetki";
        QTest::newRow("no rows") << "owner" << kFarm << QByteArray("[]") << "svcerr_invalid";
        QTest::newRow("501 rows") << "owner" << kFarm << QByteArray("501") << "svcerr_invalid";
        QTest::newRow("not a list") << "owner" << kFarm << QByteArray(R"({"kupe":"X"})") << "svcerr_invalid";
        QTest::newRow("gender 2") << "owner" << kFarm
                                  << QByteArray(R"([{"name":"","kupe":"G2","gender":2,"dogum":"2020-01-01",)"
                                                R"("dam":"","sire":"","breed":"","notes":""}])")
                                  << "svcerr_invalid";
        QTest::newRow("tag of 61 characters") << "owner" << kFarm << QByteArray("tag61") << "svcerr_invalid";
        QTest::newRow("notes of 2001 characters")
            << "owner" << kFarm << QByteArray("notes2001") << "svcerr_invalid";
        QTest::newRow("a row without its notes")
            << "owner" << kFarm
            << QByteArray(R"([{"name":"","kupe":"G3","gender":0,)"
                          R"("dogum":"2020-01-01","dam":"","sire":"","breed":""}])")
            << "svcerr_invalid";
    }
    void refusesTheBatch() {
        QFETCH(QString, who);
        QFETCH(qint64, sid);
        QFETCH(QByteArray, cows);
        QFETCH(QString, error);
        Json list = Json::array({row(QStringLiteral("WHOLE-1"), daysAgo(10).toStdString())});
        if (cows == "501") {
            list = Json::array();
            for (int i = 0; i < 501; ++i)
                list.push_back(row(QStringLiteral("M-%1").arg(i), daysAgo(10).toStdString()));
        } else if (cows == "tag61") {
            list.push_back(row(QString(61, QLatin1Char('T')), daysAgo(10).toStdString()));
        } else if (cows == "notes2001") {
            Json notes = row(QStringLiteral("WHOLE-2"), daysAgo(10).toStdString());
            notes["notes"] = std::string(2001, 'n');
            list.push_back(notes);
        } else if (!cows.isEmpty()) {
            list = Json::parse(cows.toStdString());
        }
        const qint64 before =
            m_farm->db().scalar(QStringLiteral("SELECT count(*) FROM animals")).toLongLong();
        const Json reply = m_calls.call(QStringLiteral("addcowlist"), batch(sid, list), tokenOf(who));
        QCOMPARE(ServiceCalls::error(reply), error);
        QVERIFY(reply["data"].is_null());
        QCOMPARE(m_farm->db().scalar(QStringLiteral("SELECT count(*) FROM animals")).toLongLong(), before);
    }

    // The farm's breeds in use come first, most used first; the base breeds follow, each name once.
    void breeds() {
        const auto texts = [](const Json& list) {
            QStringList result;
            for (const Json& item : list)
                result.append(QString::fromStdString(item.get<std::string>()));
            return result;
        };
        const Json reply =
            m_calls.call(QStringLiteral("breedlist"), {{"sid", 1}, {"email", "owner@example.com"}}, m_demo);
        QCOMPARE(reply["error"], Json(""));
        const QStringList demo = texts(reply["data"]);
        QCOMPARE(demo.first(), QStringLiteral("Holstein"));
        QCOMPARE(demo.size(), 14);
        QCOMPARE(demo.last(), QStringLiteral("Melez"));
        // Another spelling of a breed in use counts as the same breed.
        m_farm->animal(QStringLiteral("B-1"), 0, 900);
        m_farm->db().exec(
            QStringLiteral("UPDATE animals SET breed = 'JERSEY' WHERE farm_id = 4 AND kupe = 'B-1'"));
        const QStringList own = texts(
            m_calls.call(QStringLiteral("breedlist"), {{"sid", kFarm}, {"email", ""}}, m_owner)["data"]);
        QCOMPARE(own.first(), QStringLiteral("Jersey")); // the most used on farm 4
        QCOMPARE(own.filter(QStringLiteral("jersey"), Qt::CaseInsensitive), QStringList{"Jersey"});
        QCOMPARE(own.size(), 14);
    }

    // Females of heifer and cow class only, by ear tag; the demo herd's sires and bulls.
    void damsAndSires() {
        const Json dams =
            m_calls.call(QStringLiteral("damlist1"), {{"sid", 1}, {"email", ""}}, m_demo)["data"];
        QCOMPARE(dams.size(), std::size_t(75)); // 55 cows and 20 heifers
        QStringList tags = tagsOf(dams, "kupe");
        QStringList sorted = tags;
        sorted.sort();
        QCOMPARE(tags, sorted);
        QCOMPARE(QList<std::string>({dams[0].begin().key(), std::next(dams[0].begin(), 3).key()}),
                 QList<std::string>({"id", "image"}));

        // The staff member sends its own account id as sid: the farm's catalogue all the same.
        const Json sires =
            m_calls.call(QStringLiteral("sirelist"), {{"sid", 2}, {"email", "staff@example.com"}}, m_staff);
        QCOMPARE(sires["error"], Json(""));
        QCOMPARE(tagsOf(sires["data"], "name"),
                 (QStringList{"Aras", "Bora", "Cesur", "Duman", "Efe", "Fırat"}));
        QCOMPARE(sires["data"][0]["source"], Json(0));
        QVERIFY(sires["data"][0]["images"].is_array());
        const Json bulls =
            m_calls.call(QStringLiteral("bulllist"), {{"sid", 1}, {"email", ""}}, m_demo)["data"];
        QCOMPARE(bulls.size(), std::size_t(4));
        for (const Json& bull : bulls)
            QCOMPARE(bull["source"], Json(1));
        tags = tagsOf(bulls, "eartag");
        sorted = tags;
        sorted.sort();
        QCOMPARE(tags, sorted);
    }

    void listRefusals_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("who");
        QTest::addColumn<qint64>("sid");
        QTest::addColumn<QString>("error");
        for (const char* endpoint : {"breedlist", "damlist1", "sirelist", "bulllist"}) {
            QTest::addRow("%s no token", endpoint) << endpoint << "nobody" << kFarm << "svcerr_session";
            QTest::addRow("%s another farm", endpoint) << endpoint << "owner" << qint64(1) << "svcerr_farm";
            QTest::addRow("%s no read right", endpoint) << endpoint << "none" << kFarm << "svcerr_right";
        }
    }
    void listRefusals() {
        QFETCH(QString, endpoint);
        QFETCH(QString, who);
        QFETCH(qint64, sid);
        QFETCH(QString, error);
        const Json reply = m_calls.call(endpoint, {{"sid", sid}, {"email", ""}}, tokenOf(who));
        QCOMPARE(ServiceCalls::error(reply), error);
        QVERIFY(reply["data"].is_null());
    }

    // Killed while a batch of 500 is being stored, the service holds all of it or none after its restart.
    void batchIsAtomicAcrossACrash() {
        ServiceProcess crashing;
        QVERIFY(crashing.start());
        ServiceCalls calls(crashing);
        const QByteArray token =
            calls.token(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
        QVERIFY(!token.isEmpty());
        int whole = 0;
        int none = 0;
        // From before the first row to after the commit.
        const int delays[] = {0, 20, 50, 100, 200, 400, 1000};
        for (int round = 0; round < 7; ++round) {
            Json cows = Json::array();
            for (int i = 0; i < 500; ++i)
                cows.push_back(
                    row(QStringLiteral("K%1-%2").arg(round).arg(i), daysAgo(100 + i).toStdString()));
            RawClient client(crashing.port());
            QVERIFY(client.connected());
            client.send(rawRequest("/app1/addcowlist", jsonText(batch(kFarm, cows)), token));
            QTest::qWait(delays[round]);
            crashing.killHard();
            QVERIFY(crashing.restart());
            const qint64 stored =
                ServiceDb(crashing.dataDir(), ServiceDb::Mode::ReadOnly)
                    .scalar(QStringLiteral("SELECT count(*) FROM animals WHERE kupe LIKE ?"),
                            {QStringLiteral("K%1-%").arg(round)})
                    .toLongLong();
            QVERIFY2(stored == 0 || stored == 500, qPrintable(QString::number(stored)));
            (stored == 0 ? none : whole) += 1;
        }
        qInfo() << "batches kept whole:" << whole << "lost whole:" << none;
    }
};

QTEST_GUILESS_MAIN(TestServiceNewAnimals)
#include "tst_service_new_animals.moc"
