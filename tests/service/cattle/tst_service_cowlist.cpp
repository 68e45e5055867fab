// The cattle list of the real service: every selection against a hand count of a small farm and against the
// dashboard's figure on the demo herd, the group filter, both spellings of every sort key, pages of 60,
// status values in the request's language, the single row, and the refusals.
#include "farm_fixture.h"
#include "service_calls.h"
#include "service_process.h"

#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <set>

using Json = nlohmann::ordered_json;

namespace {

// Runs the real service process against two farms and checks what its cattle list, single-row and
// summary calls answer. initTestCase signs in, builds a small farm of known animals by fixture
// calls and direct SQL, and keeps the tokens and group ids that the later slots share. Those slots
// only read, so the farm stays the same from one to the next. Requests go through page or allRows,
// and the rows that come back are compared with hand-written ear tags, with the figures of
// summary, or with each other under another sort key, language or page.
constexpr qint64 kFarm = 4; // the demo's empty farm, owned by the newcomer
// This account's token may read farm 4 but not farm 1: the refusal table relies on sid 1 giving
// svcerr_farm for it.
const QString kOwner = QStringLiteral("newcomer@example.com");

// The dashboard figure of each selection name.
const char* figureOf(const std::string& name) {
    // Class selections and the whole herd are counted under "numbers" in the summary, where the
    // key can differ from the selection name: "buzagi" is counted as "buz".
    static const std::map<std::string, const char*> figures{{"all", "total"}, {"inek", "inek"},
                                                            {"duve", "duve"}, {"tosun", "tosun"},
                                                            {"dana", "dana"}, {"buzagi", "buz"}};
    // A null result is an answer, not a failure: it tells the caller to look under "durums", where
    // status selections such as "gebe" keep their own name.
    const auto found = figures.find(name);
    return found == figures.end() ? nullptr : found->second;
}

} // namespace

// Qt Test runs initTestCase once before the other slots and feeds each slot the table of its _data
// twin. The animals made at the start are shared, so adding one there changes the expected lists
// and counts of many tables below.
class TestServiceCowList : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    // Built from m_service, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    ServiceCalls m_calls{m_service};
    // Created only in initTestCase, because it needs the service's data folder and the signed-in
    // calls.
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;
    QByteArray m_demo;
    // Token of a member whose rights are only "mr" and "mw"; the list and the single row both
    // answer it with svcerr_right.
    QByteArray m_noHerdRight;
    // Ids given by the database, read back after each insert; the tests never assume their values.
    qint64 m_groupX = 0;
    qint64 m_groupY = 0;

    // Builds a well-formed request in which every field has its proper type. The refusal tests
    // write their JSON by hand instead, since they need wrong types and absent keys.
    static Json listBody(qint64 sid, const std::string& list, qint64 herd, qint64 page,
                         const std::string& order, const std::string& lang = "tr") {
        return {{"sid", sid},   {"email", ""},  {"lang", lang},  {"list", list},
                {"herd", herd}, {"page", page}, {"order", order}};
    }

    // Fetches one page and hands back only its "data" part. An error is logged rather than
    // asserted, because QVERIFY and QCOMPARE leave by a plain return and so cannot be used in a
    // function that returns a value; the calling test has to notice the missing data.
    Json page(const QByteArray& token, qint64 sid, const std::string& list, qint64 herd, qint64 number,
              const std::string& order, const std::string& lang = "tr") {
        const Json envelope =
            m_calls.call(QStringLiteral("cowlist1"), listBody(sid, list, herd, number, order, lang), token);
        if (ServiceCalls::error(envelope) != QString())
            qWarning() << "cowlist1" << ServiceCalls::error(envelope);
        return envelope.is_object() ? envelope["data"] : Json(nullptr);
    }

    // Every row of a selection, page after page until a short page; each page's count is the whole size.
    Json allRows(const QByteArray& token, qint64 sid, const std::string& list, qint64 herd = -1,
                 const std::string& order = "kayit") {
        // Rows are gathered in the order served, without removing duplicates, so that a caller can
        // still detect a row that came twice.
        Json rows = Json::array();
        // The bound stops a service that never sends a short page from looping for ever: at most
        // 99 pages are asked for.
        for (qint64 number = 1; number < 100; ++number) {
            const Json data = page(token, sid, list, herd, number, order);
            // Null marks a failed walk and differs from an empty selection, which gives an empty
            // array.
            if (!data.is_object())
                return nullptr;
            for (const Json& row : data["cowlist"])
                rows.push_back(row);
            // The total is compared once the last page is reached. With 130 rows the pages hold
            // 60, 60 and 10, and the third must bring the sum to 130. With exactly 120 a third,
            // empty page is fetched and the sum is already right.
            if (data["count"].get<qint64>() != qint64(rows.size()) && data["cowlist"].size() < 60)
                return nullptr; // a short page before the end
            if (data["cowlist"].size() < 60)
                break;
        }
        return rows;
    }

    // Ear tags are single letters on the small farm, so a whole result can be compared with a
    // readable list, order included.
    static QStringList tags(const Json& rows) {
        QStringList result;
        for (const Json& row : rows)
            result.append(QString::fromStdString(row["kupe"].get<std::string>()));
        return result;
    }

    // The dashboard's answer, used as a second and independent count: "numbers" by class, "durums"
    // by status and "herd" by group.
    Json summary(const QByteArray& token, qint64 sid) {
        return m_calls.call(QStringLiteral("summary"),
                            {{"sid", sid}, {"email", ""}, {"yetki", Json::object()}}, token)["data"];
    }

