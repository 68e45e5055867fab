// The farm's own reminder rules on the real service: the list, saves and deletes with their checks, and the
// reminders a rule makes, moves and leaves behind.
#include "farm_fixture.h"
#include "service_calls.h"
#include "service_process.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

// The farm that the saves, deletes and refusals address as sid, the owner's own.
// listsTheFarmsRules reads farm 1 instead, with a token of its own.
constexpr qint64 kFarm = 4;
const std::string kOwner = "newcomer@example.com";

// The keys stand in the order the service lists them, because equality of ordered_json compares
// objects as sequences: the same keys in another order would not be equal. An id of 0 asks for a
// new rule. "cat" goes out empty, and the service answers with the one that belongs to the type.
Json rule(qint64 id, const char* type, int days, const char* title = "Kontrol",
          const char* text = "Rahim kontrolü") {
    return {{"id", id}, {"type", type}, {"cat", ""}, {"title", title}, {"text", text}, {"days", days}};
}

} // namespace

// Starts one service process and drives it two ways: through the endpoints with a member's token,
// and past them through the fixture's database handle, to read what a call really stored. The
// slots run in the order they are declared and share that one database, so what a test leaves on
// farm 4 is there for the next. ruleRemindersFollowTheRule must end with no rule on the farm,
// since typeCannotChange later expects to find exactly its own.
class TestServiceFarmRules : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    // Must stay below m_service: members are initialised in the order of declaration, and this one
    // is built from that process object.
    ServiceCalls m_calls{m_service};
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;
    QByteArray m_reader; // a member without the settings right

    Json call(const char* endpoint, const Json& body, const QByteArray& token) {
        return m_calls.call(QString::fromLatin1(endpoint), body, token);
    }
    Json data(const char* endpoint, const Json& body) {
        const Json envelope = call(endpoint, body, m_owner);
        // QCOMPARE leaves the enclosing function with a bare return on failure, which does not
        // compile in one that returns Json; the lambda takes that return. A failure is therefore
        // recorded, but the caller still runs on with whatever "data" holds.
        [&] { QCOMPARE(ServiceCalls::error(envelope), QString()); }();
        return envelope["data"];
    }
    Json save(const Json& notif) {
        return data("editcustomnotif", {{"sid", kFarm}, {"email", kOwner}, {"notif", notif}});
    }
    // The rule's reminders as stored: animal, start, done.
    QList<QVariantList> reminders(qint64 ruleId) {
        // Sorted by animal, so expected lists name the animals in the order their ids were given
        // out, not by due day. Done reminders are returned too, and the rule itself need not exist
        // any more.
        return m_farm->db().rows(
            QStringLiteral("SELECT animal_id, start, done FROM reminders WHERE farm_id = ? AND "
                           "rule_id = ? ORDER BY animal_id"),
            {kFarm, ruleId});
    }
    QString day(int fromToday) const { return m_farm->today().addDays(fromToday).toString(Qt::ISODate); }
    // A text fingerprint of the two tables, equal before and after a call that changed nothing. It
    // has no farm filter, so a refused call that touched another farm's rule would show as well.
    // The fixed order by id keeps two snapshots comparable.
    QString stored() {
        QString all;
        for (const char* sql :
             {"SELECT * FROM farm_rules ORDER BY id", "SELECT id, start, done FROM reminders ORDER BY id"})
            for (const QVariantList& row : m_farm->db().rows(QString::fromLatin1(sql)))
                for (const QVariant& value : row)
                    all += value.toString() + QLatin1Char('|');
        return all;
    }

