// Finance on the real service: the period's items with both books' totals to the cent, the dashboard's
// figures equal to the month's list, the paid state the service decides, payments that keep the due day,
// edits, deletes, the category names, the refusals that store nothing, and amounts moved to hundredths.
#include "farm_fixture.h"
#include "service_calls.h"
#include "service_process.h"

#include <QTemporaryDir>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

constexpr qint64 kFarm = 4;
constexpr qint64 kDemoFarm = 1;
const std::string kOwner = "newcomer@example.com";

QVariantList firstColumn(const ServiceDb& db, const QString& sql) {
    QVariantList values;
    for (const QVariantList& row : db.rows(sql))
        values.append(row.value(0));
    return values;
}

std::string iso(QDate day) {
    return day.toString(Qt::ISODate).toStdString();
}

} // namespace

class TestServiceFinance : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls{m_service};
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;
    QDate m_first;
    QDate m_last;

    Json call(const char* endpoint, const Json& body, const QByteArray& token) {
        return m_calls.call(QString::fromLatin1(endpoint), body, token);
    }
    Json data(const char* endpoint, const Json& body) {
        const Json envelope = call(endpoint, body, m_owner);
        [&] { QCOMPARE(ServiceCalls::error(envelope), QString()); }();
        return envelope["data"];
    }
    qint64 item(const char* type, qint64 cents, const QString& cat, QDate pdate, int paid = 1,
                const char* method = "cash", qint64 farm = kFarm) {
        m_farm->db().exec(
            QStringLiteral("INSERT INTO fin_items (farm_id, type, tutar, cat, gdate, pdate, method, "
                           "paid, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {farm, QString::fromLatin1(type), cents, cat, pdate.toString(Qt::ISODate),
             pdate.toString(Qt::ISODate), QString::fromLatin1(method), paid, m_farm->day(0)});
        return m_farm->db().scalar(QStringLiteral("SELECT max(id) FROM fin_items")).toLongLong();
    }
    Json list(const char* type, QDate first, QDate last) {
        return data(
            "finliste",
            {{"sid", kFarm}, {"email", kOwner}, {"type", type}, {"start", iso(first)}, {"end", iso(last)}});
    }
    QVariant column(qint64 id, const char* name) {
        return m_farm->db().scalar(
            QStringLiteral("SELECT %1 FROM fin_items WHERE id = ?").arg(QLatin1String(name)), {id});
    }
    qint64 storedItems() {
        return m_farm->db().scalar(QStringLiteral("SELECT count(*) FROM fin_items")).toLongLong();
    }
    static Json newItem(double tutar, const char* method, const std::string& day, Json paid = nullptr) {
        return {{"id", 0},      {"type", "gider"}, {"tutar", tutar},   {"cat", "Yem"}, {"notes", ""},
                {"gdate", day}, {"pdate", day},    {"method", method}, {"paid", paid}};
    }

