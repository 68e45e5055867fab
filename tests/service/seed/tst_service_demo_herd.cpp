// The demo herd as seeded: histories a farmer could have written. Every calf is born on a calving of its
// dam with the sire of the insemination that calving came of, and the photo pickers get pictures: dams in
// "damlist1", two herd bulls on their cards. The cows' milk of a milking stays within what the dairy milked,
// and the seeded sale incomes read as a save of their record writes them.
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"

#include <QDate>
#include <QtTest>

using Json = nlohmann::ordered_json;

class TestServiceDemoHerd : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls{m_service};
    QByteArray m_owner;

    int photoStatus(const std::string& file) {
        return m_service.send("GET", QStringLiteral("/cowimages/1/") + QString::fromStdString(file)).status;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_service.start({QStringLiteral("--seed"), QStringLiteral("demo")}));
        m_owner = m_calls.token(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
        QVERIFY(!m_owner.isEmpty());
    }

    void calvesAreBornOnTheirDamsCalvings() {
        const ServiceDb db(m_service.dataDir());
        // Each calf with its dam's calving of that day (a live birth) and the latest insemination before it.
        const QList<QVariantList> calves = db.rows(QStringLiteral(
            "SELECT c.kupe, c.sire, "
            "  (SELECT e.id FROM animals d JOIN events e ON e.animal_id = d.id AND e.cat = 'DY' AND e.deger "
            "<> -1 "
            "   WHERE d.farm_id = c.farm_id AND d.kupe = c.dam AND substr(e.date, 1, 10) = c.birth) AS "
            "calving, "
            "  (SELECT t.info FROM animals d JOIN events e ON e.animal_id = d.id AND e.cat = 'DY' "
            "   JOIN events t ON t.animal_id = d.id AND t.cat = 'TY' AND t.date < e.date "
            "   WHERE d.farm_id = c.farm_id AND d.kupe = c.dam AND substr(e.date, 1, 10) = c.birth "
            "   ORDER BY t.date DESC LIMIT 1) AS bred "
            "FROM animals c WHERE c.farm_id = 1 AND c.dam <> '' ORDER BY c.kupe"));
        QCOMPARE(calves.size(), 35);
        for (const QVariantList& calf : calves) {
            QVERIFY2(!calf[2].isNull(), qPrintable(calf[0].toString()));
            QCOMPARE(calf[1].toString(), calf[3].toString());
            QVERIFY2(!calf[1].toString().isEmpty(), qPrintable(calf[0].toString()));
        }
        // Every calf of the year has its dam.
        QCOMPARE(db.scalar(QStringLiteral(
                               "SELECT count(*) FROM animals a JOIN animal_state s ON s.animal_id = a.id "
                               "WHERE a.farm_id = 1 AND s.snf IN (1, 2) AND a.dam = ''"))
                     .toInt(),
                 0);
        // The calves card of a dam lists her calf on the day of her calving.
        const QString dam =
            db.scalar(QStringLiteral("SELECT dam FROM animals WHERE farm_id = 1 AND dam <> '' "
                                     "ORDER BY birth DESC LIMIT 1"))
                .toString();
        const Json listed =
            m_calls.call(QStringLiteral("cowcalves"), {{"sid", 1}, {"kupe", dam.toStdString()}}, m_owner);
        QCOMPARE(ServiceCalls::error(listed), QString());
        QVERIFY(!listed["data"].empty());
        const QString born = QString::fromStdString(listed["data"][0]["dtrh"].get<std::string>());
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT count(*) FROM animals d JOIN events e ON e.animal_id = d.id "
                                     "WHERE d.farm_id = 1 AND d.kupe = ? AND e.cat = 'DY' AND "
                                     "substr(e.date, 1, 10) = ?"),
                      {dam, born})
                .toInt(),
            1);
    }

    void pickersGetPhotos() {
        const Json dams = m_calls.call(QStringLiteral("damlist1"), {{"sid", 1}, {"email", ""}}, m_owner);
        QCOMPARE(ServiceCalls::error(dams), QString());
        std::vector<std::string> pictures;
        for (const Json& row : dams["data"]) {
            if (!row["image"].get<std::string>().empty())
                pictures.push_back(row["image"].get<std::string>());
        }
        QVERIFY2(pictures.size() >= 5, qPrintable(QString::number(pictures.size())));
        for (const std::string& picture : pictures)
            QCOMPARE(photoStatus(picture), 200);

        const ServiceDb db(m_service.dataDir());
        const QList<QVariantList> bulls = db.rows(QStringLiteral(
            "SELECT a.id FROM animals a JOIN animal_state s ON s.animal_id = a.id WHERE a.farm_id = 1 AND "
            "a.status = 'live' AND a.gender = 1 AND s.snf = 3 AND s.besi = 0 ORDER BY a.kupe"));
        QCOMPARE(bulls.size(), 4);
        int withPhotos = 0;
        for (const QVariantList& bull : bulls) {
            const Json card = m_calls.call(QStringLiteral("cowdetails"),
                                           {{"sid", 1}, {"hid", bull[0].toLongLong()}}, m_owner);
            QCOMPARE(ServiceCalls::error(card), QString());
            const Json& images = card["data"]["images"];
            if (images.empty())
                continue;
            ++withPhotos;
            QCOMPARE(images[0]["fav"], Json(1));
            QCOMPARE(images[0]["exist"], Json(true));
            QCOMPARE(photoStatus(images[0]["img"].get<std::string>()), 200);
        }
        QCOMPARE(withPhotos, 2);
    }

    void milkAsTheFarmWouldRecordIt() {
        const ServiceDb db(m_service.dataDir());
        // Each milking's per-cow records against the dairy's record of that milking.
        const QList<QVariantList> milkings = db.rows(QStringLiteral(
            "SELECT c.mdate, c.period, sum(c.milk), t.milked FROM cow_milk c LEFT JOIN total_milk t "
            "ON t.farm_id = c.farm_id AND t.mdate = c.mdate AND t.period = c.period "
            "WHERE c.farm_id = 1 GROUP BY c.mdate, c.period"));
        QVERIFY(milkings.size() >= 100);
        for (const QVariantList& m : milkings) {
            QVERIFY2(!m[3].isNull(), qPrintable(m[0].toString()));
            QVERIFY2(m[2].toLongLong() <= m[3].toLongLong(),
                     qPrintable(QStringLiteral("%1 %2: %3 > %4").arg(m[0].toString(), m[1].toString(),
                                                                     m[2].toString(), m[3].toString())));
        }

        // A save of a seeded record with its own figures leaves its incomes as they were.
        const QString day = QDate::currentDate().addDays(-3).toString(Qt::ISODate);
        const Json range{{"sid", 1}, {"email", ""}, {"units", ""}, {"start", day.toStdString()}, {"end", day.toStdString()}};
        const Json list = m_calls.call(QStringLiteral("totalmilk1"), range, m_owner)["data"]["list"];
        QVERIFY(!list.empty());
        const Json& record = list[0];
        const QString incomes = QStringLiteral(
            "SELECT milk_kind, tutar, notes, gdate, pdate, paid FROM fin_items WHERE milk_id = ? ORDER BY milk_kind");
        const QList<QVariantList> seeded = db.rows(incomes, {record["id"].get<qint64>()});
        QCOMPARE(seeded.size(), 2);
        QCOMPARE(seeded[0][2].toString(),
                 QString::fromUtf8("%1 lt × %2").arg(record["rsold"].get<double>()).arg(record["rprice"].get<double>()));
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("addtotalmilk1"), {{"sid", 1}, {"milk", record}}, m_owner)),
                 QString());
        QCOMPARE(db.rows(incomes, {record["id"].get<qint64>()}), seeded);
    }
};

QTEST_GUILESS_MAIN(TestServiceDemoHerd)
#include "tst_service_demo_herd.moc"