private slots:
    // Order matters: tokens come from the running service, and the fixture needs its data
    // directory. A failed check here makes Qt Test skip the tests, so they can rely on both tokens
    // being there.
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(QString::fromStdString(kOwner), QStringLiteral("Newcomer1"));
        QVERIFY(!m_owner.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        // This member holds two rights, so the svcerr_right rows in refusals show that these two
        // are not enough for rules, rather than that a member without rights is turned away.
        m_reader = m_farm->member(QStringLiteral("reader@example.com"),
                                  {QStringLiteral("hr"), QStringLiteral("hw")});
        QVERIFY(!m_reader.isEmpty());
    }

    // The demo farm's two rules, in id order, with their keys in the record's order.
    void listsTheFarmsRules() {
        const QByteArray demo =
            m_calls.token(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
        // Goes through call() because data() sends the farm 4 owner's token, which is not the demo
        // owner's.
        const Json rules =
            call("customnotiflist", {{"sid", 1}, {"email", "owner@example.com"}}, demo)["data"];
        QCOMPARE(rules.size(), std::size_t(2));
        QCOMPARE(rules[0]["type"], "afterDY");
        QCOMPARE(rules[0]["cat"], "DY");
        QCOMPARE(rules[0]["days"], 10);
        QCOMPARE(rules[0]["title"], "Doğum sonrası kontrol");
        // ordered_json keeps the keys as they arrived, so walking the object checks their order in
        // the reply and not just their presence.
        QStringList keys;
        for (auto it = rules[1].begin(); it != rules[1].end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"id", "type", "cat", "title", "text", "days"}));
        QCOMPARE(rules[1]["cat"], "");
    }

    // An afterDY rule of 10 days: reminders only for due days from today on; new days move the open ones;
    // the delete takes the open ones and leaves the done ones.
    void ruleRemindersFollowTheRule() {
        const qint64 recent = m_farm->animal(QStringLiteral("R1"), 0, 1500);
        const qint64 older = m_farm->animal(QStringLiteral("R2"), 0, 1500);
        const qint64 closed = m_farm->animal(QStringLiteral("R3"), 0, 1500);
        m_farm->event(recent, "DY", 3);
        m_farm->event(older, "DY", 20);
        m_farm->event(closed, "DY", 1);
        m_farm->rederive();

        // Saving with id 0 creates the rule and returns the new id, which the later steps use to
        // change and delete it.
        const qint64 id = save(rule(0, "afterDY", 10)).get<qint64>();
        QVERIFY(id > 0);
        // Due day is the event's day plus 10: 3 days ago gives day 7, 1 day ago gives day 9. The
        // calving of 20 days ago would be due 10 days in the past, so that animal gets no
        // reminder.
        QCOMPARE(reminders(id), (QList<QVariantList>{{recent, day(7), 0}, {closed, day(9), 0}}));
        const Json listed = data("customnotiflist", {{"sid", kFarm}, {"email", kOwner}});
        Json expected = rule(id, "afterDY", 10);
        // Sent empty and filled in by the service from the type. Assigning to an existing key
        // keeps its place, so the ordered comparison below still holds.
        expected["cat"] = "DY";
        QCOMPARE(listed, Json::array({expected}));

        // A save with a known id changes that rule and returns the same id. With 5 days the two
        // reminders move to day 2 (3 days ago plus 5) and day 4 (1 day ago plus 5), and the new
        // title reaches them too.
        QCOMPARE(save(rule(id, "afterDY", 5, "Kontrol 2")).get<qint64>(), id);
        QCOMPARE(reminders(id), (QList<QVariantList>{{recent, day(2), 0}, {closed, day(4), 0}}));
        QCOMPARE(m_farm->db().scalar(
                     QStringLiteral("SELECT title FROM reminders WHERE rule_id = ? AND animal_id = ?"),
                     {id, recent}),
                 QVariant(QStringLiteral("Kontrol 2")));

        // notiftoggle takes the id of the reminder, not of the rule, so it is looked up in the
        // table.
        const qint64 done =
            m_farm->db()
                .scalar(QStringLiteral("SELECT id FROM reminders WHERE rule_id = ? AND animal_id = ?"),
                        {id, closed})
                .toLongLong();
        QCOMPARE(data("notiftoggle", {{"sid", kFarm}, {"nid", done}, {"done", 1}}), Json(true));
        // The body carries the default title although the rule is now called "Kontrol 2": the
        // delete goes by the id and does not need the other fields to match.
        QCOMPARE(
            data("delcustomnotif", {{"sid", kFarm}, {"email", kOwner}, {"notif", rule(id, "afterDY", 5)}}),
            Json(true));
        // The done reminder keeps its rule_id after the rule is gone, which is why this query by
        // rule still finds it.
        QCOMPARE(reminders(id), (QList<QVariantList>{{closed, day(4), 1}}));
        QCOMPARE(data("customnotiflist", {{"sid", kFarm}, {"email", kOwner}}), Json::array());
    }

    void refusals_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QByteArray>("notif");
        QTest::addColumn<QString>("error");

        // A well-formed rule for the rows about who is asking, so that nothing in the body can be
        // the reason for the refusal. The later rows send the owner's token and spoil the body
        // instead.
        const QByteArray fine = R"({"id":0,"type":"afterKG","cat":"","title":"T","text":"X","days":5})";
        QTest::newRow("no settings right") << "editcustomnotif"
                                           << "reader" << fine << "svcerr_right";
        QTest::newRow("delete without the right") << "delcustomnotif"
                                                  << "reader" << fine << "svcerr_right";
        QTest::newRow("no token") << "editcustomnotif"
                                  << "none" << fine << "svcerr_session";
        QTest::newRow("another farm") << "editcustomnotif"
                                      << "other" << fine << "svcerr_farm";
        QTest::newRow("blank title")
            << "editcustomnotif"
            << "owner" << QByteArray(R"({"id":0,"type":"afterKG","cat":"","title":"  ","text":"X","days":5})")
            << "AddListNotif_titleerr";
        // The \n stands inside a raw string, so it reaches the parser as a JSON escape and becomes
        // a real newline: text made of a space and a line break counts as blank.
        QTest::newRow("blank text")
            << "editcustomnotif"
            << "owner"
            << QByteArray(R"({"id":0,"type":"afterKG","cat":"","title":"T","text":" \n","days":5})")
            << "AddListNotif_noteserr";
        QTest::newRow("no days")
            << "editcustomnotif"
            << "owner" << QByteArray(R"({"id":0,"type":"afterKG","cat":"","title":"T","text":"X","days":0})")
            << "svcerr_invalid";
        QTest::newRow("more days than the type allows")
            << "editcustomnotif"
            << "owner" << QByteArray(R"({"id":0,"type":"afterKG","cat":"","title":"T","text":"X","days":31})")
            << "svcerr_invalid";
        QTest::newRow("unknown type")
            << "editcustomnotif"
            << "owner" << QByteArray(R"({"id":0,"type":"afterXX","cat":"","title":"T","text":"X","days":5})")
            << "svcerr_invalid";
        // The type is the one listsTheFarmsRules finds on the demo farm's first rule, so a changed
        // type is not what gets this refused. The answer is "not found", the same for save and
        // delete.
        QTest::newRow("another farm's rule")
            << "editcustomnotif"
            << "owner" << QByteArray(R"({"id":1,"type":"afterDY","cat":"","title":"T","text":"X","days":5})")
            << "svcerr_notfound";
        QTest::newRow("delete of another farm's rule")
            << "delcustomnotif"
            << "owner" << QByteArray(R"({"id":1,"type":"afterDY","cat":"","title":"T","text":"X","days":5})")
            << "svcerr_notfound";
    }
    void refusals() {
        QFETCH(QString, endpoint);
        QFETCH(QString, who);
        QFETCH(QByteArray, notif);
        QFETCH(QString, error);

        // "none" falls through to an empty token. "other" is signed in properly, but the request
        // below still names kFarm, and that mismatch is what its row tests.
        const QByteArray token = who == u"owner"    ? m_owner
                                 : who == u"reader" ? m_reader
                                 : who == u"other"  ? m_calls.token(QStringLiteral("other@example.com"),
                                                                    QStringLiteral("Other1234"))
                                                    : QByteArray();
        const std::string email = who == u"reader" ? "reader@example.com" : who == u"other" ? "" : kOwner;
        // Taken right before the call, so the comparison at the end covers this one request and
        // not what earlier tests stored.
        const QString before = stored();
        const Json envelope =
            call(endpoint.toLatin1().constData(),
                 {{"sid", kFarm}, {"email", email}, {"notif", Json::parse(notif.toStdString())}}, token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        QCOMPARE(stored(), before);
    }

    // A rule's type stays what it was created with.
    void typeCannotChange() {
        const qint64 id = save(rule(0, "afterBirth", 30)).get<qint64>();
        const Json envelope =
            call("editcustomnotif", {{"sid", kFarm}, {"email", kOwner}, {"notif", rule(id, "afterKG", 5)}},
                 m_owner);
        QCOMPARE(ServiceCalls::error(envelope), QStringLiteral("svcerr_invalid"));
        const Json listed = data("customnotiflist", {{"sid", kFarm}, {"email", kOwner}});
        // Counts on the farm having had no rule before this test. One row also shows that the
        // refused save did not add a second rule under the other type.
        QCOMPARE(listed.size(), std::size_t(1));
        QCOMPARE(listed.front()["type"], "afterBirth");
    }
};

// Runs the class under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestServiceFarmRules)
#include "tst_service_farm_rules.moc"