private slots:
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(QString::fromStdString(kOwner), QStringLiteral("Newcomer1"));
        QVERIFY(!m_owner.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        const QDate today = m_farm->today();
        m_first = QDate(today.year(), today.month(), 1);
        m_last = m_first.addMonths(1).addDays(-1);
    }
    void init() { m_farm->db().exec(QStringLiteral("DELETE FROM fin_items WHERE farm_id = ?"), {kFarm}); }

    // Both ends of the month are in it; each total is the sum of its items to the cent, whichever book is
    // asked for, and the dashboard shows the same figures.
    void monthListsWholeDaysAndExactTotals() {
        const qint64 last = item("gelir", 20, QStringLiteral("Süt"), m_last, 0);
        const qint64 first = item("gelir", 10, QStringLiteral("Süt"), m_first);
        const qint64 sameDay = item("gelir", 1000'01, QStringLiteral("Buzağı"), m_first, 1, "card");
        item("gider", 12345'67, QStringLiteral("Yem"), m_last, 0, "vade");
        item("gelir", 999, QStringLiteral("Süt"), m_first.addDays(-1));
        item("gelir", 999, QStringLiteral("Süt"), m_last.addDays(1));
        item("gelir", 777, QStringLiteral("Süt"), m_first, 1, "cash", kDemoFarm + 2);

        const Json income = list("gelir", m_first, m_last);
        QCOMPARE(income["list"].size(), std::size_t(3));
        QCOMPARE(income["list"][0]["id"], Json(first));
        QCOMPARE(income["list"][1]["id"], Json(sameDay));
        QCOMPARE(income["list"][2]["id"], Json(last));
        QCOMPARE(QByteArray::fromStdString(income["list"][1].dump()),
                 QByteArray(R"({"id":)" + QByteArray::number(sameDay) +
                            R"(,"type":"gelir","tutar":1000.01,"cat":"Buzağı","notes":"","gdate":")" +
                            m_first.toString(Qt::ISODate).toLatin1() + R"(","pdate":")" +
                            m_first.toString(Qt::ISODate).toLatin1() + R"(","method":"card","paid":1})"));
        // 0.10 + 0.20 + 1000.01 as hundredths: no drift of a double sum.
        QCOMPARE(QByteArray::fromStdString(income["gelir"].dump()), QByteArray("1000.31"));
        QCOMPARE(QByteArray::fromStdString(income["gider"].dump()), QByteArray("12345.67"));
        const Json expense = list("gider", m_first, m_last);
        QCOMPARE(expense["list"].size(), std::size_t(1));
        QCOMPARE(expense["gelir"], income["gelir"]);

        const Json fin = data("summaryfin", {{"sid", kFarm}, {"email", kOwner}});
        QCOMPARE(fin["gelir"], income["gelir"]);
        QCOMPARE(fin["gider"], income["gider"]);
        QCOMPARE(QByteArray::fromStdString(fin["alacak"].dump()), QByteArray("0.2"));
        QCOMPARE(QByteArray::fromStdString(fin["kar"].dump()), QByteArray("-11345.36"));

        // A range given as date-times is read by its days; a reversed one lists nothing.
        const Json timed = data("finliste", {{"sid", kFarm},
                                             {"email", kOwner},
                                             {"type", "gelir"},
                                             {"start", iso(m_first) + " 00:00:01"},
                                             {"end", iso(m_last) + " 00:00:00"}});
        QCOMPARE(timed["list"].size(), std::size_t(3));
        const Json reversed = list("gelir", m_last, m_first);
        QCOMPARE(reversed["list"].size(), std::size_t(0));
        QCOMPARE(reversed["gelir"], Json(0.0));
    }

    // Cash keeps the paid state it carries; the other methods are stored open. One request's instalments
    // share one plan, another request gets another.
    void addDecidesPaidStateAndPlans() {
        const std::string day = iso(m_farm->today());
        Json items = Json::array();
        items.push_back(newItem(10.5, "cash", day));
        items.push_back(newItem(11, "cash", day, 0));
        items.push_back(newItem(12, "card", day, 1));
        items.push_back(newItem(13, "vade", day, 1));
        Json noDates = newItem(14, "cash", day);
        noDates["gdate"] = nullptr;
        noDates["pdate"] = nullptr;
        noDates["method"] = nullptr;
        noDates.erase("paid");
        items.push_back(noDates);
        QCOMPARE(data("addfinitems", {{"sid", kFarm}, {"type", "gider"}, {"list", items}}), Json(5));
        QCOMPARE(firstColumn(m_farm->db(),
                             QStringLiteral("SELECT paid FROM fin_items WHERE farm_id = 4 ORDER BY id")),
                 (QVariantList{1, 0, 0, 0, 1}));
        QCOMPARE(firstColumn(m_farm->db(),
                             QStringLiteral("SELECT tutar FROM fin_items WHERE farm_id = 4 ORDER BY id")),
                 (QVariantList{1050, 1100, 1200, 1300, 1400}));
        const qint64 last = m_farm->db().scalar(QStringLiteral("SELECT max(id) FROM fin_items")).toLongLong();
        QCOMPARE(column(last, "gdate").toString(), QString::fromStdString(day));
        QCOMPARE(column(last, "pdate").toString(), QString::fromStdString(day));
        QCOMPARE(column(last, "method").toString(), QStringLiteral("cash"));

        Json plan = Json::array();
        for (int k = 0; k < 3; ++k)
            plan.push_back(newItem(100, "taksit", iso(m_farm->today().addMonths(k)), 1));
        QCOMPARE(data("addfinitems", {{"sid", kFarm}, {"type", "gider"}, {"list", plan}}), Json(3));
        QCOMPARE(data("addfinitems", {{"sid", kFarm}, {"type", "gider"}, {"list", Json::array({plan[0]})}}),
                 Json(1));
        const QVariantList plans = firstColumn(
            m_farm->db(),
            QStringLiteral(
                "SELECT plan_id FROM fin_items WHERE farm_id = 4 AND method = 'taksit' ORDER BY id"));
        QCOMPARE(plans.size(), 4);
        QVERIFY(!plans[0].isNull());
        QCOMPARE(plans[1], plans[0]);
        QCOMPARE(plans[2], plans[0]);
        QVERIFY(plans[3] != plans[0]);
        QCOMPARE(m_farm->db().scalar(
                     QStringLiteral("SELECT count(*) FROM fin_items WHERE farm_id = 4 AND paid = 0 "
                                    "AND method = 'taksit'")),
                 QVariant(4));
    }

    // A payment sets the paid state and the day, keeps the due day, and moves the item out of a month that
    // no longer holds the day; an edit changes what it sends but not the book or method.
    void payEditAndDelete() {
        const QDate due = m_last;
        const qint64 open = item("gider", 5000, QStringLiteral("Yem"), due, 0, "vade");
        const QDate paidOn = m_first.addDays(-1);
        // Bought before it is paid: a payment is never dated before its item.
        m_farm->db().exec(QStringLiteral("UPDATE fin_items SET gdate = ? WHERE id = ?"),
                          {m_first.addDays(-10).toString(Qt::ISODate), open});
        QCOMPARE(data("finpaid", {{"sid", kFarm}, {"type", nullptr}, {"fid", open}, {"pdate", iso(paidOn)}}),
                 Json(true));
        QCOMPARE(column(open, "paid").toInt(), 1);
        QCOMPARE(column(open, "pdate").toString(), paidOn.toString(Qt::ISODate));
        QCOMPARE(column(open, "due_date").toString(), due.toString(Qt::ISODate));
        QCOMPARE(list("gider", m_first, m_last)["list"].size(), std::size_t(0));
        QCOMPARE(list("gider", paidOn, paidOn)["list"][0]["paid"], Json(1));

        const Json tomorrow = call(
            "finpaid",
            {{"sid", kFarm}, {"type", "gider"}, {"fid", open}, {"pdate", iso(m_farm->today().addDays(1))}},
            m_owner);
        QCOMPARE(ServiceCalls::error(tomorrow), QStringLiteral("svcerr_date"));
        QCOMPARE(column(open, "pdate").toString(), paidOn.toString(Qt::ISODate));

        Json edited = newItem(7.25, "cash", iso(m_first), 0);
        edited["id"] = open;
        edited["type"] = "gelir";
        edited["cat"] = "  Saman ";
        QCOMPARE(data("finedit", {{"sid", kFarm}, {"fin", edited}}), Json(true));
        QCOMPARE(column(open, "tutar").toLongLong(), 725);
        QCOMPARE(column(open, "cat").toString(), QStringLiteral("Saman"));
        QCOMPARE(column(open, "paid").toInt(), 0);
        QCOMPARE(column(open, "type").toString(), QStringLiteral("gider"));
        QCOMPARE(column(open, "method").toString(), QStringLiteral("vade"));

        QCOMPARE(data("findelete", {{"sid", kFarm}, {"fin", {{"id", open}}}}), Json(true));
        QCOMPARE(storedItems(),
                 m_farm->db()
                     .scalar(QStringLiteral("SELECT count(*) FROM fin_items WHERE farm_id <> 4"))
                     .toLongLong());
    }

    // Nothing is paid, or falls due, before its own day, whichever path writes the payment day: a new cash
    // or deferred item, an edit, a payment, and a milk sale moved in milk after the day finance set for it
    // (the payment day then follows the sale's). Offsets are days after the item's day.
    void paymentDayNeverBeforeItsDay_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("payment");
        QTest::addColumn<int>("saleMovedTo");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("storedPayment");
        QTest::newRow("cash added, paid the day before") << "add cash" << -1 << 0 << "svcerr_date" << 0;
        QTest::newRow("cash added, paid on its day") << "add cash" << 0 << 0 << "" << 0;
        QTest::newRow("deferred added, due the day before") << "add vade" << -1 << 0 << "svcerr_date" << 0;
        QTest::newRow("deferred added, due later") << "add vade" << 3 << 0 << "" << 3;
        QTest::newRow("edited to a day before") << "finedit" << -1 << 0 << "svcerr_date" << 0;
        QTest::newRow("edited to its day") << "finedit" << 0 << 0 << "" << 0;
        QTest::newRow("paid the day before") << "finpaid" << -1 << 0 << "svcerr_date" << 0;
        QTest::newRow("paid on its day") << "finpaid" << 0 << 0 << "" << 0;
        QTest::newRow("sale moved past its payment day") << "milk" << 1 << 3 << "" << 3;
        QTest::newRow("sale moved, still before its payment day") << "milk" << 3 << 1 << "" << 3;
    }
    void paymentDayNeverBeforeItsDay() {
        QFETCH(QString, path);
        QFETCH(int, payment);
        QFETCH(int, saleMovedTo);
        QFETCH(QString, error);
        QFETCH(int, storedPayment);
        m_farm->db().exec(QStringLiteral("DELETE FROM total_milk WHERE farm_id = ?"), {kFarm});
        const QDate day = m_farm->today().addDays(-10);
        const std::string paid = iso(day.addDays(payment));
        qint64 id = 0;
        Json envelope;
        if (path.startsWith(u"add")) {
            Json added = newItem(5, path == u"add cash" ? "cash" : "vade", iso(day));
            added["pdate"] = paid;
            envelope = call("addfinitems", {{"sid", kFarm}, {"type", "gider"}, {"list", {added}}}, m_owner);
        } else if (path == u"finedit" || path == u"finpaid") {
            id = item("gider", 500, QStringLiteral("Yem"), day, 0, "vade");
            Json edited = newItem(5, "vade", iso(day), 0);
            edited["id"] = id;
            edited["pdate"] = paid;
            envelope =
                path == u"finedit"
                    ? call("finedit", {{"sid", kFarm}, {"fin", edited}}, m_owner)
                    : call("finpaid", {{"sid", kFarm}, {"type", "gider"}, {"fid", id}, {"pdate", paid}}, m_owner);
        } else {
            Json sale = {{"id", 0},      {"cows", 10},       {"birim", ""},    {"milked", 10},
                         {"unused", 0},  {"calves", 0},      {"rsold", 10},    {"wsold", 0},
                         {"mdate", iso(day)}, {"period", "m"}, {"rprice", 25}, {"wprice", 16}};
            QCOMPARE(data("addtotalmilklist", {{"sid", kFarm}, {"list", {sale}}}), Json(true));
            sale["id"] = m_farm->db().scalar(QStringLiteral("SELECT max(id) FROM total_milk")).toLongLong();
            id = m_farm->db().scalar(QStringLiteral("SELECT id FROM fin_items WHERE milk_id = ?"), {sale["id"].get<qint64>()}).toLongLong();
            Json income = newItem(250, "cash", iso(day), 1);
            income["id"] = id;
            income["pdate"] = paid;
            QCOMPARE(data("finedit", {{"sid", kFarm}, {"fin", income}}), Json(true));
            sale["mdate"] = iso(day.addDays(saleMovedTo));
            envelope = call("addtotalmilk1", {{"sid", kFarm}, {"milk", sale}}, m_owner);
        }
        QCOMPARE(ServiceCalls::error(envelope), error);
        const QList<QVariantList> rows = m_farm->db().rows(
            QStringLiteral("SELECT gdate, pdate FROM fin_items WHERE farm_id = ? AND (id = ? OR ? = 0)"),
            {kFarm, id, id});
        if (error.isEmpty()) {
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows[0][1].toString(), day.addDays(storedPayment).toString(Qt::ISODate));
        } else if (id == 0) {
            QCOMPARE(rows.size(), 0);
        } else {
            QCOMPARE(rows[0][1].toString(), day.toString(Qt::ISODate)); // as it was
        }
        for (const QVariantList& row : rows)
            QVERIFY2(row[1].toString() >= row[0].toString(), qPrintable(row[0].toString()));
    }

    // An item paid already is not paid again: of two clients that both saw it open, the second is told
    // the item has changed (svcerr_state), and the first payment's day and due day stay.
    void secondPaymentRefused() {
        const QDate due = m_farm->today();
        const qint64 open = item("gider", 5000, QStringLiteral("Yem"), due.addDays(-7), 0, "vade");
        const auto pay = [&](QDate day) {
            return ServiceCalls::error(
                call("finpaid", {{"sid", kFarm}, {"type", "gider"}, {"fid", open}, {"pdate", iso(day)}}, m_owner));
        };
        QCOMPARE(pay(due.addDays(-2)), QString());
        QCOMPARE(pay(due.addDays(-1)), QStringLiteral("svcerr_state"));
        QCOMPARE(column(open, "pdate").toString(), due.addDays(-2).toString(Qt::ISODate));
        QCOMPARE(column(open, "due_date").toString(), due.addDays(-7).toString(Qt::ISODate));
        // Set open again in finance, it can be paid once more, and keeps its first due day.
        m_farm->db().exec(QStringLiteral("UPDATE fin_items SET paid = 0 WHERE id = ?"), {open});
        QCOMPARE(pay(due), QString());
        QCOMPARE(column(open, "due_date").toString(), due.addDays(-7).toString(Qt::ISODate));
    }

    // Trimmed, one entry per spelling ignoring case in its most used form, most used first, then
    // alphabetical; the milk sales are no category to offer.
    void categoriesByUse() {
        for (const char* cat : {"Yem", "yem ", "Yem", "Elektrik", "Aşı", "Bakım"})
            item("gider", 100, QString::fromUtf8(cat), m_first);
        item("gelir", 100, QStringLiteral("retail_milk_sale"), m_first);
        item("gelir", 100, QStringLiteral("wholesale_milk_sale"), m_first);
        item("gelir", 100, QStringLiteral("Buzağı satışı"), m_first);
        const Json cats = data("fincatlist", {{"sid", kFarm}, {"email", kOwner}});
        QCOMPARE(cats,
                 Json::parse(R"({"gelir":["Buzağı satışı"],"gider":["Yem","Aşı","Bakım","Elektrik"]})"));
    }

    void refusalsStoreNothing_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        const QByteArray item =
            R"({"id":0,"type":"gider","tutar":5,"cat":"Yem","notes":"","gdate":null,"pdate":null,"method":"cash","paid":1})";
        const auto add = [](const QByteArray& items) -> QByteArray {
            return R"({"sid":4,"type":"gider","list":[)" + items + "]}";
        };
        const QByteArray fin =
            R"({"id":ID,"type":"gider","tutar":9,"cat":"X","notes":"","gdate":"TODAY","pdate":"TODAY","method":"cash","paid":1})";
        QTest::newRow("staff reads the list")
            << "staff"
            << "finliste"
            << QByteArray(
                   R"({"sid":1,"email":"staff@example.com","type":"gider","start":"2020-01-01","end":"2030-01-01"})")
            << "svcerr_right";
        QTest::newRow("staff reads the categories")
            << "staff"
            << "fincatlist" << QByteArray(R"({"sid":1,"email":"staff@example.com"})") << "svcerr_right";
        QTest::newRow("staff adds") << "staff"
                                    << "addfinitems"
                                    << QByteArray(R"({"sid":1,"type":"gider","list":[)" + item + "]}")
                                    << "finance_noedit_right";
        QTest::newRow("staff pays") << "staff"
                                    << "finpaid"
                                    << QByteArray(R"({"sid":1,"type":"gider","fid":DEMO,"pdate":"TODAY"})")
                                    << "finance_noedit_right";
        QTest::newRow("another farm's item edited")
            << "other"
            << "finedit" << QByteArray(R"({"sid":3,"fin":)" + QByteArray(fin).replace("ID", "DEMO") + "}")
            << "svcerr_notfound";
        QTest::newRow("another farm's item deleted")
            << "other"
            << "findelete" << QByteArray(R"({"sid":3,"fin":{"id":DEMO}})") << "svcerr_notfound";
        QTest::newRow("another farm's item paid")
            << "other"
            << "finpaid" << QByteArray(R"({"sid":3,"type":null,"fid":DEMO,"pdate":"TODAY"})")
            << "svcerr_notfound";
        QTest::newRow("no token")
            << "none"
            << "finliste"
            << QByteArray(
                   R"({"sid":4,"email":"newcomer@example.com","type":"gider","start":"2020-01-01","end":"2030-01-01"})")
            << "svcerr_session";
        QTest::newRow("no token, write")
            << "none"
            << "findelete" << QByteArray(R"({"sid":1,"fin":{"id":DEMO}})") << "svcerr_session";
        QTest::newRow("unknown book")
            << "owner"
            << "finliste"
            << QByteArray(
                   R"({"sid":4,"email":"newcomer@example.com","type":"both","start":"2020-01-01","end":"2030-01-01"})")
            << "svcerr_invalid";
        QTest::newRow("amount 0") << "owner"
                                  << "addfinitems"
                                  << add(QByteArray(item).replace(R"("tutar":5)", R"("tutar":0)"))
                                  << "FinAdd_tutarerr";
        QTest::newRow("amount above a billion, second item")
            << "owner"
            << "addfinitems"
            << add(item + "," + QByteArray(item).replace(R"("tutar":5)", R"("tutar":1000000000.01)"))
            << "FinAdd_tutarerr";
        QTest::newRow("blank category")
            << "owner"
            << "addfinitems" << add(QByteArray(item).replace(R"("Yem")", R"("  ")")) << "svcerr_invalid";
        QTest::newRow("item of the other book")
            << "owner"
            << "addfinitems" << add(QByteArray(item).replace(R"("type":"gider")", R"("type":"gelir")"))
            << "svcerr_invalid";
        QTest::newRow("item with an id")
            << "owner"
            << "addfinitems" << add(QByteArray(item).replace(R"("id":0)", R"("id":7)")) << "svcerr_invalid";
        QTest::newRow("unknown method")
            << "owner"
            << "addfinitems" << add(QByteArray(item).replace(R"("cash")", R"("cheque")")) << "svcerr_invalid";
        QTest::newRow("date beyond two years")
            << "owner"
            << "addfinitems" << add(QByteArray(item).replace(R"("gdate":null)", R"("gdate":"2099-01-01")"))
            << "svcerr_date";
        QByteArray many = item;
        for (int k = 1; k < 25; ++k)
            many += "," + item;
        QTest::newRow("25 items") << "owner"
                                  << "addfinitems" << add(many) << "svcerr_invalid";
        QTest::newRow("no items") << "owner"
                                  << "addfinitems" << add("") << "svcerr_invalid";
        QTest::newRow("edit to amount 0")
            << "owner"
            << "finedit"
            << QByteArray(R"({"sid":4,"fin":)" +
                          QByteArray(fin).replace("ID", "OWN").replace(R"("tutar":9)", R"("tutar":0)") + "}")
            << "FinAdd_tutarerr";
        QTest::newRow("edit to paid 2")
            << "owner"
            << "finedit"
            << QByteArray(R"({"sid":4,"fin":)" +
                          QByteArray(fin).replace("ID", "OWN").replace(R"("paid":1)", R"("paid":2)") + "}")
            << "svcerr_invalid";
        QTest::newRow("payment on no day")
            << "owner"
            << "finpaid" << QByteArray(R"({"sid":4,"type":null,"fid":OWN,"pdate":"2024-02-30"})")
            << "svcerr_date";
    }
    void refusalsStoreNothing() {
        QFETCH(QString, who);
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        const qint64 own = item("gider", 4200, QStringLiteral("Yem"), m_first, 0, "vade");
        const qint64 demo = m_farm->db()
                                .scalar(QStringLiteral("SELECT min(id) FROM fin_items WHERE farm_id = 1"))
                                .toLongLong();
        QVERIFY(demo > 0);
        body.replace("DEMO", QByteArray::number(demo))
            .replace("OWN", QByteArray::number(own))
            .replace("TODAY", m_farm->today().toString(Qt::ISODate).toLatin1());
        const QByteArray token =
            who == "owner"   ? m_owner
            : who == "staff" ? m_calls.token(QStringLiteral("staff@example.com"), QStringLiteral("Staff1234"))
            : who == "other" ? m_calls.token(QStringLiteral("other@example.com"), QStringLiteral("Other1234"))
                             : QByteArray();
        const auto snapshot = [this] {
            return firstColumn(m_farm->db(),
                               QStringLiteral("SELECT id || '|' || tutar || '|' || cat || '|' || "
                                              "pdate || '|' || paid || '|' || COALESCE(due_date, '') "
                                              "FROM fin_items ORDER BY id"));
        };
        const QVariantList rows = snapshot();
        const Json envelope = m_calls.callRaw(endpoint, body, token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        QVERIFY(envelope["data"].is_null());
        QCOMPARE(snapshot(), rows);
    }

    // Rows stored before the limits held are brought inside them when the service starts: amounts to
    // the writers' range, so the month's sums add up again; texts cut to their limits, so a long unit is
    // not copied into a sale's note; a payment day before its item's day moved to that day.
    void rowsPastTheLimitsBroughtInside() {
        QTemporaryDir dir;
        ServiceProcess old;
        QVERIFY(old.start({}, dir.path()));
        QVERIFY(old.stop());
        const QDate today = QDate::currentDate();
        const QString day = today.toString(Qt::ISODate);
        const QString before = today.addDays(-3).toString(Qt::ISODate);
        {
            ServiceDb db(dir.path());
            const auto add = [&](const QVariant& tutar, const QString& cat, const QString& gdate) {
                return db.exec(QStringLiteral("INSERT INTO fin_items (farm_id, type, tutar, cat, gdate, pdate, "
                                              "created_at) VALUES (4, 'gelir', ?, ?, ?, ?, ?)"),
                               {tutar, cat, gdate, before, day});
            };
            QVERIFY(add(1e302, QStringLiteral("huge"), before));
            QVERIFY(add(-500, QStringLiteral("negative"), before));
            QVERIFY(add(1250, QString(300, QLatin1Char('c')), day)); // paid before its own day
            QVERIFY(db.exec(QStringLiteral("INSERT INTO total_milk (farm_id, mdate, period, cows, birim, milked, "
                                           "wsold, wprice, wgelir, created_at) VALUES (4, ?, 'm', 10, ?, "
                                           "9223372036854775807, 100, 100, 10000, ?)"),
                            {before, QString(300000, QLatin1Char('l')), day}));
            QVERIFY(db.exec(QStringLiteral("UPDATE meta SET value = '8' WHERE key = 'schema_version'")));
        }
        QVERIFY(old.start({}, dir.path()));
        ServiceCalls calls(old);
        const QByteArray owner = calls.token(QString::fromStdString(kOwner), QStringLiteral("Newcomer1"));
        {
            ServiceDb db(dir.path(), ServiceDb::Mode::ReadOnly);
            QCOMPARE(firstColumn(db, QStringLiteral("SELECT tutar FROM fin_items WHERE farm_id = 4 ORDER BY id")),
                     (QVariantList{qint64(100'000'000'000), 1, 1250}));
            QCOMPARE(firstColumn(db, QStringLiteral("SELECT length(cat) || ' ' || (pdate >= gdate) FROM fin_items "
                                                    "WHERE farm_id = 4 ORDER BY id")),
                     (QVariantList{"4 1", "8 1", "60 1"}));
            QCOMPARE(db.scalar(QStringLiteral("SELECT length(birim) || ' ' || milked FROM total_milk WHERE farm_id = 4"))
                         .toString(),
                     QStringLiteral("8 100000000"));
        }
        const Json fin = calls.call(QStringLiteral("summaryfin"), {{"sid", kFarm}, {"email", kOwner}}, owner);
        QCOMPARE(ServiceCalls::error(fin), QString());
        if (today.day() > 3)
            QCOMPARE(fin["data"]["gelir"].get<double>(), 1'000'000'000.0 + 0.01 + 12.5);
        QVERIFY(old.stop());
    }

    // A database of REAL amounts is moved to whole hundredths at start, and lists as before.
    void realAmountsMoveToHundredths() {
        QTemporaryDir dir;
        ServiceProcess old;
        QVERIFY(old.start({}, dir.path()));
        old.stop();
        {
            ServiceDb db(dir.path());
            QVERIFY(db.exec(QStringLiteral("DROP TABLE fin_items")));
            QVERIFY(db.exec(QStringLiteral(
                "CREATE TABLE fin_items (id INTEGER PRIMARY KEY, farm_id INTEGER NOT NULL, "
                "type TEXT NOT NULL, tutar REAL NOT NULL, cat TEXT NOT NULL, notes TEXT NOT "
                "NULL DEFAULT '', gdate TEXT NOT NULL, pdate TEXT NOT NULL, due_date TEXT, "
                "method TEXT NOT NULL DEFAULT 'cash', paid INTEGER NOT NULL DEFAULT 1, "
                "plan_id INTEGER, milk_id INTEGER, milk_kind TEXT, created_at TEXT NOT NULL)")));
            for (double amount : {1234.5, 0.1, 19.999})
                QVERIFY(
                    db.exec(QStringLiteral(
                                "INSERT INTO fin_items (farm_id, type, tutar, cat, gdate, pdate, created_at) "
                                "VALUES (1, 'gelir', ?, 'old', '2024-01-02', '2024-01-02', '2024-01-02')"),
                            {amount}));
            QVERIFY(db.exec(QStringLiteral("UPDATE meta SET value = '5' WHERE key = 'schema_version'")));
        }
        QVERIFY(old.start({}, dir.path()));
        old.stop();
        ServiceDb db(dir.path(), ServiceDb::Mode::ReadOnly);
        QCOMPARE(firstColumn(db, QStringLiteral("SELECT tutar FROM fin_items WHERE cat = 'old' ORDER BY id")),
                 (QVariantList{123450, 10, 2000}));
        QCOMPARE(firstColumn(db, QStringLiteral("SELECT DISTINCT typeof(tutar) FROM fin_items")),
                 (QVariantList{"integer"}));
    }
};

QTEST_GUILESS_MAIN(TestServiceFinance)
#include "tst_service_finance.moc"
