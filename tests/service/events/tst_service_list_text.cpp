// The long lists that the service writes as text while it reads their rows ("eventlist", "eventcows",
// "notiflist") are,
// byte for byte, the envelope a JSON tree of the same rows dumps: the rows as the Qt driver reads them, in
// the documented order, with the texts that need escaping, non-ASCII texts, and bytes stored past the
// service that are no valid UTF-8. On a seeded benchmark farm, against the real executable.
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

// Texts the writer has to escape or pass through as they are.
const QString kTexts[] = {
    QStringLiteral("\"quoted\" and back\\slash"),
    QStringLiteral("line\nbreak\ttab\rreturn\bback\fform"),
    QString::fromUtf8("\x01\x1f controls and \x7f delete"),
    QStringLiteral("Çağrı Ünlü ışık İĞ"),
    QString::fromUtf8("🐄 ve </script>"),
    QStringLiteral(""),
};

std::string utf8(const QVariant& value) {
    return value.toString().toStdString();
}

// The envelope of a success as the tree's dump writes it.
QByteArray treeEnvelope(const Json& data) {
    constexpr auto kReplace = Json::error_handler_t::replace;
    const std::string text = R"({"error":"","data":)" + data.dump(-1, ' ', false, kReplace) + "}";
    return QByteArray::fromStdString(text);
}

// Where two bodies first differ, with some text of each around it.
QByteArray firstDifference(const QByteArray& got, const QByteArray& expected) {
    qsizetype at = 0;
    while (at < got.size() && at < expected.size() && got[at] == expected[at])
        ++at;
    return "at byte " + QByteArray::number(at) + " of " + QByteArray::number(got.size()) + "/" +
           QByteArray::number(expected.size()) + ": got …" + got.mid(std::max<qsizetype>(0, at - 60), 120) +
           "… expected …" + expected.mid(std::max<qsizetype>(0, at - 60), 120) + "…";
}

} // namespace

class TestServiceListText : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls{m_service};
    std::unique_ptr<ServiceDb> m_db;
    QByteArray m_token;
    qint64 m_farm = 0;

    QByteArray body(const char* endpoint, const Json& request) {
        int status = 0;
        const QByteArray reply = m_service.post(QString::fromLatin1(endpoint),
                                                QByteArray::fromStdString(request.dump()), m_token, &status);
        return status == 200 ? reply : QByteArray("status " + QByteArray::number(status));
    }