private slots:
    // Order matters here: the service must run before anyone signs in, the tokens must exist
    // before the fixture uses them, and the groups must exist before animals are put in them.
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(kOwner, QStringLiteral("Newcomer1"));
        m_demo = m_calls.token(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
        QVERIFY(!m_owner.isEmpty() && !m_demo.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        FarmFixture& f = *m_farm;
        ServiceDb& db = f.db();
        m_noHerdRight =
            f.member(QStringLiteral("milker@example.com"), {QStringLiteral("mr"), QStringLiteral("mw")});
        QVERIFY(!m_noHerdRight.isEmpty());

        db.exec(QStringLiteral(
            "INSERT INTO herds (farm_id, name, color, created_at) VALUES (4, 'X', 3, '2025-01-01')"));
        // The highest id is that of the row just inserted, so this must be read before the next
        // group goes in.
        m_groupX = db.scalar(QStringLiteral("SELECT max(id) FROM herds")).toLongLong();
        db.exec(QStringLiteral(
            "INSERT INTO herds (farm_id, name, color, created_at) VALUES (4, 'Y', 17, '2025-01-01')"));
        m_groupY = db.scalar(QStringLiteral("SELECT max(id) FROM herds")).toLongLong();

        // Cows: confirmed pregnant and milking; fresh; dry and pregnant; open; ill and open.
        const qint64 a = f.animal(QStringLiteral("A"), 0, 1500, m_groupX);
        // The number after the code is how many days ago the event happened. Ages are relative to
        // today, so the states worked out by hand hold on whatever day the test runs.
        f.event(a, "DY", 100);
        f.event(a, "TY", 40, 0, QStringLiteral("Aras, TRS1"));
        // Five days ago lies inside the 14-day window that gives this cow res2 15 in
        // rowsAndLanguage; an older date would change that row.
        f.event(a, "GK", 5, 1);
        const qint64 b = f.animal(QStringLiteral("B"), 0, 1200, m_groupX);
        f.event(b, "DY", 10);
        const qint64 c = f.animal(QStringLiteral("C"), 0, 1300);
        f.event(c, "DY", 300);
        f.event(c, "TY", 230, 0, QStringLiteral("Bora, TRS2"));
        f.event(c, "GK", 190, 1);
        // C has the same kinds of event as A plus this one, which takes it out of "sagmal" and
        // puts it in "kuru" while it stays in "gebe".
        f.event(c, "KA", 20);
        const qint64 d = f.animal(QStringLiteral("D"), 0, 1100);
        f.event(d, "DY", 80);
        const qint64 e = f.animal(QStringLiteral("E"), 0, 1400);
        f.event(e, "DY", 200);
        f.event(e, "HG", 2, 5, QStringLiteral("Mastitis"));
        // An inseminated heifer, a fattening bull, a young bull, a weaner and two calves.
        const qint64 heifer = f.animal(QStringLiteral("F"), 0, 500);
        // An insemination without a later check: the heifer counts in "tohum" and also in "gebe".
        // The 20 days come back in rowsAndLanguage as the expected date text.
        f.event(heifer, "TY", 20, 0, QStringLiteral("Cesur, TRS3"));
        const qint64 fattening = f.animal(QStringLiteral("G"), 1, 600, m_groupY);
        // Two weights, 250 and 320, taken 90 days apart: 70 / 90 = 0.777…, the daily gain of 0.78
        // that rowsAndLanguage expects. Changing a weight or a day changes that text.
        f.event(fattening, "BA", 100, 250);
        f.event(fattening, "KO", 10, 320);
        f.animal(QStringLiteral("H"), 1, 450);
        const qint64 weaner = f.animal(QStringLiteral("I"), 0, 250);
        f.event(weaner, "SK", 190);
        f.animal(QStringLiteral("J"), 1, 30);
        f.animal(QStringLiteral("K"), 0, 100);
        // Not live: in no list.
        f.animal(QStringLiteral("L"), 0, 2000, m_groupX, QStringLiteral("disposed"));
        f.animal(QStringLiteral("N"), 0, 900, {}, QStringLiteral("deleted"));
        // Names whose byte order differs from a dictionary's; two rows share a name.
        const QStringList names{QStringLiteral("ilk"),  QStringLiteral("Işık"),   QStringLiteral("İnci"),
                                QStringLiteral("abla"), QStringLiteral("Zeta"),   QString(),
                                QStringLiteral("abla"), QStringLiteral("TR-AB12")};
        // The n-th name goes to the n-th letter, "ilk" to A and "TR-AB12" to H. I, J and K keep
        // the names the fixture gave them. The null entry is turned into an empty text, so F is
        // stored with an empty name.
        for (int i = 0; i < names.size(); ++i)
            db.exec(QStringLiteral("UPDATE animals SET name = ? WHERE farm_id = 4 AND kupe = ?"),
                    {names[i].isNull() ? QStringLiteral("") : names[i], QString(QChar(u'A' + i))});
        // B's favourite is its newer photo; C has one photo that is not marked.
        const QString folder = m_service.dataDir() + QStringLiteral("/cowimages/4/");
        // The folder has to exist before the photos are written, since opening a file for writing
        // does not create its directories.
        QDir().mkpath(folder);
        const auto photo = [&db, &folder](qint64 animal, const char* file, int fav, const char* created) {
            // Opening for writing is enough to create an empty file, and the temporary closes it
            // at once. The rows expect "exist":true for these photos, while their content plays no
            // part.
            QFile(folder + QString::fromLatin1(file)).open(QIODevice::WriteOnly);
            db.exec(QStringLiteral("INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, "
                                   "created_at) VALUES (4, 'animal', ?, ?, '2025-01-01', ?, ?)"),
                    {animal, QString::fromLatin1(file), fav, QString::fromLatin1(created)});
        };
        photo(b, "b-old.jpg", 0, "2025-01-01 10:00:00");
        photo(b, "b-fav.jpg", 1, "2025-02-01 10:00:00");
        photo(c, "c-only.jpg", 0, "2025-03-01 10:00:00");
        // Comes last, after the events and the rows written directly by SQL, so that it works on
        // the finished farm.
        f.rederive();
    }

    // Each selection holds exactly the animals worked out by hand, its dashboard figure and its count.
    void selectionsEqualHandCounts_data() {
        // Statuses overlap but classes do not: A is in both "gebe" and "sagmal", while 5 inek, 1
        // duve, 2 tosun, 1 dana and 2 buzagi add up to the 11 animals of "all".
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("expected");
        const auto l = [](const char* text) {
            return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
        };
        QTest::newRow("all") << "all" << l("A B C D E F G H I J K");
        // A name the service does not know is served as the whole herd and is not refused; leaving
        // the field out is refused, as the refusal table shows.
        QTest::newRow("unknown name") << "everything" << l("A B C D E F G H I J K");
        QTest::newRow("hasta") << "hasta" << l("E");
        QTest::newRow("gebe") << "gebe" << l("A C F");
        QTest::newRow("sagmal") << "sagmal" << l("A B D E");
        QTest::newRow("kuru") << "kuru" << l("C");
        QTest::newRow("tohum") << "tohum" << l("F");
        QTest::newRow("fresh") << "fresh" << l("B");
        QTest::newRow("open") << "open" << l("D E");
        QTest::newRow("besi") << "besi" << l("G");
        QTest::newRow("inek") << "inek" << l("A B C D E");
        QTest::newRow("duve") << "duve" << l("F");
        QTest::newRow("tosun") << "tosun" << l("G H");
        QTest::newRow("dana") << "dana" << l("I");
        QTest::newRow("buzagi") << "buzagi" << l("J K");
    }
    void selectionsEqualHandCounts() {
        QFETCH(QString, list);
        QFETCH(QStringList, expected);
        const std::string name = list.toStdString();
        // All 11 animals fit on one page, so the first page is the full selection; sorting by ear
        // tag gives the alphabetical order in which the table is written.
        const Json data = page(m_owner, kFarm, name, -1, 1, "kupe");
        QCOMPARE(tags(data["cowlist"]), expected);
        QCOMPARE(data["count"], Json(expected.size()));
        const Json figures = summary(m_owner, kFarm);
        // "everything" has no figure of its own and is measured against that of "all". The status
        // names give null here and are read from "durums" on the next line.
        const char* number = figureOf(name == "everything" ? "all" : name);
        const Json figure = number ? figures["numbers"][number] : figures["durums"][name];
        QCOMPARE(figure, Json(expected.size()));
    }

    // A group's members, the animals in no group, and every group at once; each group's count is its list.
    void groupFilter_data() {
        QTest::addColumn<QString>("group"); // X, Y, none, every
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("X") << "X"
                           << "all" << QStringList{"A", "B"};
        QTest::newRow("Y") << "Y"
                           << "all" << QStringList{"G"};
        QTest::newRow("no group") << "none"
                                  << "all" << QStringList{"C", "D", "E", "F", "H", "I", "J", "K"};
        QTest::newRow("no group, pregnant") << "none"
                                            << "gebe" << QStringList{"C", "F"};
        QTest::newRow("X, fresh") << "X"
                                  << "fresh" << QStringList{"B"};
        QTest::newRow("every group, below -1") << "below"
                                               << "kuru" << QStringList{"C"};
        // Naming a group that belongs to another farm gives an empty list with count 0, not an
        // error and not that group's animals.
        QTest::newRow("another farm's group") << "demo"
                                              << "all" << QStringList{};
    }
    void groupFilter() {
        QFETCH(QString, group);
        QFETCH(QString, list);
        QFETCH(QStringList, expected);
        // The filter has three forms: a positive id is one group, 0 is the animals in no group,
        // and a negative number is no filter. The value -7 shows that negatives other than the
        // usual -1 work too.
        const qint64 herd = group == u"X"      ? m_groupX
                            : group == u"Y"    ? m_groupY
                            : group == u"none" ? 0
                            : group == u"demo" ? 1
                                               : -7;
        const Json data = page(m_owner, kFarm, list.toStdString(), herd, 1, "kupe_asc");
        QCOMPARE(tags(data["cowlist"]), expected);
        QCOMPARE(data["count"], Json(expected.size()));
        for (const Json& row : data["cowlist"]) {
            if (herd > 0)
                QCOMPARE(row["herd"]["id"], Json(herd));
            else if (herd == 0)
                QVERIFY(row["herd"].is_null());
        }
        // The dashboard counts all live members of a group, so the comparison makes sense only
        // when no status narrows the list; "X, fresh" has 1 row while the group holds 2.
        if (list == u"all" && herd > 0) {
            const Json figures = summary(m_owner, kFarm);
            for (const Json& item : figures["herd"]) {
                if (item["id"] == Json(herd))
                    QCOMPARE(item["count"], Json(expected.size()));
            }
        }
    }

    // Both spellings of a key give one order; names in the alphabet of the request's language, ear tags by
    // their bytes; ties by id ascending.
    void sortKeys_data() {
        // An empty expected list means that the order is checked by rule instead of by tags, as
        // the warning levels are.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("sameAs");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("lang");
        const auto l = [](const char* text) {
            return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
        };
        QTest::newRow("kupe") << "kupe"
                              << "kupe_asc" << l("A B C D E F G H I J K") << "tr";
        QTest::newRow("kupe_desc") << "kupe_desc"
                                   << "kupe_desc" << l("K J I H G F E D C B A") << "tr";
        // Turkish: "" < "abla" < "I adı" < "Işık" < "ilk" < "İnci" < "J…" < "K…" < "TR…" < "Zeta"; the two
        // "abla" rows by id, in both directions.
        QTest::newRow("isim") << "isim"
                              << "isim_asc" << l("F D G I B A C J K H E") << "tr";
        QTest::newRow("isim_desc") << "isim_desc"
                                   << "isim_desc" << l("E H K J C A B I D G F") << "tr";
        // English: I, İ and i are one letter, ş is an s: "I adı" < "ilk" < "İnci" < "Işık".
        QTest::newRow("isim, English") << "isim"
                                       << "isim_asc" << l("F D G I A C B J K H E") << "en";
        QTest::newRow("isim_desc, English") << "isim_desc"
                                            << "isim_desc" << l("E H K J B C A I D G F") << "en";
        QTest::newRow("kayit") << "kayit"
                               << "kayit_asc" << l("A B C D E F G H I J K") << "tr";
        QTest::newRow("kayit_desc") << "kayit_desc"
                                    << "kayit_desc" << l("K J I H G F E D C B A") << "tr";
        // An unknown key falls back to registration order, whereas a key that is not text at all
        // is refused with svcerr_invalid.
        QTest::newRow("unknown key") << "fastest"
                                     << "kayit_asc" << l("A B C D E F G H I J K") << "tr";
        // Born earlier first: birth texts of days ago 1500, 1400, 1300, …
        QTest::newRow("dogum") << "dogum"
                               << "dogum_asc" << l("A E C B D G F H I K J") << "tr";
        QTest::newRow("dogum_desc") << "dogum_desc"
                                    << "dogum_desc" << l("J K I H F G D B C E A") << "tr";
        // Not pregnant ("") first, by id; then by expected calving.
        QTest::newRow("calving") << "calving"
                                 << "calving_asc" << l("B D E G H I J K C A F") << "tr";
        // This key has no descending form: it gives the same rows as "calving". C leads the
        // pregnant ones because it was inseminated 230 days ago, against 40 for A and 20 for F.
        QTest::newRow("calving_desc") << "calving_desc"
                                      << "calving" << l("B D E G H I J K C A F") << "tr";
        // Levels come from the service and are not worked out here, so only the rule of the order
        // is checked.
        QTest::newRow("uyari") << "uyari"
                               << "uyari_asc" << QStringList{} << "tr";
        QTest::newRow("uyari_desc") << "uyari_desc"
                                    << "uyari" << QStringList{} << "tr";
    }
    void sortKeys() {
        QFETCH(QString, key);
        QFETCH(QString, sameAs);
        QFETCH(QStringList, expected);
        QFETCH(QString, lang);
        const std::string language = lang.toStdString();
        const Json rows = page(m_owner, kFarm, "all", -1, 1, key.toStdString(), language)["cowlist"];
        // Whole rows are compared, not just tags, so the two spellings must agree in every field
        // as well as in order.
        QCOMPARE(rows, page(m_owner, kFarm, "all", -1, 1, sameAs.toStdString(), language)["cowlist"]);
        QCOMPARE(rows.size(), std::size_t(11));
        if (!expected.isEmpty()) {
            QCOMPARE(tags(rows).mid(0, expected.size()), expected);
            return;
        }
        // Warning levels: 1 first, ties by id.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            // Pairs compare by level first and by id when levels are equal. Strictly smaller is
            // demanded, so (1, 5) before (1, 8) and (1, 8) before (2, 3) pass, while a repeated
            // row fails.
            const auto before = std::pair(rows[i - 1]["uyari"].get<int>(), rows[i - 1]["id"].get<qint64>());
            const auto after = std::pair(rows[i]["uyari"].get<int>(), rows[i]["id"].get<qint64>());
            QVERIFY(before < after);
        }
        QCOMPARE(rows[0]["uyari"], Json(1));
    }

    // Rows carry their group with its live members, their state and a status in the request's language.
    void rowsAndLanguage() {
        const Json tr = page(m_owner, kFarm, "all", -1, 1, "kupe", "tr")["cowlist"];
        const Json en = page(m_owner, kFarm, "all", -1, 1, "kupe", "en")["cowlist"];
        // With the "kupe" order the index is the letter: 0 is A, 1 is B, 2 is C, 5 is the heifer F
        // and 6 is the bull G.
        const Json a = tr[0];
        // Comparing the dumped text checks the order of the keys as well as their values, since
        // ordered_json keeps them as they arrived.
        QCOMPARE(QByteArray::fromStdString(a["herd"].dump()),
                 QStringLiteral(R"({"id":%1,"name":"X","color":3,"count":2})").arg(m_groupX).toUtf8());
        QCOMPARE(a["gebe"], Json(1));
        QCOMPARE(a["sagmal"], Json(1));
        QCOMPARE(a["res1"], Json(13));
        QCOMPARE(a["res2"], Json(15)); // confirmed within the last 14 days
        QVERIFY(a["image"].is_null());
        QVERIFY(a["calving"].get<std::string>().size() == 10);
        QCOMPARE(tr[2]["herd"], Json(nullptr));
        // The favourite photo, else the only one.
        QCOMPARE(QByteArray::fromStdString(tr[1]["image"].dump()),
                 QByteArray(R"({"img":"b-fav.jpg","exist":true})"));
        QCOMPARE(QByteArray::fromStdString(tr[2]["image"].dump()),
                 QByteArray(R"({"img":"c-only.jpg","exist":true})"));
        // The kept order of keys.
        QStringList keys;
        for (const auto& item : a.items())
            keys.append(QString::fromStdString(item.key()));
        // Clients see the keys in this order, so adding or moving a field in the row has to be
        // matched here.
        QCOMPARE(keys.join(u','),
                 QStringLiteral("id,kupe,name,birth,gender,snf,herd,gebe,sagmal,res1,res2,uyari,"
                                "durum,calving,image"));

        // The heifer's insemination date: "dd.MM.yyyy" in Turkish, "M/d/yyyy" in English.
        const Json heiferTr = tr[5]["durum"];
        const Json heiferEn = en[5]["durum"];
        QCOMPARE(heiferTr["key"], Json("genfunc_tohum_yapildi"));
        // The fixture's own day is used, the one its events are counted back from, so the expected
        // date matches the heifer's event of 20 days ago.
        const QDate inseminated = m_farm->today().addDays(-20);
        QCOMPARE(heiferTr["vals"][0], Json(inseminated.toString(QStringLiteral("dd.MM.yyyy")).toStdString()));
        QCOMPARE(heiferEn["vals"][0], Json(inseminated.toString(QStringLiteral("M/d/yyyy")).toStdString()));
        // Only the date follows the language; the second value is the same in both answers.
        QCOMPARE(heiferTr["vals"][1], heiferEn["vals"][1]);
        // The fattening bull's daily gain: "0,78" / "0.78".
        const Json bullTr = tr[6]["durum"];
        QCOMPARE(bullTr["key"], Json("genfunc_kilo_caa_sonuc"));
        QCOMPARE(bullTr["vals"][1], Json("0,78"));
        QCOMPARE(en[6]["durum"]["vals"][1], Json("0.78"));

        // "listcow" gives the same row, in the caller's language of its sign-in (Turkish here).
        const Json single =
            m_calls.call(QStringLiteral("listcow"), {{"sid", kFarm}, {"hid", a["id"]}}, m_owner);
        // The full row has to match, so the list and the single row must build group, status and
        // photo alike.
        QCOMPARE(single["data"], a);
        const Json heifer =
            m_calls.call(QStringLiteral("listcow"), {{"sid", kFarm}, {"hid", tr[5]["id"]}}, m_owner);
        QCOMPARE(heifer["data"], tr[5]);
        const Json withPhoto =
            m_calls.call(QStringLiteral("listcow"), {{"sid", kFarm}, {"hid", tr[1]["id"]}}, m_owner);
        QCOMPARE(withPhoto["data"], tr[1]);
    }

    // The seeded herd: for every selection the rows of all pages are the dashboard's figure, with no row
    // twice, and each row belongs to its selection.
    void demoSelectionsEqualTheirFigures_data() {
        QTest::addColumn<QString>("list");
        for (const char* name : {"all", "hasta", "gebe", "sagmal", "kuru", "tohum", "fresh", "open", "besi",
                                 "inek", "duve", "tosun", "dana", "buzagi"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // Fourteen selections on the seeded farm, whose sizes are not written down here: the summary
    // supplies the expected number, and the rows are then tested against the selection's own rule.
    void demoSelectionsEqualTheirFigures() {
        QFETCH(QString, list);
        const std::string name = list.toStdString();
        const Json figures = summary(m_demo, 1);
        const char* number = figureOf(name);
        const qint64 figure = (number ? figures["numbers"][number] : figures["durums"][name]).get<qint64>();
        const Json rows = allRows(m_demo, 1, name, -1, "kupe");
        // Catches a walk that allRows gave up on, before its size is compared.
        QVERIFY(rows.is_array());
        QCOMPARE(qint64(rows.size()), figure);
        std::set<qint64> ids;
        for (const Json& row : rows)
            ids.insert(row["id"].get<qint64>());
        // The set drops repeated ids, so equal sizes mean no animal was served on two pages.
        // Together with the figure above, this shows that page borders neither repeat nor skip a
        // row.
        QCOMPARE(ids.size(), rows.size());
        const std::map<std::string, int> classOf{
            {"inek", 5}, {"duve", 4}, {"tosun", 3}, {"dana", 2}, {"buzagi", 1}};
        // A selection may meet several of these checks or none: "kuru", "open" and "besi" are
        // tested only by their size and by the form of their values.
        for (const Json& row : rows) {
            if (classOf.count(name))
                QCOMPARE(row["snf"], Json(classOf.at(name)));
            if (name == "gebe" || name == "tohum")
                QCOMPARE(row["gebe"], Json(1));
            if (name == "sagmal" || name == "fresh")
                QCOMPARE(row["sagmal"], Json(1));
            if (name == "hasta")
                QCOMPARE(row["res1"], Json(4));
            // Dates in values are never sent in the stored form.
            if (row["durum"].is_object()) {
                for (const Json& value : row["durum"]["vals"])
                    QVERIFY(!QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"))
                                 .match(QString::fromStdString(value.get<std::string>()))
                                 .hasMatch());
            }
        }
    }

    // Pages of 60 in order; a page past the end is empty and still counts the whole selection; the groups'
    // members add up to the herd.
    void demoPages() {
        const Json first = page(m_demo, 1, "all", -1, 1, "kayit");
        const qint64 count = first["count"].get<qint64>();
        // The page checks below need more than one page, and page 9 must lie past the end: it
        // would start after row 480, well beyond 180.
        QVERIFY(count > 60 && count <= 180);
        QCOMPARE(first["cowlist"].size(), std::size_t(60));
        const Json second = page(m_demo, 1, "all", -1, 2, "kayit");
        // With 100 animals the second page holds 40; with 150 it is full at 60.
        QCOMPARE(qint64(second["cowlist"].size()), std::min<qint64>(60, count - 60));
        // The order must continue across the page border: the last id of page 1 is below the first
        // of page 2.
        QVERIFY(first["cowlist"][59]["id"].get<qint64>() < second["cowlist"][0]["id"].get<qint64>());
        const Json beyond = page(m_demo, 1, "all", -1, 9, "kayit");
        QCOMPARE(beyond["cowlist"], Json::array());
        QCOMPARE(beyond["count"], Json(count));

        qint64 members = 0;
        const Json figures = summary(m_demo, 1);
        for (const Json& group : figures["herd"]) {
            const Json rows = allRows(m_demo, 1, "all", group["id"].get<qint64>());
            QCOMPARE(Json(rows.size()), group["count"]);
            members += qint64(rows.size());
        }
        // Filter 0 adds the animals in no group. Each live animal is in one group or in none, so
        // the parts must add up to the whole herd.
        members += qint64(allRows(m_demo, 1, "all", 0).size());
        QCOMPARE(members, count);
    }

    void refusals_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("error");
        // A valid request that each case changes in one place, so the error can only come from
        // that change or from the caller. The replacements match this text exactly, spacing
        // included.
        const QByteArray list =
            R"({"sid":4,"email":"","lang":"tr","list":"all","herd":-1,"page":1,"order":"kupe"})";
        QTest::newRow("no token") << "absent"
                                  << "cowlist1" << list << "svcerr_session";
        QTest::newRow("unknown token") << "nobody"
                                       << "cowlist1" << list << "svcerr_session";
        QTest::newRow("another farm")
            << "owner"
            << "cowlist1" << QByteArray(list).replace(R"("sid":4)", R"("sid":1)") << "svcerr_farm";
        QTest::newRow("member without herd read") << "milker"
                                                  << "cowlist1" << list << "svcerr_right";
        QTest::newRow("page 0") << "owner"
                                << "cowlist1" << QByteArray(list).replace(R"("page":1)", R"("page":0)")
                                << "svcerr_invalid";
        QTest::newRow("page as text")
            << "owner"
            << "cowlist1" << QByteArray(list).replace(R"("page":1)", R"("page":"1")") << "svcerr_invalid";
        QTest::newRow("no list") << "owner"
                                 << "cowlist1" << QByteArray(list).replace(R"("list":"all",)", "")
                                 << "svcerr_invalid";
        QTest::newRow("order as number")
            << "owner"
            << "cowlist1" << QByteArray(list).replace(R"("order":"kupe")", R"("order":3)")
            << "svcerr_invalid";
        QTest::newRow("herd as real")
            << "owner"
            << "cowlist1" << QByteArray(list).replace(R"("herd":-1)", R"("herd":1.5)") << "svcerr_invalid";
        QTest::newRow("row: no token") << "nobody"
                                       << "listcow" << QByteArray(R"({"sid":4,"hid":1})") << "svcerr_session";
        // The same request from the owner ends in svcerr_notfound, so the right is checked before
        // the animal is looked up.
        QTest::newRow("row: without herd read")
            << "milker"
            << "listcow" << QByteArray(R"({"sid":4,"hid":1})") << "svcerr_right";
        // The animal is sought within the farm of the request, so an id from elsewhere looks just
        // like one that does not exist.
        QTest::newRow("row of another farm")
            << "owner"
            << "listcow" << QByteArray(R"({"sid":4,"hid":1})") << "svcerr_notfound";
        QTest::newRow("row not live")
            << "owner"
            << "listcow" << QByteArray(R"({"sid":4,"hid":-1})") << "svcerr_notfound";
    }
    void refusals() {
        QFETCH(QString, who);
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, request);
        QFETCH(QString, error);
        // "absent" sends an empty token, and the remaining name, "nobody", sends one that was
        // never issued; both must end in svcerr_session.
        const QByteArray token = who == u"owner"    ? m_owner
                                 : who == u"milker" ? m_noHerdRight
                                 : who == u"absent" ? QByteArray()
                                                    : QByteArray("nope");
        // The bytes go out as written, which lets a case send a number as text or leave a field
        // out.
        const Json envelope = m_calls.callRaw(endpoint, request, token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        // A refusal carries no data next to its error.
        QVERIFY(envelope["data"].is_null());
    }

    // A disposed animal is no longer a row.
    void disposedIsNotFound() {
        // The id is read from the database because L appears in no list that could supply it.
        const qint64 disposed =
            m_farm->db()
                .scalar(QStringLiteral("SELECT id FROM animals WHERE farm_id = 4 AND kupe = 'L'"))
                .toLongLong();
        const Json envelope =
            m_calls.call(QStringLiteral("listcow"), {{"sid", kFarm}, {"hid", disposed}}, m_owner);
        QCOMPARE(ServiceCalls::error(envelope), QStringLiteral("svcerr_notfound"));
    }
};

// The test needs only an event loop and no display. The moc file is included after it because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestServiceCowList)
#include "tst_service_cowlist.moc"
