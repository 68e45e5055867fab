// One animal's event and reminder writes on the real service: the event rules, the reminders derived again
// in the same write (matched rows keep id and done), and the refusals, each leaving nothing stored.
#include "farm_fixture.h"
#include "service_calls.h"
#include "service_process.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

constexpr qint64 kFarm = 4;
constexpr qint64 kOtherFarm = 3;

} // namespace

class TestServiceEventWrites : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls{m_service};
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;
    QByteArray m_reader; // a member who may read the herd but not change it
    qint64 m_cow = 0;    // a milking cow
    qint64 m_bull = 0;
    qint64 m_sold = 0; // disposed
    qint64 m_foreignCow = 0;
    qint64 m_foreignEvent = 0;
    qint64 m_foreignNotif = 0;
    qint64 m_ownEvent = 0;
    qint64 m_ownNotif = 0;
    qint64 m_valueCow = 0; // in her lactation, for the events whose value carries nothing

    Json call(const char* endpoint, const Json& body, const QByteArray& token = {}) {
        return m_calls.call(QString::fromLatin1(endpoint), body, token.isNull() ? m_owner : token);
    }
    Json data(const char* endpoint, const Json& body) {
        const Json envelope = call(endpoint, body);
        [&] { QCOMPARE(ServiceCalls::error(envelope), QString()); }();
        return envelope["data"];
    }
    std::string moment(int daysAgo) const { return QString(m_farm->day(daysAgo) + QStringLiteral(" 10:00:00")).toStdString(); }
    Json event(qint64 id, qint64 hid, const char* cat, int daysAgo, int deger = 0, const char* info = "x",
               const char* note = "") const {
        return {{"id", id}, {"hid", hid}, {"cat", cat}, {"date", moment(daysAgo)},
                {"deger", deger}, {"info", info}, {"not", note}};
    }
    Json addEvent(const Json& e) { return {{"sid", kFarm}, {"email", "newcomer@example.com"}, {"event", e}, {"latest", true}}; }
    // Everything a refused write could have touched, of every farm.
    QString stored() {
        QString all;
        for (const QVariantList& row : m_farm->db().rows(QStringLiteral(
                 "SELECT 'e', id, animal_id, cat, date, deger, deger2, info, note FROM events UNION ALL "
                 "SELECT 'r', id, animal_id, kind, start, \"end\", done, dismissed, title FROM reminders "
                 "ORDER BY 1, 2"))) {
            for (const QVariant& value : row)
                all += value.toString() + QLatin1Char('|');
            all += QLatin1Char('\n');
        }
        return all;
    }
    Json notifs(qint64 hid) { return data("cownotifs", {{"sid", kFarm}, {"hid", hid}}); }
    // The reminder of that title, anchored on `eid` when one is given.
    static Json ofTitle(const Json& list, const char* title, qint64 eid = -1) {
        for (const Json& n : list)
            if (n["title"] == title && (eid < 0 || n["eid"] == eid))
                return n;
        return nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
        QVERIFY(!m_owner.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        m_reader = m_farm->member(QStringLiteral("reader@example.com"), {QStringLiteral("hr")});
        QVERIFY(!m_reader.isEmpty());
        m_cow = m_farm->animal(QStringLiteral("E100"), 0, 1500);
        m_farm->event(m_cow, "DY", 90, 0);
        m_bull = m_farm->animal(QStringLiteral("E200"), 1, 700);
        m_sold = m_farm->animal(QStringLiteral("E300"), 0, 900, {}, QStringLiteral("disposed"));
        m_valueCow = m_farm->animal(QStringLiteral("E400"), 0, 1500);
        m_farm->event(m_valueCow, "DY", 80, 0);
        m_farm->event(m_sold, "KO", 10, 300);
        m_farm->rederive();
        m_ownEvent = m_farm->db().scalar(QStringLiteral("SELECT max(id) FROM events WHERE animal_id = ?"),
                                         {m_cow}).toLongLong();
        m_ownNotif = data("addnotif", {{"sid", kFarm}, {"hid", m_cow}, {"date", m_farm->day(-3).toStdString()},
                                       {"title", "check"}, {"text", "the leg"}, {"user", "all"}})
                         .get<qint64>();
        QVERIFY(m_ownNotif > 0);
        // Another farm's animal, with an event and a reminder of its own.
        FarmFixture other(m_calls, m_service.dataDir(), kOtherFarm);
        m_foreignCow = other.animal(QStringLiteral("X1"), 0, 1500);
        other.event(m_foreignCow, "KG", 5);
        m_foreignEvent = m_farm->db().scalar(QStringLiteral("SELECT max(id) FROM events")).toLongLong();
        QVERIFY(m_farm->db().exec(
            QStringLiteral("INSERT INTO reminders (farm_id, animal_id, kind, title, text, start, \"end\", created_at) "
                           "VALUES (?, ?, 'manual', 't', 'x', ?, ?, ?)"),
            {kOtherFarm, m_foreignCow, m_farm->day(0), m_farm->day(0), m_farm->day(0)}));
        m_foreignNotif = m_farm->db().scalar(QStringLiteral("SELECT max(id) FROM reminders")).toLongLong();
    }

    // A heat derives its reminder at once; changing the heat's note keeps the reminder's id and done, changing
    // its date moves it; an insemination closes it; deleting the insemination takes its own reminder away.
    void heatAndInsemination() {
        const qint64 kg = data("addcowevt", addEvent(event(0, m_cow, "KG", 10))).get<qint64>();
        QVERIFY(kg > 0);
        Json heat = ofTitle(notifs(m_cow), "durekle_bildirim_kizgin");
        QVERIFY(heat.is_object());
        QCOMPARE(heat["eid"], Json(kg));
        QCOMPARE(heat["start"], Json(m_farm->day(10 - 18).toStdString()));
        QCOMPARE(data("notiftoggle", {{"sid", kFarm}, {"nid", heat["id"]}, {"done", 1}}), Json(true));

        QCOMPARE(data("addcowevt", addEvent(event(kg, m_cow, "KG", 10, 0, "x", "calm"))), Json(kg));
        const Json kept = ofTitle(notifs(m_cow), "durekle_bildirim_kizgin");
        QCOMPARE(kept["id"], heat["id"]);
        QCOMPARE(kept["done"], Json(1));
        QCOMPARE(data("addcowevt", addEvent(event(kg, m_cow, "KG", 12))), Json(kg));
        const Json moved = ofTitle(notifs(m_cow), "durekle_bildirim_kizgin");
        QCOMPARE(moved["id"], heat["id"]);
        QCOMPARE(moved["start"], Json(m_farm->day(12 - 18).toStdString()));

        const qint64 ty = data("addcowevt", addEvent(event(0, m_cow, "TY", 2, 0, "Aras, TR9"))).get<qint64>();
        const Json insem = ofTitle(notifs(m_cow), "durekle_bildirim_tohum");
        QCOMPARE(insem["eid"], Json(ty));
        QCOMPARE(m_farm->db().scalar(QStringLiteral("SELECT deger2 FROM events WHERE id = ?"), {ty}).toInt(),
                 data("cowdetails", {{"sid", kFarm}, {"hid", m_cow}})["detay"]["gest"].get<int>());
        QCOMPARE(data("delcowevt", {{"sid", kFarm}, {"hid", m_cow}, {"eid", ty}, {"cat", "TY"}, {"latest", true}}),
                 Json(true));
        QVERIFY(ofTitle(notifs(m_cow), "durekle_bildirim_tohum").is_null());
        QCOMPARE(m_farm->db().scalar(QStringLiteral("SELECT count(*) FROM events WHERE id = ?"), {ty}).toInt(), 0);
    }

    // A manual reminder is deleted, a derived one only dismissed: the next write does not bring it back.
    void deleteAndDismiss() {
        const qint64 kg = data("addcowevt", addEvent(event(0, m_cow, "KG", 1))).get<qint64>();
        const Json heat = ofTitle(notifs(m_cow), "durekle_bildirim_kizgin", kg);
        QVERIFY(heat.is_object());
        QCOMPARE(data("notifdelete", {{"sid", kFarm}, {"nid", heat["id"]}}), Json(true));
        QVERIFY(ofTitle(notifs(m_cow), "durekle_bildirim_kizgin", kg).is_null());
        data("addcowevt", addEvent(event(kg, m_cow, "KG", 1, 0, "x", "again")));
        QVERIFY(ofTitle(notifs(m_cow), "durekle_bildirim_kizgin", kg).is_null());
        QCOMPARE(m_farm->db().scalar(QStringLiteral("SELECT dismissed FROM reminders WHERE id = ?"), {heat["id"].get<qint64>()}).toInt(), 1);

        const qint64 manual = data("addnotif", {{"sid", kFarm}, {"hid", m_cow}, {"date", m_farm->day(0).toStdString()},
                                                {"title", " vet "}, {"text", "visit"}, {"user", "all"}})
                                  .get<qint64>();
        const Json added = ofTitle(notifs(m_cow), "vet");
        QCOMPARE(added["id"], Json(manual));
        QCOMPARE(added["start"], Json(m_farm->day(0).toStdString()));
        QCOMPARE(added["eid"], Json(0));
        QCOMPARE(added["ecat"], Json(nullptr));
        QCOMPARE(data("notifdelete", {{"sid", kFarm}, {"nid", manual}}), Json(true));
        QCOMPARE(m_farm->db().scalar(QStringLiteral("SELECT count(*) FROM reminders WHERE id = ?"), {manual}).toInt(), 0);
    }

    void eventRules_data() {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("error");
        const auto body = [this](const Json& e) { return QByteArray::fromStdString(addEvent(e).dump()); };
        QTest::newRow("unknown category") << body(event(0, m_cow, "ZZ", 1)) << "AddCowEvt_durumsec";
        QTest::newRow("other without note") << body(event(0, m_cow, "DD", 1)) << "AddCowEvt_othererr";
        QTest::newRow("weight too low") << body(event(0, m_cow, "KO", 1, 4)) << "AddCowEvt_kiloerr";
        QTest::newRow("weight too high") << body(event(0, m_cow, "BA", 1, 2001)) << "AddCowEvt_kiloerr";
        QTest::newRow("illness without diagnosis") << body(event(0, m_cow, "HG", 1, 3, " ")) << "AddCowEvt_sickerr";
        QTest::newRow("illness of 15 days") << body(event(0, m_cow, "HG", 1, 15)) << "svcerr_invalid";
        QTest::newRow("insemination without sire") << body(event(0, m_cow, "TY", 1, 0, "")) << "AddCowEvt_sireerr";
        QTest::newRow("vaccination without vaccine") << body(event(0, m_cow, "AY", 1, 0, "")) << "AddCowEvt_asierr";
        QTest::newRow("heat of a bull") << body(event(0, m_bull, "KG", 1)) << "svcerr_category";
        QTest::newRow("dry-off without lactation") << body(event(0, m_bull, "KA", 1)) << "svcerr_category";
        QTest::newRow("second calving too soon") << body(event(0, m_cow, "DY", 1)) << "AddCowEvt_tutarsizDY";
        QTest::newRow("calving score 2") << body(event(0, m_cow, "DY", 1, 2)) << "svcerr_invalid";
        QTest::newRow("tomorrow") << body(event(0, m_cow, "DW", -1)) << "svcerr_date";
        QTest::newRow("before birth") << body(event(0, m_bull, "DW", 800)) << "svcerr_date";
        QTest::newRow("not a date") << body([&] {
            Json e = event(0, m_cow, "DW", 1);
            e["date"] = "2024-02-30";
            return e;
        }()) << "svcerr_date";
        QTest::newRow("disposed animal") << body(event(0, m_sold, "DW", 1)) << "svcerr_state";
        QTest::newRow("edit changes category") << body(event(m_ownEvent, m_cow, "HG", 90, 3)) << "svcerr_invalid";
        QTest::newRow("edit of another animal's event") << body(event(m_ownEvent, m_bull, "DY", 90)) << "svcerr_notfound";
        QTest::newRow("no event") << QByteArray(R"({"sid":4,"email":"","latest":false})") << "svcerr_invalid";
    }
    void eventRules() {
        QFETCH(QByteArray, sent);
        QFETCH(QString, error);
        const QString before = stored();
        const Json envelope = m_calls.callRaw(QStringLiteral("addcowevt"), sent, m_owner);
        QCOMPARE(ServiceCalls::error(envelope), error);
        QCOMPARE(stored(), before);
    }

    void refusals_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        const auto text = [](const Json& j) { return QByteArray::fromStdString(j.dump()); };
        const auto evt = [&](qint64 sid, qint64 hid) {
            return text({{"sid", sid}, {"email", ""}, {"event", event(0, hid, "DW", 1)}, {"latest", false}});
        };
        const auto del = [&](qint64 sid, qint64 hid, qint64 eid) {
            return text({{"sid", sid}, {"hid", hid}, {"eid", eid}, {"cat", "DY"}, {"latest", false}});
        };
        const auto note = [&](qint64 sid, qint64 hid) {
            return text({{"sid", sid}, {"hid", hid}, {"date", m_farm->day(0).toStdString()}, {"title", "t"},
                         {"text", "x"}, {"user", "all"}});
        };
        const auto toggle = [&](qint64 sid, qint64 nid) { return text({{"sid", sid}, {"nid", nid}, {"done", 1}}); };
        const auto drop = [&](qint64 sid, qint64 nid) { return text({{"sid", sid}, {"nid", nid}}); };
        const auto list = [&](qint64 sid, qint64 hid) { return text({{"sid", sid}, {"hid", hid}}); };
        struct Own {
            const char* endpoint;
            QByteArray own, otherSid, foreignRow;
            bool needsHw;
        };
        const Own rows[] = {
            {"addcowevt", evt(kFarm, m_cow), evt(kOtherFarm, m_foreignCow), evt(kFarm, m_foreignCow), true},
            {"delcowevt", del(kFarm, m_cow, m_ownEvent), del(kOtherFarm, m_foreignCow, m_foreignEvent),
             del(kFarm, m_foreignCow, m_foreignEvent), true},
            {"addnotif", note(kFarm, m_cow), note(kOtherFarm, m_foreignCow), note(kFarm, m_foreignCow), true},
            {"notiftoggle", toggle(kFarm, m_ownNotif), toggle(kOtherFarm, m_foreignNotif),
             toggle(kFarm, m_foreignNotif), true},
            {"notifdelete", drop(kFarm, m_ownNotif), drop(kOtherFarm, m_foreignNotif), drop(kFarm, m_foreignNotif),
             true},
            {"cownotifs", list(kFarm, m_cow), list(kOtherFarm, m_foreignCow), list(kFarm, m_foreignCow), false},
        };
        for (const Own& row : rows) {
            QTest::addRow("%s no token", row.endpoint) << row.endpoint << "nobody" << row.own << "svcerr_session";
            QTest::addRow("%s another farm's sid", row.endpoint)
                << row.endpoint << "owner" << row.otherSid << "svcerr_farm";
            QTest::addRow("%s another farm's row", row.endpoint)
                << row.endpoint << "owner" << row.foreignRow << "svcerr_notfound";
            if (row.needsHw)
                QTest::addRow("%s without hw", row.endpoint)
                    << row.endpoint << "reader" << row.own << "cattle_noedit_yetki";
        }
        QTest::newRow("delcowevt eid null") << "delcowevt" << "owner"
                                            << text({{"sid", kFarm}, {"hid", m_cow}, {"eid", nullptr}, {"cat", "DY"}})
                                            << "svcerr_invalid";
        QTest::newRow("delcowevt other category") << "delcowevt" << "owner"
                                                  << text({{"sid", kFarm}, {"hid", m_cow}, {"eid", m_ownEvent}, {"cat", "KO"}})
                                                  << "svcerr_notfound";
        QTest::newRow("notiftoggle done 2") << "notiftoggle" << "owner"
                                            << text({{"sid", kFarm}, {"nid", m_ownNotif}, {"done", 2}}) << "svcerr_invalid";
        QTest::newRow("addnotif empty title") << "addnotif" << "owner"
                                              << text({{"sid", kFarm}, {"hid", m_cow}, {"date", m_farm->day(0).toStdString()},
                                                       {"title", " "}, {"text", "x"}, {"user", "all"}})
                                              << "AddListNotif_titleerr";
        QTest::newRow("addnotif in three years") << "addnotif" << "owner"
                                                 << text({{"sid", kFarm}, {"hid", m_cow}, {"date", m_farm->day(-1100).toStdString()},
                                                          {"title", "t"}, {"text", "x"}, {"user", "all"}})
                                                 << "svcerr_date";
    }
    void refusals() {
        QFETCH(QString, endpoint);
        QFETCH(QString, who);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        const QByteArray token = who == "owner" ? m_owner : who == "reader" ? m_reader : QByteArray("");
        const QString before = stored();
        const Json envelope = m_calls.callRaw(endpoint, body, token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        QCOMPARE(envelope["data"], Json(nullptr));
        QCOMPARE(stored(), before);
    }

    // The categories whose value carries nothing store 0 whatever value is sent, by the one rule the
    // animal's own write and the bulk entry share.
    void valuesTheCategoryFixes_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("cat");
        for (const char* endpoint : {"addcowevt", "eventaddbulk"})
            for (const char* cat : {"DW", "KG", "AY", "SK", "KA"})
                QTest::addRow("%s %s", endpoint, cat) << endpoint << cat;
    }
    void valuesTheCategoryFixes() {
        QFETCH(QString, endpoint);
        QFETCH(QString, cat);
        const std::string category = cat.toStdString();
        const Json body =
            endpoint == u"addcowevt"
                ? addEvent(event(0, m_valueCow, category.c_str(), 2, -7, "Şap"))
                : Json{{"sid", kFarm}, {"email", ""}, {"cat", category}, {"edate", moment(2)}, {"einfo", "Şap"},
                       {"not", ""}, {"cows", Json::array({{{"hid", m_valueCow}, {"deger", -7}}})}};
        QCOMPARE(ServiceCalls::error(call(endpoint.toLatin1().constData(), body)), QString());
        const QList<QVariantList> stored = m_farm->db().rows(
            QStringLiteral("SELECT cat, deger FROM events WHERE animal_id = ? ORDER BY id DESC LIMIT 1"), {m_valueCow});
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0][0].toString(), cat);
        QCOMPARE(stored[0][1].toInt(), 0);
        const Json listed = data("eventlist", {{"sid", kFarm}, {"email", ""}, {"start", moment(2)}, {"end", moment(2)}});
        QVERIFY(!listed.empty());
        for (const Json& row : listed)
            QVERIFY2(row["deger"] != Json(-7), row.dump().c_str());
    }
};

QTEST_GUILESS_MAIN(TestServiceEventWrites)
#include "tst_service_event_writes.moc"