private slots:
    void initTestCase() {
        m_service.setStartTimeout(120000);
        QVERIFY(m_service.start({QStringLiteral("--seed"), QStringLiteral("bench:300")}));
        const Json login = m_calls.login(QStringLiteral("bench@example.com"), QStringLiteral("Bench1234"));
        QCOMPARE(ServiceCalls::error(login), QString());
        m_token = QByteArray::fromStdString(login["data"]["token"].get<std::string>());
        m_farm = login["data"]["id"].get<qint64>();
        m_db = std::make_unique<ServiceDb>(m_service.dataDir());
        QVERIFY(m_db->isOpen());

        // The hard texts in animals' names and ear tags and in events' texts, live and disposed animals
        // among them; ear tags past ASCII also test the byte order of "eventcows".
        const QList<QVariantList> animals = m_db->rows(
            QStringLiteral("SELECT id FROM animals WHERE farm_id = ? AND status IN ('live', 'disposed') "
                           "ORDER BY status DESC, id LIMIT 12"),
            {m_farm});
        QCOMPARE(animals.size(), 12);
        int n = 0;
        for (const QString& text : kTexts) {
            const qint64 animal = animals[n++].first().toLongLong();
            QVERIFY(m_db->exec(QStringLiteral("UPDATE animals SET name = ?, kupe = ? WHERE id = ?"),
                               {text, QString(text + QString::number(n)), animal}));
            QVERIFY(m_db->exec(QStringLiteral("UPDATE events SET info = ?, note = ? WHERE id IN "
                                              "(SELECT id FROM events WHERE animal_id = ? LIMIT 2)"),
                               {text, QString(text + text), animal}));
        }
        // Bytes that are no UTF-8, as another program may have stored them.
        const qint64 broken = animals[n].first().toLongLong();
        QVERIFY(m_db->exec(QStringLiteral("UPDATE animals SET name = CAST(X'41FF42C3' AS TEXT), "
                                          "kupe = CAST(X'C0AF5A' AS TEXT) WHERE id = ?"),
                           {broken}));
        QVERIFY(m_db->exec(QStringLiteral("UPDATE events SET info = CAST(X'E282' AS TEXT), "
                                          "note = CAST(X'6EED9FBF' AS TEXT) WHERE id IN "
                                          "(SELECT id FROM events WHERE animal_id = ? LIMIT 1)"),
                           {broken}));

        // Farm tasks and an animal's own reminder with the hard texts, and two animals with a reminder and
        // a favourite photo, one of whose files is missing.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        for (const QString& text : kTexts) {
            QVERIFY(m_db->exec(
                QStringLiteral("INSERT INTO reminders (farm_id, animal_id, kind, title, text, start, "
                               "\"end\", created_at) VALUES (?, 0, 'task', ?, ?, ?, ?, ?)"),
                {m_farm, text, QString(text + text), today, today, today}));
            QVERIFY(m_db->exec(
                QStringLiteral("INSERT INTO reminders (farm_id, animal_id, kind, title, text, start, "
                               "\"end\", created_at) VALUES (?, ?, 'manual', ?, ?, ?, ?, ?)"),
                {m_farm, animals[0].first(), text, text, today, today, today}));
        }
        const QList<QVariantList> reminded = m_db->rows(
            QStringLiteral(
                "SELECT DISTINCT r.animal_id FROM reminders r JOIN animals a ON a.id = r.animal_id "
                "WHERE r.farm_id = ? AND a.status = 'live' AND r.dismissed = 0 AND r.\"end\" >= ? "
                "ORDER BY r.animal_id LIMIT 2"),
            {m_farm, today});
        QCOMPARE(reminded.size(), 2);
        const QString photos = m_service.dataDir() + QStringLiteral("/cowimages/") + QString::number(m_farm);
        QVERIFY(QDir().mkpath(photos));
        QFile there(photos + QStringLiteral("/list-text-1.jpg"));
        QVERIFY(there.open(QIODevice::WriteOnly) && there.write("jpeg") == 4);
        there.close();
        for (int i = 0; i < 2; ++i)
            QVERIFY(m_db->exec(
                QStringLiteral("INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, "
                               "created_at) VALUES (?, 'animal', ?, ?, ?, 1, ?)"),
                {m_farm, reminded[i].first(), QStringLiteral("list-text-%1.jpg").arg(i + 1), today, today}));
    }

    // The log of a span: every event of the farm's live and disposed animals with a day inside it, by date,
    // then id, with the animal's current ear tag and name.
    void eventLogIsTheTreesText_data() {
        QTest::addColumn<int>("fromDaysAgo");
        QTest::addColumn<int>("toDaysAgo");
        QTest::newRow("a year") << 365 << 0;
        QTest::newRow("a day") << 20 << 20;
        QTest::newRow("end before start") << 0 << 30;
    }
    void eventLogIsTheTreesText() {
        QFETCH(int, fromDaysAgo);
        QFETCH(int, toDaysAgo);
        const QDate first = QDate::currentDate().addDays(-fromDaysAgo);
        const QDate last = QDate::currentDate().addDays(-toDaysAgo);
        Json list = Json::array();
        for (const QVariantList& row : m_db->rows(
                 QStringLiteral(
                     "SELECT e.id, e.animal_id, e.cat, e.date, e.deger, e.info, e.note, a.kupe, a.name "
                     "FROM events e JOIN animals a ON a.id = e.animal_id "
                     "WHERE e.farm_id = ? AND a.status IN ('live', 'disposed') "
                     "AND e.date >= ? AND e.date < ? ORDER BY e.date, e.id"),
                 {m_farm, first.toString(Qt::ISODate), last.addDays(1).toString(Qt::ISODate)})) {
            Json item = Json::object();
            item["id"] = row[0].toLongLong();
            item["hid"] = row[1].toLongLong();
            item["cat"] = utf8(row[2]);
            item["date"] = utf8(row[3]);
            item["deger"] = row[4].toLongLong();
            item["info"] = utf8(row[5]);
            item["not"] = utf8(row[6]);
            item["kupe"] = utf8(row[7]);
            item["name"] = utf8(row[8]);
            list.push_back(std::move(item));
        }
        if (fromDaysAgo == 365)
            QVERIFY(list.size() > 3000);
        const QByteArray expected = treeEnvelope(list);
        const QByteArray got =
            body("eventlist", {{"sid", m_farm},
                               {"email", ""},
                               {"start", first.toString(Qt::ISODate).toStdString() + " 08:00:00"},
                               {"end", last.toString(Qt::ISODate).toStdString() + " 00:00:00"}});
        QVERIFY2(got == expected, firstDifference(got, expected).constData());
    }

    // Every live animal by ear tag (byte order), then id, with its stored flags; "open" inverted.
    void eventCowsAreTheTreesText() {
        // The flags as the service derives them for today, before they are read here.
        QCOMPARE(ServiceCalls::error(
                     m_calls.call(QStringLiteral("summary"), {{"sid", m_farm}, {"email", ""}}, m_token)),
                 QString());
        Json list = Json::array();
        for (const QVariantList& row : m_db->rows(
                 QStringLiteral(
                     "SELECT a.id, a.kupe, a.name, a.gender, s.snf, s.gebe, s.sagmal, s.kuru, s.tohum, "
                     "s.fresh, s.\"open\", s.besi FROM animals a JOIN animal_state s ON s.animal_id = a.id "
                     "WHERE a.farm_id = ? AND a.status = 'live' ORDER BY a.kupe, a.id"),
                 {m_farm})) {
            Json item = Json::object();
            item["id"] = row[0].toLongLong();
            item["hid"] = row[0].toLongLong();
            item["kupe"] = utf8(row[1]);
            item["gender"] = row[3].toInt();
            item["name"] = utf8(row[2]);
            item["snf"] = row[4].toInt();
            item["gebe"] = row[5].toInt();
            item["sagmal"] = row[6].toInt();
            item["kuru"] = row[7].toInt();
            item["tohum"] = row[8].toInt();
            item["fresh"] = row[9].toInt();
            item["open"] = row[10].toInt() == 1 ? 0 : 1;
            item["besi"] = row[11].toInt();
            list.push_back(std::move(item));
        }
        QVERIFY(list.size() >= 300);
        const QByteArray expected = treeEnvelope(list);
        const QByteArray got = body("eventcows", {{"sid", m_farm}, {"email", ""}});
        QVERIFY2(got == expected, firstDifference(got, expected).constData());
    }

    // The reminders overlapping a span, by start, tasks before animals, then id; an animal's with its ear
    // tag, name, event and favourite photo (whether its file is there), a task's with none of them.
    void reminderListIsTheTreesText() {
        QCOMPARE(ServiceCalls::error(
                     m_calls.call(QStringLiteral("summary"), {{"sid", m_farm}, {"email", ""}}, m_token)),
                 QString());
        const QDate first = QDate::currentDate().addDays(-30);
        const QDate last = QDate::currentDate().addDays(365);
        const QString photos = m_service.dataDir() + QStringLiteral("/cowimages/") + QString::number(m_farm);
        Json list = Json::array();
        int withPhoto = 0;
        for (const QVariantList& row : m_db->rows(
                 QStringLiteral(
                     "SELECT r.id, r.animal_id, a.kupe, a.name, r.anchor_eid, r.ecat, r.edate, r.title, "
                     "r.text, r.start, r.\"end\", r.done, r.rule_id, (SELECT p.file FROM photos p "
                     "WHERE p.farm_id = a.farm_id AND p.owner_kind = 'animal' AND p.owner_id = a.id "
                     "ORDER BY p.fav DESC, p.created_at, p.id LIMIT 1) "
                     "FROM reminders r LEFT JOIN animals a ON a.id = r.animal_id AND a.farm_id = r.farm_id "
                     "WHERE r.farm_id = ? AND r.dismissed = 0 AND r.start <= ? AND r.\"end\" >= ? "
                     "AND (r.animal_id = 0 OR a.status = 'live') "
                     "ORDER BY r.start, CASE WHEN r.animal_id = 0 THEN 0 ELSE 1 END, r.id"),
                 {m_farm, last.toString(Qt::ISODate), first.toString(Qt::ISODate)})) {
            const bool animal = row[1].toLongLong() != 0;
            Json item = Json::object();
            item["id"] = row[0].toLongLong();
            item["hid"] = row[1].toLongLong();
            item["kupe"] = animal ? utf8(row[2]) : "";
            item["name"] = animal ? utf8(row[3]) : "";
            item["eid"] = animal ? row[4].toLongLong() : 0;
            item["ecat"] = animal ? utf8(row[5]) : "";
            item["edate"] = animal ? utf8(row[6]) : "";
            item["title"] = utf8(row[7]);
            item["text"] = utf8(row[8]);
            item["start"] = utf8(row[9]);
            item["end"] = utf8(row[10]);
            item["done"] = row[11].toInt();
            item["cusid"] = row[12].toLongLong();
            const QString photo = animal ? row[13].toString() : QString();
            if (photo.isEmpty()) {
                item["image"] = nullptr;
            } else {
                ++withPhoto;
                item["image"] = {{"img", photo.toStdString()},
                                 {"exist", QFile::exists(photos + QLatin1Char('/') + photo)}};
            }
            list.push_back(std::move(item));
        }
        QVERIFY(withPhoto >= 2);
        const QByteArray expected = treeEnvelope(list);
        const QByteArray got = body("notiflist", {{"sid", m_farm},
                                                  {"email", ""},
                                                  {"hr", true},
                                                  {"start", first.toString(Qt::ISODate).toStdString()},
                                                  {"end", last.toString(Qt::ISODate).toStdString()}});
        QVERIFY2(got == expected, firstDifference(got, expected).constData());
    }
};

QTEST_GUILESS_MAIN(TestServiceListText)
#include "tst_service_list_text.moc"
