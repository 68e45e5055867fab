// The dashboard endpoints of the real service: every figure against a hand count of a small farm built
// beside the service, the parts each member's rights give, the refusals, and the demo herd's consistency
// with the lists of the same selections.
#include "farm_fixture.h"
#include "service_calls.h"
#include "service_process.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

// The SQL texts and some raw requests below spell out the 4, so a change here must be made there
// too.
constexpr qint64 kFarm = 4; // the demo's empty farm, owned by the newcomer
const QString kOwner = QStringLiteral("newcomer@example.com");

} // namespace

// One service process and one farm serve all tests. initTestCase writes the farm once, and the
// tests then compare the service's replies with figures worked out from it. Qt Test runs the
// functions in the order of their declaration, which matters here: settingsReachReminders leaves
// weaning reminders at new dates, one of them today, so the tests with fixed reminder counts come
// before it. The last two tests use other farms.
class TestServiceSummary : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    // Built from m_service, which therefore has to be declared before it.
    ServiceCalls m_calls{m_service};
    // Created in initTestCase, because it needs the running service and its data directory.
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;
    QByteArray m_herdOnly;
    QByteArray m_financeOnly;
    qint64 m_groupX = 0;
    qint64 m_groupY = 0;
    // The expected milking list in the order of the ear tags, which is compared as it stands.
    QList<qint64> m_milking;

    // Claims all three rights for whoever calls, so a reply that follows this claim instead of the
    // caller's stored rights fails partsFollowRights.
    Json body(const QString& email) const {
        return Json{{"sid", kFarm}, {"email", email.toStdString()}, {"yetki", {{"hr", 1}, {"fr", 1}, {"mr", 1}}}};
    }

    // Calls an endpoint and returns the data part alone. A refusal is logged and not failed here,
    // so callers have to check what they get; a reply that is no object becomes null.
    Json data(const QString& endpoint, const QByteArray& token, const QString& email, qint64 sid = kFarm) {
        Json request = body(email);
        request["sid"] = sid;
        const Json envelope = m_calls.call(endpoint, request, token);
        if (ServiceCalls::error(envelope) != QString())
            qWarning() << endpoint << ServiceCalls::error(envelope);
        return envelope.is_object() ? envelope["data"] : Json(nullptr);
    }

