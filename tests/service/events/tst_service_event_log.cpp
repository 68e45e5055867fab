// The farm's event log on the real service: whole days at both ends of a span, the service's order, the
// animals it covers, the delete under the log's own name and the refusals, none of which deletes anything.
#include "farm_fixture.h"
#include "service_calls.h"
#include "service_process.h"

#include <QScopeGuard>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

constexpr qint64 kFarm = 4;
constexpr qint64 kOtherFarm = 3;
const std::string kOwner = "newcomer@example.com";

} // namespace

class TestServiceEventLog : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls{m_service};
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;
    QByteArray m_reader;   // hr only
    QByteArray m_outsider; // a member without any herd right
    QDate m_first;         // this month
    QDate m_last;
    qint64 m_cow = 0;
    qint64 m_sold = 0;
    qint64 m_foreignEvent = 0;

    Json call(const char* endpoint, const Json& body, const QByteArray& token) {
        return m_calls.call(QString::fromLatin1(endpoint), body, token);
    }
    Json data(const char* endpoint, const Json& body) {
        const Json envelope = call(endpoint, body, m_owner);
        [&] { QCOMPARE(ServiceCalls::error(envelope), QString()); }();
        return envelope["data"];
    }
    qint64 event(qint64 animal, const char* cat, const QString& date, qint64 farm = kFarm) {
        m_farm->db().exec(
            QStringLiteral("INSERT INTO events (farm_id, animal_id, cat, date, deger, info, note, "
                           "created_at) VALUES (?, ?, ?, ?, 7, 'i', 'n', ?)"),
            {farm, animal, QString::fromLatin1(cat), date, m_farm->day(0)});
        return m_farm->db().scalar(QStringLiteral("SELECT max(id) FROM events")).toLongLong();
    }
    static std::string at(QDate day, const char* time) {
        return QString(day.toString(Qt::ISODate) + QLatin1Char(' ') + QLatin1String(time)).toStdString();
    }
    Json month() {
        return data("eventlist", {{"sid", kFarm},
                                  {"email", kOwner},
                                  {"start", at(m_first, "00:00:01")},
                                  {"end", at(m_last, "00:00:00")}});
    }
    qint64 storedEvents() {
        return m_farm->db().scalar(QStringLiteral("SELECT count(*) FROM events")).toLongLong();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(QString::fromStdString(kOwner), QStringLiteral("Newcomer1"));
        QVERIFY(!m_owner.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        m_reader = m_farm->member(QStringLiteral("reader@example.com"), {QStringLiteral("hr")});
        m_outsider = m_farm->member(QStringLiteral("outsider@example.com"), {QStringLiteral("mr")});
        QVERIFY(!m_reader.isEmpty() && !m_outsider.isEmpty());
        const QDate today = m_farm->today();
        m_first = QDate(today.year(), today.month(), 1);
        m_last = m_first.addMonths(1).addDays(-1);

        m_cow = m_farm->animal(QStringLiteral("E100"), 0, 1500);
        m_sold = m_farm->animal(QStringLiteral("E300"), 0, 900, {}, QStringLiteral("disposed"));
        const qint64 deleted = m_farm->animal(QStringLiteral("E400"), 0, 900, {}, QStringLiteral("deleted"));
        // KO, HG, KO, DY in the log's order; the two ends of the month are whole days.
        event(m_cow, "KO", QString::fromStdString(at(m_last, "23:30:00")));
        event(m_cow, "HG", QString::fromStdString(at(m_first, "00:00:00")));
        event(m_sold, "KO", QString::fromStdString(at(m_first, "08:00:00")));
        event(m_cow, "DY", QString::fromStdString(at(m_first.addDays(1), "10:00:00")));
        // Outside: the day before, the day after, a deleted animal's, another farm's.
        event(m_cow, "KG", QString::fromStdString(at(m_first.addDays(-1), "23:59:59")));
        event(m_cow, "KG", QString::fromStdString(at(m_last.addDays(1), "00:00:00")));
        event(deleted, "AY", QString::fromStdString(at(m_first.addDays(2), "10:00:00")));
        FarmFixture other(m_calls, m_service.dataDir(), kOtherFarm);
        m_foreignEvent = event(other.animal(QStringLiteral("X1"), 0, 1500), "KG",
                               QString::fromStdString(at(m_first.addDays(2), "10:00:00")), kOtherFarm);
        m_farm->rederive();
    }

    // The month's first and last day count whole, whatever time the range names; rows carry the animal.
    void monthListsWholeDays() {
        const Json list = month();
        QVERIFY(list.is_array());
        QStringList seen;
        for (const Json& row : list)
            seen << QString::fromStdString(row["cat"].get<std::string>() + "@" +
                                           row["date"].get<std::string>());
        QCOMPARE(seen, QStringList({QString::fromStdString("HG@" + at(m_first, "00:00:00")),
                                    QString::fromStdString("KO@" + at(m_first, "08:00:00")),
                                    QString::fromStdString("DY@" + at(m_first.addDays(1), "10:00:00")),
                                    QString::fromStdString("KO@" + at(m_last, "23:30:00"))}));
        const Json& first = list[0];
        QCOMPARE(first["hid"], Json(m_cow));
        QCOMPARE(first["deger"], Json(7));
        QCOMPARE(first["info"], Json("i"));
        QCOMPARE(first["not"], Json("n"));
        QCOMPARE(first["kupe"], Json("E100"));
        QCOMPARE(first["name"], Json("E100 adı"));
        QCOMPARE(list[1]["kupe"], Json("E300"));

        // A span whose end day lies before its start day is empty; an unreadable day is refused.
        QCOMPARE(data("eventlist", {{"sid", kFarm},
                                    {"email", kOwner},
                                    {"start", at(m_last, "00:00:00")},
                                    {"end", at(m_first, "23:59:59")}}),
                 Json::array());
        QCOMPARE(
            ServiceCalls::error(call(
                "eventlist",
                {{"sid", kFarm}, {"email", kOwner}, {"start", "last week"}, {"end", at(m_last, "23:59:59")}},
                m_owner)),
            QStringLiteral("svcerr_date"));
    }

    // The dashboard counts what the month's log lists, before and after a delete through the log.
    void deleteKeepsDashboardInStep() {
        const Json before = month();
        QCOMPARE(data("summary", {{"sid", kFarm}, {"email", kOwner}})["events"], Json(before.size()));
        const Json& ko = before[3];
        QCOMPARE(
            data("eventdel",
                 {{"sid", kFarm}, {"hid", ko["hid"]}, {"eid", ko["id"]}, {"cat", "KO"}, {"latest", false}}),
            Json(true));
        const Json after = month();
        QCOMPARE(after.size(), before.size() - 1);
        QCOMPARE(data("summary", {{"sid", kFarm}, {"email", kOwner}})["events"], Json(after.size()));
    }

    // An animal is found by its id however far its id lies from the others': its events carry its own ear
    // tag and name, while a purged animal's beside it stay out, and the dashboard counts what is listed.
    void animalsFoundByAnyId_data() {
        QTest::addColumn<qint64>("gap"); // from the farm's highest animal id
        QTest::newRow("next to the others") << qint64(1);
        QTest::newRow("far from the others") << qint64(50'000'000);
        QTest::newRow("past 32 bits") << (qint64(1) << 40);
    }
    void animalsFoundByAnyId() {
        QFETCH(qint64, gap);
        const qint64 id =
            m_farm->db().scalar(QStringLiteral("SELECT max(id) FROM animals")).toLongLong() + gap;
        const auto add = [this](qint64 animal, const char* kupe, const char* status) {
            m_farm->db().exec(
                QStringLiteral("INSERT INTO animals (id, farm_id, kupe, kupe_key, name, gender, birth, "
                               "status, created_at) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                {animal, kFarm, QString::fromLatin1(kupe), QString::fromLatin1(kupe).toLower(),
                 QStringLiteral("uzak"), m_farm->day(900), QString::fromLatin1(status), m_farm->day(0)});
        };
        const auto cleanUp = qScopeGuard([this, id] {
            m_farm->db().exec(QStringLiteral("DELETE FROM events WHERE animal_id IN (?, ?)"), {id, id + 1});
            m_farm->db().exec(QStringLiteral("DELETE FROM animals WHERE id IN (?, ?)"), {id, id + 1});
        });
        add(id, "F1", "live");
        add(id + 1, "F2", "purged");
        const qint64 listed = event(id, "DW", QString::fromStdString(at(m_first.addDays(3), "10:00:00")));
        event(id + 1, "DW", QString::fromStdString(at(m_first.addDays(3), "11:00:00")));
        const Json list = month();
        QList<qint64> ids;
        for (const Json& row : list) {
            QVERIFY(row["hid"] != Json(id + 1));
            if (row["hid"] == Json(id)) {
                ids << row["id"].get<qint64>();
                QCOMPARE(row["kupe"], Json("F1"));
                QCOMPARE(row["name"], Json("uzak"));
            }
        }
        QCOMPARE(ids, QList<qint64>{listed});
        QCOMPARE(data("summary", {{"sid", kFarm}, {"email", kOwner}})["events"], Json(list.size()));
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("endpoint");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("token"); // 0 none, 1 owner, 2 reader (hr), 3 outsider (no herd right)
        QTest::addColumn<QString>("error");
        QTest::newRow("list without token")
            << QByteArray("eventlist")
            << QByteArray(
                   R"({"sid":4,"email":"newcomer@example.com","start":"2020-01-01 00:00:00","end":"2030-01-01 00:00:00"})")
            << 0 << "svcerr_session";
        QTest::newRow("list of another farm")
            << QByteArray("eventlist")
            << QByteArray(
                   R"({"sid":3,"email":"newcomer@example.com","start":"2020-01-01 00:00:00","end":"2030-01-01 00:00:00"})")
            << 1 << "svcerr_farm";
        QTest::newRow("list without hr")
            << QByteArray("eventlist")
            << QByteArray(
                   R"({"sid":4,"email":"outsider@example.com","start":"2020-01-01 00:00:00","end":"2030-01-01 00:00:00"})")
            << 3 << "svcerr_right";
        const QByteArray del = QByteArray(R"({"sid":%1,"hid":null,"eid":%2,"cat":null,"latest":false})");
        const QByteArray own = QByteArray::number(storedOwnEvent());
        QTest::newRow("delete without token")
            << QByteArray("eventdel") << QByteArray(del).replace("%1", "4").replace("%2", own) << 0
            << "svcerr_session";
        QTest::newRow("delete in another farm")
            << QByteArray("eventdel") << QByteArray(del).replace("%1", "3").replace("%2", own) << 1
            << "svcerr_farm";
        QTest::newRow("delete another farm's event")
            << QByteArray("eventdel")
            << QByteArray(del).replace("%1", "4").replace("%2", QByteArray::number(m_foreignEvent)) << 1
            << "svcerr_notfound";
        QTest::newRow("delete with another category")
            << QByteArray("eventdel")
            << QByteArray(R"({"sid":4,"hid":null,"eid":%2,"cat":"AB","latest":false})").replace("%2", own)
            << 1 << "svcerr_notfound";
        QTest::newRow("delete a disposed animal's event")
            << QByteArray("eventdel")
            << QByteArray(del).replace("%1", "4").replace("%2", QByteArray::number(storedEventOf(m_sold)))
            << 1 << "svcerr_state";
        QTest::newRow("delete without hw")
            << QByteArray("eventdel") << QByteArray(del).replace("%1", "4").replace("%2", own) << 2
            << "cattle_noedit_yetki";
    }
    void refusals() {
        QFETCH(QByteArray, endpoint);
        QFETCH(QByteArray, body);
        QFETCH(int, token);
        QFETCH(QString, error);
        const QByteArray tokens[] = {QByteArray(), m_owner, m_reader, m_outsider};
        const qint64 stored = storedEvents();
        QCOMPARE(ServiceCalls::error(m_calls.callRaw(QString::fromLatin1(endpoint), body, tokens[token])),
                 error);
        QCOMPARE(storedEvents(), stored);
    }

private:
    qint64 storedOwnEvent() { return storedEventOf(m_cow); }
    qint64 storedEventOf(qint64 animal) {
        return m_farm->db()
            .scalar(QStringLiteral("SELECT min(id) FROM events WHERE animal_id = ?"), {animal})
            .toLongLong();
    }
};

QTEST_GUILESS_MAIN(TestServiceEventLog)
#include "tst_service_event_log.moc"
