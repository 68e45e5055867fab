// The farm's reminder list on the real service: what each member sees, the order, the derived reminders as
// events and settings change them, and the dashboard's open counts, which must always be the list's open
// rows.
#include "farm_fixture.h"
#include "service_calls.h"
#include "service_process.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

constexpr qint64 kFarm = 4;
// Owns the reminder that refusals plants to be reached for from kFarm.
constexpr qint64 kOtherFarm = 3;
const std::string kOwner = "newcomer@example.com";

// ISO text (yyyy-MM-dd), the form the service takes and returns. Days in this form sort as plain
// strings, which a comparison of two start days below relies on.
std::string text(QDate day) {
    return day.toString(Qt::ISODate).toStdString();
}

} // namespace

// One service process and one farm serve the whole class: changes go in through the endpoints or
// the fixture, the list is read back, and countsMatchTheList sets the dashboard against it after
// the steps that could move a count. The slots run in the order declared and build on each other.
// refusals needs the pregnancy check reminder that derivedRemindersFollowEvents brings about, and
// needs the cow to be live again after orderAndRights, so neither can be dropped or moved freely.
class TestServiceReminderList : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls{m_service};
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;
    QByteArray m_taskOnly; // a member without the herd right
    QByteArray m_reader;   // hr only
    QDate m_today;
    QDate m_monday;
    qint64 m_cow = 0;
    qint64 m_calf = 0;

    Json call(const char* endpoint, const Json& body, const QByteArray& token) {
        return m_calls.call(QString::fromLatin1(endpoint), body, token);
    }
    // Without a token the owner asks. An empty member token would thus quietly turn into the
    // owner's, which is why initTestCase checks that the members' tokens are not empty.
    Json data(const char* endpoint, const Json& body, const QByteArray& token = {}) {
        const Json envelope = call(endpoint, body, token.isEmpty() ? m_owner : token);
        // The lambda takes the bare return inside QCOMPARE, which a function returning Json cannot
        // contain. The failure is recorded and the function goes on.
        [&] { QCOMPARE(ServiceCalls::error(envelope), QString()); }();
        return envelope["data"];
    }
    // Keeps the email in a request in step with its token. An empty token gives the owner's
    // address, matching the default in data().
    std::string emailOf(const QByteArray& token) const {
        return token == m_taskOnly ? "tasks@example.com" : token == m_reader ? "reader@example.com" : kOwner;
    }
    // Both days belong to the span, so the same day twice asks for that one day. "hr" is sent as
    // true for members without the herd right as well, so what they get back shows the service's
    // own check and not the flag.
    Json list(QDate first, QDate last, const QByteArray& token = {}) {
        return data("notiflist",
                    {{"sid", kFarm},
                     {"email", emailOf(token)},
                     {"hr", true},
                     {"start", text(first)},
                     {"end", text(last)}},
                    token);
    }
    // Returns a copy of the first row with this title, or a JSON null when there is none; callers
    // test is_null() for absence. Reading a field as a number from a missing row throws, so such a
    // lookup assumes that the row exists.
    static Json ofTitle(const Json& rows, const char* title) {
        for (const Json& row : rows)
            if (row["title"] == title)
                return row;
        return nullptr;
    }
    static qint64 open(const Json& rows) {
        return std::count_if(rows.begin(), rows.end(), [](const Json& row) { return row["done"] == 0; });
    }
    // Saves through the service, unlike the fixture's event(), so the tests see reminders follow
    // from the save itself without calling rederive(). The id of 0 makes a new event, whose
    // positive id is checked.
    void addEvent(qint64 hid, const char* cat, QDate day, int deger = 0) {
        const Json event = {{"id", 0},        {"hid", hid},   {"cat", cat}, {"date", text(day) + " 09:00:00"},
                            {"deger", deger}, {"info", "B1"}, {"not", ""}};
        QVERIFY(data("addcowevt", {{"sid", kFarm}, {"email", ""}, {"event", event}, {"latest", false}})
                    .get<qint64>() > 0);
    }
    // Sends the full set each time and varies just the weaning switch. The expected days are
    // worked out from these values: weaning 60 days after birth, the pregnancy check 35 days after
    // insemination.
    void settings(bool weaning) {
        const Json request = {{"sid", kFarm},
                              {"uid", kFarm},
                              {"email", ""},
                              {"settings",
                               {{"units", "birim_metric"},
                                {"currency", "TRY"},
                                {"weannotif", weaning},
                                {"weanday", 60},
                                {"pregnotif", true},
                                {"pregday", 35},
                                {"drynotif", true},
                                {"dryday", 60}}}};
        QCOMPARE(data("updatesettings", request), Json(true));
    }
    // The dashboard's counts are the open rows of today's list and of this Monday-to-Sunday week's list.
    void countsMatchTheList() {
        // Each member's counts are held against that same member's list, so a count that included
        // animal reminders would fail for the one who sees tasks only.
        for (const QByteArray& token : {m_owner, m_taskOnly}) {
            const Json sum = data("summarynotif", {{"sid", kFarm}, {"email", emailOf(token)}}, token);
            QCOMPARE(sum["day"].get<qint64>(), open(list(m_today, m_today, token)));
            // Six days after Monday is Sunday, and both ends count.
            QCOMPARE(sum["week"].get<qint64>(), open(list(m_monday, m_monday.addDays(6), token)));
        }
    }
    // A hid of 0 makes it a task of the farm, not a reminder of an animal. Returns the new id.
    qint64 task(QDate day, const char* title) {
        return data("addnotif", {{"sid", kFarm},
                                 {"hid", 0},
                                 {"date", text(day)},
                                 {"title", title},
                                 {"text", "x"},
                                 {"user", "all"}})
            .get<qint64>();
    }
    // Covers the reminders of every farm, since refusals also aims at another farm's row. With
    // done and dismissed in it, a toggle or delete that slipped through would change the text.
    QString stored() {
        QString all;
        for (const QVariantList& row : m_farm->db().rows(QStringLiteral(
                 "SELECT id, animal_id, kind, start, \"end\", done, dismissed FROM reminders ORDER BY id")))
            for (const QVariant& value : row)
                all += value.toString() + QLatin1Char('|');
        return all;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(QString::fromStdString(kOwner), QStringLiteral("Newcomer1"));
        QVERIFY(!m_owner.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        // "mr" without "hr" makes the member who sees tasks alone; the next one has "hr" without
        // "hw" and may read animal reminders but not change them.
        m_taskOnly = m_farm->member(QStringLiteral("tasks@example.com"), {QStringLiteral("mr")});
        m_reader = m_farm->member(QStringLiteral("reader@example.com"), {QStringLiteral("hr")});
        QVERIFY(!m_taskOnly.isEmpty() && !m_reader.isEmpty());
        m_today = m_farm->today();
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday: on a Wednesday this goes back 2
        // days, on a Monday 0 and on a Sunday 6, so Sunday still belongs to the week that began
        // before it.
        m_monday = m_today.addDays(1 - m_today.dayOfWeek());
        m_cow = m_farm->animal(QStringLiteral("E100"), 0, 1500);
        m_farm->event(m_cow, "DY", 90);
        // Twenty days old, so with weaning at 60 days its reminder lies 40 days ahead. It gets no
        // event here: the birth date alone is what the reminder hangs on.
        m_calf = m_farm->animal(QStringLiteral("C1"), 0, 20);
        settings(true);
    }

    // Events and settings reach the list at once; the counts follow at every step.
    void derivedRemindersFollowEvents() {
        // Far enough ahead to take in the calving reminder of a cow inseminated 20 days ago.
        const QDate far = m_today.addDays(400);
        const QDate birth = m_today.addDays(-20);
        Json weaning = ofTitle(list(m_today, far), "calf_weaning_title");
        QCOMPARE(weaning["hid"].get<qint64>(), m_calf);
        QCOMPARE(weaning["start"], text(birth.addDays(60)));
        QCOMPARE(weaning["edate"], text(birth));
        countsMatchTheList();

        const QDate inseminated = m_today.addDays(-20);
        addEvent(m_cow, "TY", inseminated);
        const Json check = ofTitle(list(m_today, far), "durekle_bildirim_gebekontrol");
        // 20 days ago plus 35 gives 15 days from today. Start and end are equal, so the check is a
        // reminder of a single day.
        QCOMPARE(check["start"], text(inseminated.addDays(35)));
        QCOMPARE(check["end"], text(inseminated.addDays(35)));
        QCOMPARE(check["ecat"], "TY");
        QCOMPARE(check["kupe"], "E100");
        // The return-to-heat check runs over today.
        QVERIFY(!ofTitle(list(m_today, m_today), "durekle_bildirim_tohum").is_null());
        countsMatchTheList();

        // A pregnancy check with the value 1 does two things at once: the dry-off and calving
        // reminders appear, and the open check reminder is closed although its day is still ahead.
        addEvent(m_cow, "GK", m_today, 1);
        Json rows = list(m_today, far);
        const Json dryOff = ofTitle(rows, "durekle_bildirim_kuru");
        const Json calving = ofTitle(rows, "durekle_bildirim_dogum");
        QVERIFY(!dryOff.is_null() && !calving.is_null());
        QCOMPARE(dryOff["done"], 0);
        // Compares ISO strings, whose order is that of the days.
        QVERIFY(dryOff["start"] < calving["start"]);
        // A closed reminder stays in the list with done set to 1. It just stops counting as open.
        QCOMPARE(ofTitle(rows, "durekle_bildirim_gebekontrol")["done"], 1);
        countsMatchTheList();

        // The dry-off that the reminder proposes closes it.
        addEvent(m_cow, "KA", m_today);
        QCOMPARE(ofTitle(list(m_today, far), "durekle_bildirim_kuru")["done"], 1);
        countsMatchTheList();

        // A dismissed reminder stays away when everything is derived again.
        QCOMPARE(data("notifdelete", {{"sid", kFarm}, {"nid", calving["id"]}}), Json(true));
        // The real test of the dismissal: the events behind the calving reminder are still there,
        // so deriving again would bring it back if the service did not remember that it was
        // dismissed.
        m_farm->rederive();
        QVERIFY(ofTitle(list(m_today, far), "durekle_bildirim_dogum").is_null());
        countsMatchTheList();

        settings(false);
        QVERIFY(ofTitle(list(m_today, far), "calf_weaning_title").is_null());
        countsMatchTheList();
        settings(true);
        // Switched on again, the reminder returns on its old day, because it is reckoned from the
        // birth and not from the moment of the switch.
        QCOMPARE(ofTitle(list(m_today, far), "calf_weaning_title")["start"], text(birth.addDays(60)));
    }

    // The week is Monday to Sunday for the list and the counts alike; a task has no animal fields.
    void tasksAndTheWeek() {
        // The two tasks sit on either side of the week's end, Monday plus 6 and plus 7. Both are
        // set from m_monday and not from today, so the test holds on whichever weekday it runs.
        const qint64 sunday = task(m_monday.addDays(6), "sunday");
        const qint64 nextMonday = task(m_monday.addDays(7), "next monday");
        const Json week = list(m_monday, m_monday.addDays(6));
        QVERIFY(!ofTitle(week, "sunday").is_null());
        QVERIFY(ofTitle(week, "next monday").is_null());
        const Json row = ofTitle(week, "sunday");
        // Compares the whole row, key order included, since ordered_json objects are equal only
        // with their keys in the same sequence. The id and days are spliced in because they differ
        // from run to run.
        QCOMPARE(row,
                 Json::parse(R"({"id":)" + std::to_string(sunday) +
                             R"(,"hid":0,"kupe":"","name":"","eid":0,"ecat":"","edate":"","title":"sunday",)"
                             R"("text":"x","start":")" +
                             text(m_monday.addDays(6)) + R"(","end":")" + text(m_monday.addDays(6)) +
                             R"(","done":0,"cusid":0,"image":null})"));
        countsMatchTheList();
        // Closing the task must lower the week's open count and the list's open rows alike; on a
        // Sunday it touches the day's count too.
        QCOMPARE(data("notiftoggle", {{"sid", kFarm}, {"nid", sunday}, {"done", 1}}), Json(true));
        countsMatchTheList();
        QCOMPARE(data("notifdelete", {{"sid", kFarm}, {"nid", nextMonday}}), Json(true));
        countsMatchTheList();
    }

    // By start day, then tasks before animals, then id; without the herd right only tasks, whatever `hr`
    // says.
    void orderAndRights() {
        // The three are created against the expected order. The animal's reminder comes before the
        // task of the same day, so it should have the lower id and still be listed after it; the
        // task of the day before is made last and must be listed first. Sorting by id alone would
        // fail both checks.
        const QDate day = m_today.addDays(3);
        const qint64 manual = data("addnotif", {{"sid", kFarm},
                                                {"hid", m_cow},
                                                {"date", text(day)},
                                                {"title", "vet"},
                                                {"text", "leg"},
                                                {"user", "all"}})
                                  .get<qint64>();
        const qint64 later = task(day, "later task");
        const qint64 earlier = task(day.addDays(-1), "earlier task");
        QList<qint64> ids;
        for (const Json& row : list(day.addDays(-1), day))
            ids.append(row["id"].get<qint64>());
        QVERIFY(ids.indexOf(earlier) < ids.indexOf(later));
        QVERIFY(ids.indexOf(later) < ids.indexOf(manual));

        // The span of 800 days holds the cow's and the calf's reminders, so the member without the
        // herd right has something to be kept from.
        for (const Json& row : list(m_today.addDays(-400), m_today.addDays(400), m_taskOnly))
            QCOMPARE(row["hid"], 0);
        // Reading an animal's reminder takes "hr" alone; changing it needs more, as a row in
        // refusals shows.
        QVERIFY(!ofTitle(list(day, day, m_reader), "vet").is_null());
        // Reminders of an animal that left the herd are hidden.
        m_farm->db().exec(QStringLiteral("UPDATE animals SET status = 'disposed' WHERE id = ?"), {m_cow});
        QVERIFY(ofTitle(list(day, day), "vet").is_null());
        countsMatchTheList();
        // Put back because refusals looks up this cow's reminder through the list, which hides
        // animals that are not live.
        m_farm->db().exec(QStringLiteral("UPDATE animals SET status = 'live' WHERE id = ?"), {m_cow});
    }

    // Refusals change nothing.
    void refusals_data() {
        // "who" names the case rather than just a member: it picks the token, and for "foreign"
        // and "badday" also the reminder id or the start day.
        QTest::addColumn<QByteArray>("endpoint");
        QTest::addColumn<QByteArray>("who");
        QTest::addColumn<QString>("error");
        QTest::newRow("list without a token")
            << QByteArray("notiflist") << QByteArray("none") << "svcerr_session";
        QTest::newRow("another farm's reminder")
            << QByteArray("notiftoggle") << QByteArray("foreign") << "svcerr_notfound";
        QTest::newRow("delete another farm's")
            << QByteArray("notifdelete") << QByteArray("foreign") << "svcerr_notfound";
        QTest::newRow("animal reminder without hw")
            << QByteArray("notiftoggle") << QByteArray("reader") << "cattle_noedit_yetki";
        QTest::newRow("list with a bad day")
            << QByteArray("notiflist") << QByteArray("badday") << "svcerr_date";
    }
    void refusals() {
        QFETCH(QByteArray, endpoint);
        QFETCH(QByteArray, who);
        QFETCH(QString, error);
        // Exists because derivedRemindersFollowEvents inseminated the cow. It is already done by
        // now, so setting done to 0 below would be a visible change if the service let it through.
        const qint64 animalReminder =
            ofTitle(list(m_today, m_today.addDays(400)), "durekle_bildirim_gebekontrol")["id"].get<qint64>();
        FarmFixture other(m_calls, m_service.dataDir(), kOtherFarm);
        // Written straight into the table, as the owner's token belongs to kFarm. This runs again
        // for each data row, so another such task is added each time; the highest id is the newest
        // one.
        m_farm->db().exec(
            QStringLiteral("INSERT INTO reminders (farm_id, animal_id, kind, title, text, start, "
                           "\"end\", created_at) VALUES (?, 0, 'task', 't', 'x', ?, ?, ?)"),
            {kOtherFarm, m_farm->day(0), m_farm->day(0), m_farm->day(0)});
        const qint64 foreign =
            m_farm->db().scalar(QStringLiteral("SELECT max(id) FROM reminders")).toLongLong();
        Json body = {{"sid", kFarm}, {"nid", who == "foreign" ? foreign : animalReminder}, {"done", 0}};
        // The list takes a span instead of a reminder id. "2024-13-40" has the right shape but a
        // month 13 and a day 40, so a check of the pattern alone would let it pass.
        if (endpoint == "notiflist")
            body = {{"sid", kFarm},
                    {"email", kOwner},
                    {"hr", true},
                    {"start", who == "badday" ? "2024-13-40" : text(m_today)},
                    {"end", text(m_today)}};
        // Taken after the foreign task is inserted, so that the test's own row does not look like
        // a change made by the refused call.
        const QString before = stored();
        // "foreign" and "badday" go out with the owner's token, so the refusal must come from the
        // id or the day and not from a missing right.
        const QByteArray token = who == "none" ? QByteArray() : who == "reader" ? m_reader : m_owner;
        const Json envelope = m_calls.call(QString::fromLatin1(endpoint), body, token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        QVERIFY(envelope["data"].is_null());
        QCOMPARE(stored(), before);
    }

    void cleanupTestCase() { m_service.stop(); }
};

// No window system is needed, as the class runs under a QCoreApplication. The moc output has to be
// included below, the Q_OBJECT class being defined in a source file.
QTEST_GUILESS_MAIN(TestServiceReminderList)
#include "tst_service_reminder_list.moc"
