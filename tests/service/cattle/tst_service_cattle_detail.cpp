// One animal's detail reads on the real service: the details record, calves, lactation periods with their
// milk, the dam lookup, and the refusals.
#include "farm_fixture.h"
#include "service_calls.h"
#include "service_process.h"

#include <QImage>
#include <QDir>
#include <QFile>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

constexpr qint64 kFarm = 4;
// Another farm in the same database, which the owner can't open; it supplies the foreign animal
// and its tag.
constexpr qint64 kOtherFarm = 3;

} // namespace

class TestServiceCattleDetail : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    // Takes a reference to the service, so the service must be declared first.
    ServiceCalls m_calls{m_service};
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;
    QByteArray m_noHerdRead; // a member with milk rights only
    qint64 m_cow = 0;
    qint64 m_heifer = 0;  // no birth date
    qint64 m_calf = 0;    // live calf of the cow
    qint64 m_sold = 0;    // disposed calf of the cow
    qint64 m_orphan = 0;  // whose dam left the herd
    qint64 m_gone = 0;    // disposed dam
    qint64 m_foreign = 0; // an animal of another farm

    // A token left out is a null array and stands for the owner. An empty array that isn't null is
    // passed on as it is.
    Json call(const char* endpoint, const Json& body, const QByteArray& token = {}) {
        return m_calls.call(QString::fromLatin1(endpoint), body, token.isNull() ? m_owner : token);
    }
    Json data(const char* endpoint, const Json& body) {
        const Json envelope = call(endpoint, body);
        // The check is wrapped in a lambda because QCOMPARE returns without a value, which isn't
        // possible in a function returning Json. After a failure the data is still returned.
        [&] { QCOMPARE(ServiceCalls::error(envelope), QString()); }();
        return envelope["data"];
    }
    // Writes directly to the database for what the fixture doesn't set. A failing statement marks
    // the test as failed, but the caller goes on.
    void set(const QString& sql, const QVariantList& values) { QVERIFY(m_farm->db().exec(sql, values)); }
    // Milk is stored in hundredths of a litre: 10.25 becomes 1025. Rounding, not cutting, keeps a
    // product that lands just below a whole number from losing one.
    void milk(qint64 animal, int daysAgo, const char* period, double litres) {
        set(QStringLiteral("INSERT INTO cow_milk (farm_id, animal_id, mdate, period, milk, birim) VALUES (?, "
                           "?, ?, ?, ?, 'lt')"),
            {kFarm, animal, m_farm->day(daysAgo), QString::fromLatin1(period), qRound64(litres * 100)});
    }
    // The fixture's date as the text type that Json takes. A negative argument gives a day in the
    // future, so day(-60) is 60 days ahead.
    std::string day(int daysAgo) const { return m_farm->day(daysAgo).toStdString(); }