private slots:
    // The order counts: the service must run before a token can be had, the fixture needs both,
    // and the derived rows are made once the animals and events are in place.
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(kOwner, QStringLiteral("Newcomer1"));
        QVERIFY(!m_owner.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        FarmFixture& f = *m_farm;
        ServiceDb& db = f.db();

        db.exec(QStringLiteral("INSERT INTO herds (farm_id, name, color, created_at) VALUES (4, 'X', 3, '2025-01-01')"));
        // The newest herd has the highest id, so the id is read before the next herd is added.
        m_groupX = db.scalar(QStringLiteral("SELECT max(id) FROM herds")).toLongLong();
        db.exec(QStringLiteral("INSERT INTO herds (farm_id, name, color, created_at) VALUES (4, 'Y', 17, '2025-01-01')"));
        m_groupY = db.scalar(QStringLiteral("SELECT max(id) FROM herds")).toLongLong();

        // Cows: confirmed pregnant and milking; fresh; dry and pregnant; open; ill and open.
        const qint64 a = f.animal(QStringLiteral("A"), 0, 1500, m_groupX);
        // The number after the code is how many days ago the event was. A's days in milk count
        // from this event, 100 days back.
        f.event(a, "DY", 100);
        f.event(a, "TY", 40, 0, QStringLiteral("Aras, TRS1"));
        f.event(a, "GK", 5, 1);
        const qint64 b = f.animal(QStringLiteral("B"), 0, 1200, m_groupX);
        // Ten days back makes B the fresh cow, and it is not counted as open. D, at 80 days with
        // no insemination, is.
        f.event(b, "DY", 10);
        const qint64 c = f.animal(QStringLiteral("C"), 0, 1300);
        f.event(c, "DY", 300);
        f.event(c, "TY", 230, 0, QStringLiteral("Bora, TRS2"));
        f.event(c, "GK", 190, 1);
        // This event makes C dry, so it is missing from m_milking although it has a DY event like
        // the other cows.
        f.event(c, "KA", 20);
        const qint64 d = f.animal(QStringLiteral("D"), 0, 1100);
        f.event(d, "DY", 80);
        const qint64 e = f.animal(QStringLiteral("E"), 0, 1400);
        f.event(e, "DY", 200);
        // The statuses overlap: E is ill, open and milking at once, and counts in all three
        // figures.
        f.event(e, "HG", 2, 5, QStringLiteral("Mastitis"));
        m_milking = {a, b, d, e};
        // An inseminated heifer, a fattening bull, a young bull, a weaner and two calves.
        const qint64 heifer = f.animal(QStringLiteral("F"), 0, 500);
        // Twenty days lies within the 18 to 24 days of the insemination reminder, so F adds one to
        // today's reminders. Its sire tag gets no row in sires, which leaves the sire count at 2.
        f.event(heifer, "TY", 20, 0, QStringLiteral("Cesur, TRS3"));
        const qint64 fattening = f.animal(QStringLiteral("G"), 1, 600, m_groupY);
        f.event(fattening, "BA", 100, 250);
        f.animal(QStringLiteral("H"), 1, 450);
        const qint64 weaner = f.animal(QStringLiteral("I"), 0, 250);
        // Weaned 190 days ago at the age of 250 - 190 = 60 days.
        f.event(weaner, "SK", 190);
        // J and K have no events. Their birth dates alone lead to the weaning reminders that
        // settingsReachReminders follows.
        f.animal(QStringLiteral("J"), 1, 30);
        f.animal(QStringLiteral("K"), 0, 100);
        // Not live: they count only as archives, and a disposed animal's events count.
        const qint64 disposed = f.animal(QStringLiteral("L"), 0, 2000, {}, QStringLiteral("disposed"));
        db.exec(QStringLiteral("UPDATE animals SET dis_date = ?, dis_reason = 'dis_sold' WHERE id = ?"),
                {f.day(0), disposed});
        // An event dated today, so the count of this month's events is at least 1 even on the
        // first of a month.
        f.event(disposed, "AY", 0, 0, QStringLiteral("Şap"));
        const qint64 oldDisposed = f.animal(QStringLiteral("M"), 0, 2000, {}, QStringLiteral("disposed"));
        // Disposed of 400 days ago, M is too old for the summary's disposed count, which is 1 for
        // L alone.
        db.exec(QStringLiteral("UPDATE animals SET dis_date = ?, dis_reason = 'dis_died' WHERE id = ?"),
                {f.day(400), oldDisposed});
        // N was deleted an hour ago and O four days ago; the summary's deleted count of 1 takes in
        // N and leaves out O.
        const QString recent = QDateTime::currentDateTime().addSecs(-3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString expired = QDateTime::currentDateTime().addDays(-4).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const qint64 deleted = f.animal(QStringLiteral("N"), 0, 900, {}, QStringLiteral("deleted"));
        db.exec(QStringLiteral("UPDATE animals SET deleted_at = ? WHERE id = ?"), {recent, deleted});
        db.exec(QStringLiteral("INSERT INTO events (farm_id, animal_id, cat, date, created_at) VALUES (4, ?, 'DW', ?, ?)"),
                {deleted, QString(f.day(0) + QStringLiteral(" 10:00:00")), f.day(0)});
        const qint64 gone = f.animal(QStringLiteral("O"), 0, 900, {}, QStringLiteral("deleted"));
        db.exec(QStringLiteral("UPDATE animals SET deleted_at = ? WHERE id = ?"), {expired, gone});

        // Farm tasks: open today, done, dismissed, and one on the week's last day.
        const QString today = f.day(0);
        // Qt numbers the days from Monday 1 to Sunday 7. On a Wednesday this adds 7 - 3 = 4 days;
        // on a Sunday it adds 0 and the task falls on today.
        const QString sunday = f.today().addDays(7 - f.today().dayOfWeek()).toString(Qt::ISODate);
        // Writes a task that starts and ends on the same day, with animal id 0 as it concerns no
        // animal. The column name "end" is quoted because END is an SQL keyword.
        const auto task = [&db](const QString& on, int done, int dismissed) {
            db.exec(QStringLiteral("INSERT INTO reminders (farm_id, animal_id, kind, title, text, start, \"end\", done, "
                                   "dismissed, created_at) VALUES (4, 0, 'task', 't', 'x', ?, ?, ?, ?, ?)"),
                    {on, on, done, dismissed, on});
        };
        // Of these four tasks the first and the last are open and count; the done one and the
        // dismissed one must not.
        task(today, 0, 0);
        task(today, 1, 0);
        task(today, 0, 1);
        task(sunday, 0, 0);

        // Finance of this month (and one item of the month before), milk of this month and of last year.
        const QDate first(f.today().year(), f.today().month(), 1);
        // Amounts are whole cents, and both date columns get the same day, so an item falls in one
        // month whichever column is read.
        const auto item = [&db](const char* type, qint64 cents, int paid, const QDate& on) {
            db.exec(QStringLiteral("INSERT INTO fin_items (farm_id, type, tutar, cat, gdate, pdate, paid, created_at) "
                                   "VALUES (4, ?, ?, 'c', ?, ?, ?, ?)"),
                    {QString::fromLatin1(type), cents, on.toString(Qt::ISODate), on.toString(Qt::ISODate), paid,
                     on.toString(Qt::ISODate)});
        };
        // The digit separator stands where the decimal point would be: 1000'00 is 100000 cents, or
        // 1000.00.
        item("gelir", 1000'00, 1, f.today());
        item("gelir", 500'50, 0, first);
        item("gider", 300'00, 1, f.today());
        item("gider", 200'25, 0, first);
        // One day before the first of the month. Its large amount would show at once in the totals
        // if the month's lower bound were missed.
        item("gelir", 9999'00, 1, first.addDays(-1));
        // Litres are stored as whole hundredths, so 50.25 becomes 5025. Rounding keeps a
        // floating-point product just below a whole number from losing one.
        const auto milk = [&db](const QString& on, const char* period, double litres) {
            db.exec(QStringLiteral("INSERT INTO total_milk (farm_id, mdate, period, milked, created_at) "
                                   "VALUES (4, ?, ?, ?, ?)"),
                    {on, QString::fromLatin1(period), qRound64(litres * 100), on});
        };
        milk(today, "m", 100.5);
        milk(today, "e", 50.25);
        // Far outside this month, so the expected milk figure stays at 100.5 + 50.25 = 150.75.
        milk(f.day(400), "m", 777);
        for (const char* tag : {"TRS1", "TRS2"})
            db.exec(QStringLiteral("INSERT INTO sires (farm_id, eartag, eartag_key, created_at) VALUES (4, ?, ?, ?)"),
                    {QString::fromLatin1(tag), QString::fromLatin1(tag).toLower(), today});
        // Comes after the animals and events are written, since reminders such as the insemination
        // one are derived from them.
        f.rederive();

        m_herdOnly = f.member(QStringLiteral("herd.member@example.com"), {QStringLiteral("hr")});
        m_financeOnly = f.member(QStringLiteral("finance.member@example.com"), {QStringLiteral("fr")});
        QVERIFY(!m_herdOnly.isEmpty());
        QVERIFY(!m_financeOnly.isEmpty());
    }

    // Every figure of the owner's summary against a count by hand of the farm above.
    void figuresEqualHandCounts() {
        const Json summary = data(QStringLiteral("summary"), m_owner, kOwner);
        QVERIFY(summary.is_object());
        QCOMPARE(summary["numbers"], Json::parse(R"({"inek":5,"duve":1,"tosun":2,"dana":1,"buz":2,"total":11})"));
        // An inseminated animal counts as "gebe" before it is confirmed: A and C are confirmed,
        // and F makes three while also being the one in "tohum". As the statuses overlap, they add
        // up to 14 and not to 11.
        QCOMPARE(summary["durums"], Json::parse(
            R"({"hasta":1,"gebe":3,"sagmal":4,"kuru":1,"tohum":1,"fresh":1,"open":2,"besi":1})"));
        Json groups = Json::array();
        // A and B are in X and G is in Y. C has no group and appears in neither count.
        groups.push_back({{"id", m_groupX}, {"name", "X"}, {"color", 3}, {"count", 2}});
        groups.push_back({{"id", m_groupY}, {"name", "Y"}, {"color", 17}, {"count", 1}});
        QCOMPARE(summary["herd"], groups);

        // Today: the open task and the heifer's insemination reminder (day 18 to 24 after it); the week adds
        // the task on Sunday.
        const bool sundayToday = m_farm->today().dayOfWeek() == 7;
        // On a Sunday the task on the week's last day is also due today, so the day count is 3.
        // The week count is 3 on any day.
        QCOMPARE(summary["notif"], Json({{"day", sundayToday ? 3 : 2}, {"week", 3}}));
        // Comparing the text also fixes the order of the keys and the form of the numbers. The
        // profit is 1500.50 - 500.25 = 1000.25, with unpaid items included on both sides.
        QCOMPARE(QByteArray::fromStdString(summary["fin"].dump()),
                 QByteArray(R"({"gelir":1500.5,"alacak":500.5,"gider":500.25,"borc":200.25,"kar":1000.25})"));
        // Days in milk: (100 + 10 + 80 + 200) / 4, rounded down.
        QCOMPARE(QByteArray::fromStdString(summary["milk"].dump()), QByteArray(R"({"dim":97,"sut":150.75})"));
        QCOMPARE(summary["allcows"], Json(11));
        QCOMPARE(summary["deleted"], Json(1));
        QCOMPARE(summary["disposed"], Json(1));
        QCOMPARE(summary["sire"], Json(2));
        const QDate today = m_farm->today();
        qint64 events = 0;
        // How many events fall in this month depends on today's date, so the expected number is
        // counted and not fixed. On the 15th, for example, those 10, 5, 2 and 0 days back are in
        // it.
        for (const QDate& day : m_farm->eventDays())
            events += day.year() == today.year() && day.month() == today.month();
        QCOMPARE(summary["events"], Json(events));

        // The two smaller endpoints must give the same parts as the full summary.
        QCOMPARE(data(QStringLiteral("summarynotif"), m_owner, kOwner), summary["notif"]);
        QCOMPARE(data(QStringLiteral("summaryfin"), m_owner, kOwner), summary["fin"]);
    }

    // A count is the length of the list of the same selection.
    void countsEqualTheirLists() {
        const Json summary = data(QStringLiteral("summary"), m_owner, kOwner);
        const Json milking = data(QStringLiteral("sagmallist"), m_owner, kOwner);
        QVERIFY(milking.is_array());
        QCOMPARE(qint64(milking.size()), summary["durums"]["sagmal"].get<qint64>());
        QList<qint64> ids;
        for (const Json& cow : milking) {
            // Each entry carries three fields and no more, so an added field fails here.
            QCOMPARE(cow.size(), std::size_t(3));
            ids.append(cow["hid"].get<qint64>());
        }
        QCOMPARE(ids, m_milking); // by ear tag: A, B, D, E
        QCOMPARE(milking[0]["kupe"], Json("A"));

        qint64 grouped = 0;
        for (const Json& group : summary["herd"]) {
            const Json cows = m_calls.call(QStringLiteral("herdcows"), {{"sid", kFarm}, {"herd", group["id"]}}, m_owner)["data"];
            QCOMPARE(Json(cows.size()), group["count"]);
            grouped += group["count"].get<qint64>();
        }
        // Herd 0 selects the animals without a group. Here that is 11 - 3 = 8, and together with
        // the 3 grouped ones it must give all live animals.
        const Json ungrouped = m_calls.call(QStringLiteral("herdcows"), {{"sid", kFarm}, {"herd", 0}}, m_owner)["data"];
        QCOMPARE(qint64(ungrouped.size()) + grouped, summary["allcows"].get<qint64>());
    }

    // The parts of a reply follow the caller's rights in the service's tables, whatever `yetki` claims.
    void partsFollowRights_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<bool>("herd");
        QTest::addColumn<bool>("finance");
        QTest::addColumn<bool>("milk");
        QTest::newRow("owner") << "owner" << true << true << true;
        QTest::newRow("herd right only") << "herd" << true << false << false;
        QTest::newRow("finance right only") << "finance" << false << true << false;
    }
    // Calls the summary as one of three accounts whose requests claim the same rights, and checks
    // which parts are filled.
    void partsFollowRights() {
        QFETCH(QString, who);
        QFETCH(bool, herd);
        QFETCH(bool, finance);
        QFETCH(bool, milk);
        const QByteArray token = who == "owner" ? m_owner : (who == "herd" ? m_herdOnly : m_financeOnly);
        const QString email = who == "owner" ? kOwner : who + QStringLiteral(".member@example.com");
        const Json summary = data(QStringLiteral("summary"), token, email);
        QVERIFY(summary.is_object());
        QStringList keys;
        for (auto it = summary.begin(); it != summary.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        // All eleven keys are present for every caller and in this order, which ordered_json
        // keeps. A part without its right is null, empty or 0, never absent.
        QCOMPARE(keys, QStringList({"numbers", "durums", "herd", "notif", "fin", "milk", "allcows", "deleted",
                                    "disposed", "sire", "events"}));
        QCOMPARE(summary["numbers"].is_null(), !herd);
        QCOMPARE(summary["durums"].is_null(), !herd);
        // empty() is true for an empty array and for null alike, so this does not tell the two
        // apart.
        QCOMPARE(summary["herd"].empty(), !herd);
        QCOMPARE(summary["fin"].is_null(), !finance);
        QCOMPARE(summary["milk"].is_null(), !milk);
        QCOMPARE(summary["allcows"], Json(herd ? 11 : 0));
        // L's event of today makes the count positive on any date, so 0 can come from the missing
        // right alone.
        QCOMPARE(summary["events"].get<qint64>() > 0, herd);
        // Without the herd right only the farm's tasks are counted.
        const bool sundayToday = m_farm->today().dayOfWeek() == 7;
        // Without the herd right the heifer's insemination reminder drops out, which lowers both
        // counts by one.
        const Json notif = herd ? Json({{"day", sundayToday ? 3 : 2}, {"week", 3}})
                                : Json({{"day", sundayToday ? 2 : 1}, {"week", 2}});
        QCOMPARE(summary["notif"], notif);
        QCOMPARE(data(QStringLiteral("summarynotif"), token, email), notif);
    }

    void refusals_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("error");
        // The owner's and members' farm with an empty address and no claimed rights, so the token
        // has to settle who is calling.
        const QByteArray own = R"({"sid":4,"email":"","yetki":{}})";
        QTest::newRow("bad token") << "summary" << "nobody" << own << "svcerr_session";
        QTest::newRow("another farm") << "summary" << "owner" << QByteArray(R"({"sid":1,"email":"","yetki":{}})")
                                      << "svcerr_farm";
        QTest::newRow("no sid") << "summary" << "owner" << QByteArray(R"({"email":""})") << "svcerr_invalid";
        QTest::newRow("not an object") << "summary" << "owner" << QByteArray("[4]") << "svcerr_invalid";
        QTest::newRow("finance without its right") << "summaryfin" << "herd" << own << "svcerr_right";
        QTest::newRow("finance of another farm") << "summaryfin" << "owner"
                                                 << QByteArray(R"({"sid":3,"email":""})") << "svcerr_farm";
        // Either of two rights opens this list, so the member with the finance right alone is the
        // one refused.
        QTest::newRow("milking cows without a herd or milk right") << "sagmallist" << "finance" << own
                                                                   << "svcerr_right";
        QTest::newRow("reminders with a bad token") << "summarynotif" << "nobody" << own << "svcerr_session";
    }
    // Sends the bytes of the row unchanged through callRaw, so a body that is no object or lacks a
    // field reaches the service as it is.
    void refusals() {
        QFETCH(QString, endpoint);
        QFETCH(QString, who);
        QFETCH(QByteArray, request);
        QFETCH(QString, error);
        // Any other name, such as "nobody", gets a token the service never issued.
        const QByteArray token = who == "owner" ? m_owner
                                 : who == "herd" ? m_herdOnly
                                 : who == "finance" ? m_financeOnly
                                                    : QByteArray("not-a-token");
        const Json envelope = m_calls.callRaw(endpoint, request, token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        // A refusal carries no data besides its error.
        QVERIFY(envelope["data"].is_null());
    }

    // A settings write reaches the derived reminders at the next read: new day counts move no reminder that
    // exists, a switch turned off removes the open ones of its kind, and turned on creates them anew.
    void settingsReachReminders() {
        // Sends the full set of settings each time and varies just the weaning switch and its
        // days, so a change in the reminders can come from these two alone.
        const auto settings = [this](bool weaning, int weanday) {
            const Json request = {{"sid", kFarm}, {"uid", kFarm}, {"email", ""},
                                  {"settings", {{"units", "birim_metric"}, {"currency", "TRY"}, {"weannotif", weaning},
                                                {"weanday", weanday}, {"pregnotif", true}, {"pregday", 35},
                                                {"drynotif", true}, {"dryday", 60}}}};
            QCOMPARE(m_calls.call(QStringLiteral("updatesettings"), request, m_owner)["data"], Json(true));
        };
        // Reads the table directly, so it shows what the service stored without causing a read by
        // the service itself. ISO dates sort as text in the order of the days.
        const auto weaningDays = [this] {
            QStringList days;
            for (const QVariantList& row : m_farm->db().rows(
                     QStringLiteral("SELECT start FROM reminders WHERE farm_id = 4 AND kind = 'weaning' ORDER BY start")))
                days.append(row.value(0).toString());
            return days;
        };
        const Json before = data(QStringLiteral("summarynotif"), m_owner, kOwner);
        // The calves J and K (born 30 and 100 days ago) are due for weaning 60 days after birth.
        const QStringList due{m_farm->day(40), m_farm->day(-30)};
        // K was due 100 - 60 = 40 days ago and J is due in 60 - 30 = 30 days, so K comes first.
        QCOMPARE(weaningDays(), due);

        settings(true, 100);
        // This call is also the read that brings the new settings to the reminders, so it has to
        // come before the table is looked at.
        QCOMPARE(data(QStringLiteral("summarynotif"), m_owner, kOwner), before);
        QCOMPARE(weaningDays(), due);

        settings(false, 100);
        // The counts stay the same although two reminders go: one was 40 days overdue and the
        // other 30 days ahead, and neither counted for today or this week.
        QCOMPARE(data(QStringLiteral("summarynotif"), m_owner, kOwner), before);
        QCOMPARE(weaningDays(), QStringList());

        // Created again with 100 days: K is due today.
        settings(true, 100);
        const Json after = data(QStringLiteral("summarynotif"), m_owner, kOwner);
        QCOMPARE(after["day"].get<qint64>(), before["day"].get<qint64>() + 1);
        // With 100 days K, born 100 days ago, is due today, and J, born 30 days ago, in 70 days.
        QCOMPARE(weaningDays(), QStringList({m_farm->day(0), m_farm->day(-70)}));
        // Puts the day count back to 60. The reminders just created keep their dates, as a new day
        // count moves none that exists.
        settings(true, 60);
    }

    // A benchmark farm is the demo herd's rules at another size, and the same seed day gives the same rows.
    void benchSeedHasItsSize() {
        // The fixed seed date makes the rows independent of the day the test runs. The lower bound
        // in the event query below is one year before it, so the two dates must change together.
        const QStringList args{QStringLiteral("--seed"), QStringLiteral("bench:40"), QStringLiteral("--seed-date"),
                               QStringLiteral("2026-03-02")};
        // Two separate processes are seeded with the same arguments, so that their stored rows can
        // be compared.
        ServiceProcess first;
        ServiceProcess second;
        QVERIFY(first.start(args));
        QVERIFY(second.start(args));
        ServiceCalls calls(first);
        const QByteArray token = calls.token(QStringLiteral("bench@example.com"), QStringLiteral("Bench1234"));
        QVERIFY(!token.isEmpty());
        const Json summary =
            calls.call(QStringLiteral("summary"), {{"sid", 5}, {"email", ""}, {"yetki", Json::object()}}, token)["data"];
        QCOMPARE(summary["numbers"]["total"], Json(40));
        QCOMPARE(summary["herd"].size(), std::size_t(20));
        QCOMPARE(summary["sire"], Json(50));
        // Both services are stopped before their database files are opened and read here.
        first.stop();
        second.stop();
        // The left join keeps animals without events, and ordering by both ids gives the two
        // databases the same row order to compare.
        const QString rows = QStringLiteral(
            "SELECT a.kupe, a.name, a.gender, a.birth, a.breed, a.dam, a.herd_id, e.cat, e.date, e.deger, e.info "
            "FROM animals a LEFT JOIN events e ON e.animal_id = a.id ORDER BY a.id, e.id");
        const QList<QVariantList> seeded = ServiceDb(first.dataDir(), ServiceDb::Mode::ReadOnly).rows(rows);
        // More than 200 rows are required, so that two empty or nearly empty results cannot pass
        // as equal.
        QVERIFY(seeded.size() > 40 * 5);
        QCOMPARE(ServiceDb(second.dataDir(), ServiceDb::Mode::ReadOnly).rows(rows), seeded);
        // About twelve events an animal over the past year.
        const double perAnimal =
            ServiceDb(first.dataDir(), ServiceDb::Mode::ReadOnly)
                .scalar(QStringLiteral("SELECT count(*) / 40.0 FROM events e JOIN animals a ON a.id = e.animal_id "
                                       "WHERE a.farm_id = 5 AND a.status = 'live' AND e.date >= '2025-03-02'"))
                .toDouble();
        // For 40 animals this allows 460 to 560 events. The query divides by 40.0 because SQLite
        // would cut an integer division down to a whole number.
        QVERIFY2(perAnimal >= 11.5 && perAnimal <= 14, qPrintable(QString::number(perAnimal)));
    }

    // The seeded demo herd: every class present, the class counts add up, the counts match their lists.
    void demoHerdIsConsistent() {
        const QByteArray token = m_calls.token(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
        // The request asks for farm 1, the seeded demo herd. Its size is not fixed by hand here,
        // so most checks are bounds or compare one figure with another.
        Json request = body(QStringLiteral("owner@example.com"));
        request["sid"] = 1;
        const Json summary = m_calls.call(QStringLiteral("summary"), request, token)["data"];
        const Json& n = summary["numbers"];
        qint64 classes = 0;
        for (const char* key : {"inek", "duve", "tosun", "dana", "buz"}) {
            // The key is passed as the message, so a failure names the class that is empty.
            QVERIFY2(n[key].get<qint64>() > 0, key);
            classes += n[key].get<qint64>();
        }
        // Each animal belongs to one class, so the classes must add up to the total. The statuses
        // below may overlap and are just checked for being present.
        QCOMPARE(classes, n["total"].get<qint64>());
        QCOMPARE(summary["allcows"], n["total"]);
        QVERIFY(n["total"].get<qint64>() >= 100 && n["total"].get<qint64>() <= 140);
        for (const char* key : {"hasta", "gebe", "sagmal", "kuru", "tohum", "fresh", "open", "besi"})
            QVERIFY2(summary["durums"][key].get<qint64>() > 0, key);
        QCOMPARE(summary["herd"].size(), std::size_t(6));
        QCOMPARE(summary["sire"], Json(6));
        QCOMPARE(summary["deleted"], Json(1));
        QVERIFY(summary["disposed"].get<qint64>() >= 2);
        QVERIFY(summary["milk"]["sut"].get<double>() > 0);
        QVERIFY(summary["fin"]["gelir"].get<double>() > 0);
        QVERIFY(summary["notif"]["week"].get<qint64>() >= 3);
        const Json milking = m_calls.call(QStringLiteral("sagmallist"), {{"sid", 1}, {"email", ""}}, token)["data"];
        QCOMPARE(Json(milking.size()), summary["durums"]["sagmal"]);

        // The staff member reads the herd and milk but not finance.
        const QByteArray staff = m_calls.token(QStringLiteral("staff@example.com"), QStringLiteral("Staff1234"));
        // The address is emptied while the claimed rights from body() stay in the request, so the
        // null finance part comes from the staff member's stored rights.
        request["email"] = "";
        const Json staffSummary = m_calls.call(QStringLiteral("summary"), request, staff)["data"];
        QVERIFY(staffSummary["fin"].is_null());
        QCOMPARE(staffSummary["milk"], summary["milk"]);
        QCOMPARE(staffSummary["numbers"], summary["numbers"]);
    }

};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestServiceSummary)
#include "tst_service_summary.moc"