private slots:
    // Lays down one family that all read tests share: a cow with a live and a sold calf, and a
    // calf whose dam is gone. The tests only read, so they don't depend on one another.
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
        QVERIFY(!m_owner.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        m_noHerdRead = m_farm->member(QStringLiteral("milker@example.com"), {QStringLiteral("mr")});
        QVERIFY(!m_noHerdRead.isEmpty());

        // A cow with two calvings, a dry-off between them and a running lactation.
        m_cow = m_farm->animal(QStringLiteral("TR100"), 0, 1500);
        set(QStringLiteral("UPDATE animals SET breed = 'Simental', sire = 'Aras, TR9' WHERE id = ?"),
            {m_cow});
        // These dates give two lactations: from 400 to 130 days ago, ended by KA, and from 70 days
        // ago until today.
        m_farm->event(m_cow, "DY", 400, 1);
        m_farm->event(m_cow, "KA", 130);
        m_farm->event(m_cow, "DY", 70, 1);
        // The stated 287 days are written into `deger2` below, and the details must then report
        // them as the gestation.
        m_farm->event(m_cow, "TY", 20, 1);
        set(QStringLiteral("UPDATE events SET deger2 = 287 WHERE animal_id = ? AND cat = 'TY'"), {m_cow});
        // Two milkings on one day count as one day in the average, so this period has milk on two
        // days, 200 and 131 days ago.
        milk(m_cow, 200, "m", 15.0);
        milk(m_cow, 200, "e", 14.0);
        // One day before the dry-off, so still inside the first period; the row after it is one
        // day past it and must not count.
        milk(m_cow, 131, "m", 9.5);
        milk(m_cow, 129, "m", 8.0); // dry: in no period
        milk(m_cow, 11, "m", 11.0);
        milk(m_cow, 10, "m", 12.5);
        milk(m_cow, 10, "e", 10.25);

        // Has no events, no breed and, after the update, an empty birth date, so it serves as the
        // empty case in several tests.
        m_heifer = m_farm->animal(QStringLiteral("TR200"), 0, 500);
        set(QStringLiteral("UPDATE animals SET birth = '' WHERE id = ?"), {m_heifer});

        // Calves name their dam as typed: other case, blanks around.
        m_calf = m_farm->animal(QStringLiteral("TR101"), 1, 60);
        set(QStringLiteral("UPDATE animals SET dam = ' tr100 ' WHERE id = ?"), {m_calf});
        // Keeps its dam's tag after leaving the herd, so it is still one of the cow's calves but
        // no longer an animal whose details can be read.
        m_sold = m_farm->animal(QStringLiteral("TR102"), 0, 300, {}, QStringLiteral("disposed"));
        set(QStringLiteral(
                "UPDATE animals SET dam = 'TR100', dis_date = ?, dis_reason = 'dis_satis' WHERE id = ?"),
            {m_farm->day(10), m_sold});

        // Left the herd while its calf stayed, which is the case where the dam lookup gives a
        // record and not an id.
        m_gone = m_farm->animal(QStringLiteral("TR300"), 0, 2500, {}, QStringLiteral("disposed"));
        set(QStringLiteral(
                "UPDATE animals SET dis_date = ?, dis_reason = 'dis_olum', breed = 'Jersey' WHERE id = ?"),
            {m_farm->day(5), m_gone});
        m_orphan = m_farm->animal(QStringLiteral("TR301"), 0, 90);
        set(QStringLiteral("UPDATE animals SET dam = 'TR300' WHERE id = ?"), {m_orphan});

        // Photos: the favourite came last, yet comes first; the newest one's file is missing.
        const QString folder = m_service.dataDir() + QStringLiteral("/cowimages/4/");
        QDir().mkpath(folder);
        // Opening for writing creates an empty file, and the temporary closes it again. No file is
        // made for c-new.jpg, so its row stands alone.
        QFile(folder + QStringLiteral("a-old.jpg")).open(QIODevice::WriteOnly);
        QFile(folder + QStringLiteral("b-fav.jpg")).open(QIODevice::WriteOnly);
        // The first letter of the file name ends the time text, giving "10:0a", "10:0b" and
        // "10:0c". They aren't real times, but as text they sort in the order of the names.
        for (const auto& [file, fav] :
             {std::pair{"a-old.jpg", 0}, std::pair{"b-fav.jpg", 1}, std::pair{"c-new.jpg", 0}}) {
            set(QStringLiteral(
                    "INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, created_at) "
                    "VALUES (?, 'animal', ?, ?, ?, ?, ?)"),
                {kFarm, m_cow, QString::fromLatin1(file), m_farm->day(0), fav,
                 QString(m_farm->day(0) + QStringLiteral(" 10:0") + QString::fromLatin1(file).left(1))});
        }
        // Manual reminders: one on the card, one too far ahead, one the user deleted.
        for (const auto& [title, startIn, dismissed] :
             {std::tuple{"near", 5, 0}, std::tuple{"far", 61, 0}, std::tuple{"gone", 2, 1}})
            set(QStringLiteral(
                    "INSERT INTO reminders (farm_id, animal_id, kind, title, text, start, \"end\", "
                    "dismissed, created_at) VALUES (?, ?, 'manual', ?, 'x', ?, ?, ?, ?)"),
                {kFarm, m_cow, QString::fromLatin1(title), m_farm->day(-startIn), m_farm->day(-startIn),
                 dismissed, m_farm->day(0)});
        m_farm->rederive();

        // Any live animal of the other farm will do. The check for a positive id matters, because
        // with 0 the refusals about a foreign animal would prove nothing.
        m_foreign =
            m_farm->db()
                .scalar(QStringLiteral("SELECT min(id) FROM animals WHERE farm_id = ? AND status = 'live'"),
                        {kOtherFarm})
                .toLongLong();
        QVERIFY(m_foreign > 0);
    }

    void detailsOfACow() {
        // The record is compared as a whole, and ordered_json takes the order of the members into
        // account, so the order of the fields is fixed too.
        const Json details = data("cowdetails", {{"sid", kFarm}, {"hid", m_cow}});
        QCOMPARE(details["detay"], (Json{{"hid", m_cow},
                                         {"kupe", "TR100"},
                                         {"name", "TR100 adı"},
                                         {"breed", "Simental"},
                                         {"gender", 0},
                                         {"birth", day(1500)},
                                         {"notes", ""},
                                         {"dam", ""},
                                         {"sire", "Aras, TR9"},
                                         {"gest", 287}}));
        // Newest first, with the insemination's stated gestation.
        QCOMPARE(details["events"].size(), std::size_t(4));
        // The order is TY 20, DY 70, KA 130 and DY 400 days ago, which puts the oldest event at
        // index 3.
        QCOMPARE(details["events"][0]["cat"], Json("TY"));
        QCOMPARE(details["events"][0]["deger2"], Json(287));
        QCOMPARE(details["events"][1]["cat"], Json("DY"));
        QCOMPARE(details["events"][3]["date"], Json(day(400) + " 09:00:00"));
        QCOMPARE(details["events"][0].size(), std::size_t(8));

        QStringList files;
        // A photo without its file is still listed, with `exist` false. After the favourite the
        // other two follow with the older one first.
        for (const Json& image : details["images"]) {
            files << QString::fromStdString(image["img"].get<std::string>());
            QCOMPARE(image["exist"], Json(files.last() != u"c-new.jpg"));
        }
        QCOMPARE(files, (QStringList{"b-fav.jpg", "a-old.jpg", "c-new.jpg"}));

        // The reminders of the card: 60 days around today, the deleted one hidden, by start.
        QStringList titles;
        std::string previous;
        for (const Json& notif : details["notifs"]) {
            const std::string start = notif["start"].get<std::string>();
            // The dates are ISO texts, year first, so comparing them as strings is comparing them
            // as days.
            QVERIFY(start >= previous);
            previous = start;
            // 60 days ahead is the last day allowed, which is why "far" was placed at 61.
            QVERIFY(start <= day(-60));
            titles << QString::fromStdString(notif["title"].get<std::string>());
            // A manual reminder belongs to no event: its category and date are null, while the
            // event id is 0 and not null.
            if (notif["title"] == "near") {
                QCOMPARE(notif["ecat"], Json(nullptr));
                QCOMPARE(notif["edate"], Json(nullptr));
                QCOMPARE(notif["eid"], Json(0));
            }
        }
        QVERIFY(titles.contains("near"));
        QVERIFY(!titles.contains("far"));
        QVERIFY(!titles.contains("gone"));
        // The insemination 20 days ago is pregnant enough for derived reminders.
        QVERIFY(titles.size() > 1);

        QCOMPARE(details["rasyon"], Json(nullptr));
        QCOMPARE(details["icons"], Json::array());
        QCOMPARE(details["calves"], Json::array());
        QCOMPARE(details["milk"], Json::array());
    }

    void detailsWithoutBirthDateOrBreed() {
        const Json details = data("cowdetails", {{"sid", kFarm}, {"hid", m_heifer}});
        QCOMPARE(details["detay"]["birth"], Json(""));
        // Without a breed and an insemination the gestation falls back to 283 days. The missing
        // birth date comes as an empty text, not as null.
        QCOMPARE(details["detay"]["gest"], Json(283));
        QCOMPARE(details["images"], Json::array());
        QCOMPARE(details["events"], Json::array());
    }

    // Newest first; sums and averages of the per-cow milk inside each period, by hand.
    void lactationPeriods() {
        Json expected = Json::array();
        // The running period: 11.0 + 12.5 + 10.25 = 33.75 on the two days with milk, which gives
        // 16.875, rounded to 16.88. It ends today, so it has 70 days.
        expected.push_back({{"hid", m_cow},
                            {"bastrh", day(70)},
                            {"sontrh", day(0)},
                            {"sutmik", 33.75},
                            {"avg", 16.88},
                            {"dim", 70}});
        // The closed period: 15.0 + 14.0 + 9.5 = 38.5 over two days with milk is 19.25, and from
        // 400 to 130 days ago are 270 days. The 8.0 litres of the dry time would show up here if
        // they were counted.
        expected.push_back({{"hid", m_cow},
                            {"bastrh", day(400)},
                            {"sontrh", day(130)},
                            {"sutmik", 38.5},
                            {"avg", 19.25},
                            {"dim", 270}});
        QCOMPARE(data("cowsagmaldnm", {{"sid", kFarm}, {"hid", m_cow}}), expected);
        // An animal that never calved has no period; the answer is an empty list and no error.
        QCOMPARE(data("cowsagmaldnm", {{"sid", kFarm}, {"hid", m_heifer}}), Json::array());
    }

    void calvesOfTheCow() {
        Json expected = Json::array();
        // The younger calf comes first. It is still in the herd, so the date and the reason of
        // leaving are null, unlike in the second entry.
        expected.push_back({{"hid", m_calf},
                            {"kp", "TR101"},
                            {"ism", "TR101 adı"},
                            {"snf", 1},
                            {"dtrh", day(60)},
                            {"ctrh", nullptr},
                            {"csebep", nullptr}});
        expected.push_back({{"hid", m_sold},
                            {"kp", "TR102"},
                            {"ism", "TR102 adı"},
                            {"snf", 2},
                            {"dtrh", day(300)},
                            {"ctrh", day(10)},
                            {"csebep", "dis_satis"}});
        // Asked in lower case, while one calf has the dam as " tr100 " and the other as "TR100";
        // blanks and case must not matter on either side.
        QCOMPARE(data("cowcalves", {{"sid", kFarm}, {"kupe", "tr100"}}), expected);
        QCOMPARE(data("cowcalves", {{"sid", kFarm}, {"kupe", "TR200"}}), Json::array());
        // Many animals have an empty dam. An empty tag must not match them and turn them all into
        // calves.
        QCOMPARE(data("cowcalves", {{"sid", kFarm}, {"kupe", ""}}), Json::array());
    }

    void damLookup_data() {
        // The tag is that of the calf, not of the dam: TR101 leads to the cow TR100, and TR301 to
        // the disposed TR300.
        QTest::addColumn<QString>("kupe");
        QTest::addColumn<QString>("expected"); // "live", "disposed" or "none"
        QTest::newRow("dam in the herd") << "TR101"
                                         << "live";
        QTest::newRow("dam disposed") << "TR301"
                                      << "disposed";
        QTest::newRow("no dam text") << "TR100"
                                     << "none";
        QTest::newRow("unknown animal") << "XX"
                                        << "none";
        // TR102 does have a dam in the herd, but it is disposed itself, and the lookup starts from
        // live animals.
        QTest::newRow("disposed animal itself") << "TR102"
                                                << "none";
    }
    void damLookup() {
        QFETCH(QString, kupe);
        QFETCH(QString, expected);
        const Json dam = data("detaydam", {{"sid", kFarm}, {"kupe", kupe.toStdString()}});
        // The reply has the two fields in every case. At most one of them is filled: `hid` for a
        // dam in the herd, `discow` for a disposed one.
        QCOMPARE(dam.size(), std::size_t(2));
        if (expected == "live") {
            QCOMPARE(dam, (Json{{"hid", m_cow}, {"discow", nullptr}}));
        } else if (expected == "disposed") {
            QCOMPARE(dam["hid"], Json(nullptr));
            // A disposed dam can't be opened by id, so the reply carries her record with reason
            // and day of leaving. She has no photo, which is shown as an empty text.
            QCOMPARE(dam["discow"], (Json{{"hid", m_gone},
                                          {"name", "TR300 adı"},
                                          {"kupe", "TR300"},
                                          {"gender", 0},
                                          {"birth", day(2500)},
                                          {"breed", "Jersey"},
                                          {"sebep", "dis_olum"},
                                          {"ddate", day(5)},
                                          {"dam", ""},
                                          {"sire", ""},
                                          {"notes", ""},
                                          {"img", ""}}));
        } else {
            QCOMPARE(dam, (Json{{"hid", nullptr}, {"discow", nullptr}}));
        }
    }

    void refusals_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        const auto hid = [](qint64 sid, qint64 id) {
            return QByteArray::fromStdString(Json{{"sid", sid}, {"hid", id}}.dump());
        };
        // Six rows for each of the two endpoints that take an id; the loop after it adds four for
        // each of the two that take a tag, 20 in all.
        for (const char* endpoint : {"cowdetails", "cowsagmaldnm"}) {
            const QByteArray own = hid(kFarm, m_cow);
            QTest::addRow("%s no token", endpoint) << endpoint << "nobody" << own << "svcerr_session";
            // The foreign animal is sent with its own farm, so the refusal concerns the farm and
            // comes before any question about the animal.
            QTest::addRow("%s another farm", endpoint)
                << endpoint << "owner" << hid(kOtherFarm, m_foreign) << "svcerr_farm";
            QTest::addRow("%s another farm's animal", endpoint)
                << endpoint << "owner" << hid(kFarm, m_foreign) << "svcerr_notfound";
            // The sold calf belongs to the right farm, yet these reads serve only animals still in
            // the herd.
            QTest::addRow("%s disposed animal", endpoint)
                << endpoint << "owner" << hid(kFarm, m_sold) << "svcerr_notfound";
            QTest::addRow("%s no herd read", endpoint) << endpoint << "milker" << own << "svcerr_right";
            // Written as raw JSON so that the id can be a text; it must be refused and not
            // converted to a number.
            QTest::addRow("%s hid as text", endpoint)
                << endpoint << "owner" << QByteArray(R"({"sid":4,"hid":"1"})") << "svcerr_invalid";
        }
        // There are no rows for an unknown tag here: that is a normal question with an empty
        // answer, as damLookup and calvesOfTheCow show.
        for (const char* endpoint : {"cowcalves", "detaydam"}) {
            const QByteArray own(R"({"sid":4,"kupe":"TR100"})");
            QTest::addRow("%s no token", endpoint) << endpoint << "nobody" << own << "svcerr_session";
            QTest::addRow("%s another farm", endpoint)
                << endpoint << "owner" << QByteArray(R"({"sid":3,"kupe":"TR100"})") << "svcerr_farm";
            QTest::addRow("%s no herd read", endpoint) << endpoint << "milker" << own << "svcerr_right";
            QTest::addRow("%s no tag", endpoint)
                << endpoint << "owner" << QByteArray(R"({"sid":4})") << "svcerr_invalid";
        }
    }
    void refusals() {
        QFETCH(QString, endpoint);
        QFETCH(QString, who);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        // A name that is neither owner nor milker gives an empty token, so "nobody" calls without
        // a session.
        const QByteArray token = who == "owner" ? m_owner : who == "milker" ? m_noHerdRead : QByteArray();
        const Json envelope = m_calls.callRaw(endpoint, body, token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        QCOMPARE(envelope["data"], Json(nullptr));
    }

    // The demo farm's photographed animals: the favourite first, each file served from the farm's folder.
    void demoPhotos() {
        const QByteArray owner = m_calls.token(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
        QVERIFY(!owner.isEmpty());
        // The fixture is made for farm 4, but its database holds all farms, so the demo farm's
        // photos can be read through it.
        const QList<QVariantList> animals = m_farm->db().rows(
            QStringLiteral("SELECT owner_id, count(*) FROM photos WHERE farm_id = 1 AND owner_kind = 'animal' "
                           "GROUP BY owner_id ORDER BY owner_id"));
        QCOMPARE(animals.size(), 15);
        // The third animal by id is used because it has three photos, enough to see the favourite
        // in front of others.
        const qint64 animal = animals[2][0].toLongLong();
        QCOMPARE(animals[2][1].toInt(), 3);
        const Json details = m_calls.call(QStringLiteral("cowdetails"), {{"sid", 1}, {"hid", animal}}, owner)["data"];
        QCOMPARE(details["images"].size(), std::size_t(3));
        QCOMPARE(details["images"][0]["fav"], Json(1));
        QCOMPARE(details["images"][1]["fav"], Json(0));
        for (const Json& image : details["images"]) {
            const ServiceProcess::HttpReply file = m_service.send(
                "GET", QStringLiteral("/cowimages/1/") + QString::fromStdString(image["img"].get<std::string>()));
            // The status is checked before the picture is decoded. Data that isn't a picture would
            // give a null image, whose size also differs from 800 by 600.
            QCOMPARE(file.status, 200);
            QVERIFY(QImage::fromData(file.body).size() == QSize(800, 600));
        }
    }

    // Ear tags name animals of the caller's farm only.
    void tagsOfAnotherFarm() {
        // A tag that does exist in the database, just not in the caller's farm. The answers must
        // be the same as for a tag nobody has.
        const QString foreignTag =
            m_farm->db()
                .scalar(QStringLiteral("SELECT kupe FROM animals WHERE id = ?"), {m_foreign})
                .toString();
        const std::string tag = foreignTag.toStdString();
        QCOMPARE(data("detaydam", {{"sid", kFarm}, {"kupe", tag}}),
                 (Json{{"hid", nullptr}, {"discow", nullptr}}));
        QCOMPARE(data("cowcalves", {{"sid", kFarm}, {"kupe", tag}}), Json::array());
    }
};

QTEST_GUILESS_MAIN(TestServiceCattleDetail)
#include "tst_service_cattle_detail.moc"
