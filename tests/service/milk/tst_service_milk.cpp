// Whole-dairy and per-cow milk on the real service: exact sums of a saved day list, both range ends, the
// record rules, edits that move a record, the milk-sale incomes that follow their record, per-cow batches,
// the per-cow records of a deleted cow, and the refusals, none of which stores anything.
#include "farm_fixture.h"
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"

#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using Json = nlohmann::ordered_json;

namespace {

// Checks the milk endpoints of a running service from the outside: a test builds a JSON record,
// sends it with the token of a chosen caller, and compares the reply, the lists and sums read
// back, and the rows in the database. Most requests go to farm 4, whose cows are created once in
// initTestCase, while init() empties that farm's milk and finance rows before each test function
// and data row. Farms 1 and 3 keep their seeded data and serve as the foreign side. Amounts travel
// as litres and money in JSON but are stored as whole hundredths, so direct SQL checks use numbers
// a hundred times larger.
constexpr qint64 kFarm = 4;
// Used for the login and again as the `email` of the requests, which therefore name the same user
// as the token.
const std::string kOwner = "newcomer@example.com";

// A record the service accepts as long as the parts add up: milked = unused + calves + rsold +
// wsold. For example 5, 1, 4 is valid and 5, 0, 4.94 is not. Id 0 marks a new record.
Json milking(const QString& day, const char* period, double milked, double rsold, double wsold,
             double unused = 0, double calves = 0) {
    // The prices and the ten cows are fixed, and the expected incomes and averages in the tests
    // are worked out from them. The two incomes of 9999 are wrong on purpose: a test that read
    // them back would show that the service had trusted the sender.
    return {{"id", 0},          {"cows", 10},       {"birim", ""},
            {"milked", milked}, {"unused", unused}, {"calves", calves},
            {"rsold", rsold},   {"wsold", wsold},   {"mdate", day.toStdString()},
            {"period", period}, {"rprice", 25.5},   {"wprice", 16.1},
            {"rgelir", 9999.0}, {"wgelir", 9999.0}};
}

} // namespace

class TestServiceMilk : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    // Holds a reference to m_service and so has to be declared after it.
    ServiceCalls m_calls{m_service};
    // Created after the service has started; its day() and today() are the clock of these tests,
    // so dates are not taken from the system here.
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;
    QByteArray m_staff;        // farm 1: milk read, no milk write
    QByteArray m_other;        // owner of farm 3
    QByteArray m_noMilkRights; // farm 4: reads the herd and the milk, enters none
    // Carries the ear tag M2 although it is created before m_cow2, which is M1. Lists sorted by
    // tag therefore differ from lists sorted by id, and the tests can tell the two apart.
    qint64 m_cow = 0;
    qint64 m_cow2 = 0;
    qint64 m_dry = 0;     // her lactation ended twenty days ago
    qint64 m_foreign = 0; // a cow of farm 3

    Json call(const char* endpoint, const Json& body, const QByteArray& token) {
        return m_calls.call(QString::fromLatin1(endpoint), body, token);
    }
    // For calls by the owner that must succeed. Tests that expect a refusal use call() and look at
    // the error themselves.
    Json data(const char* endpoint, const Json& body) {
        const Json envelope = call(endpoint, body, m_owner);
        // QCOMPARE leaves its function with a bare return, which a function with a result does not
        // allow. Inside the lambda it only ends the lambda: the failure is recorded and data()
        // goes on to return whatever `data` holds.
        [&] { QCOMPARE(ServiceCalls::error(envelope), QString()); }();
        return envelope["data"];
    }
    // Both days belong to the range, so range(date(3), date(3)) asks for a single day.
    Json range(QDate first, QDate last) const {
        return {{"sid", kFarm},
                {"email", kOwner},
                {"units", ""},
                {"start", first.toString(Qt::ISODate).toStdString()},
                {"end", last.toString(Qt::ISODate).toStdString()}};
    }
    // Days are counted backwards from the fixture's today: 0 is today, 3 is three days ago, and -1
    // is tomorrow.
    QString day(int ago) const { return m_farm->day(ago); }
    QDate date(int ago) const { return m_farm->today().addDays(-ago); }
    // A table name cannot be bound like a value, so it is put into the SQL text; callers pass
    // literals. Only farm 4 is counted.
    qint64 count(const char* table) {
        return m_farm->db()
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE farm_id = ?").arg(QLatin1String(table)),
                    {kFarm})
            .toLongLong();
    }
    // The finance summary's income figure. Tests compare it before and after a change, so they
    // need not know what it already held.
    double income() { return data("summaryfin", {{"sid", kFarm}, {"email", kOwner}})["gelir"].get<double>(); }
    // Needed because `addtotalmilklist` answers just true and gives no ids. A farm has one record
    // for a day and milking time, so these two find it.
    qint64 saved(const QString& mdate, const char* period) {
        return m_farm->db()
            .scalar(
                QStringLiteral("SELECT id FROM total_milk WHERE farm_id = ? AND mdate = ? AND period = ?"),
                {kFarm, mdate, QString::fromLatin1(period)})
            .toLongLong();
    }
    // Works past the service, directly on the tables. The finance items must go with the milk, or
    // the income checks and the counts of items would see the leftovers of an earlier test.
    void clearMilk() {
        m_farm->db().exec(QStringLiteral("DELETE FROM total_milk WHERE farm_id = ?"), {kFarm});
        m_farm->db().exec(QStringLiteral("DELETE FROM cow_milk WHERE farm_id = ?"), {kFarm});
        m_farm->db().exec(QStringLiteral("DELETE FROM fin_items WHERE farm_id = ?"), {kFarm});
    }

private slots:
    // The animals made here are shared by all later tests, so a test that deletes or changes one
    // has to put it back.
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(QString::fromStdString(kOwner), QStringLiteral("Newcomer1"));
        m_staff = m_calls.token(QStringLiteral("staff@example.com"), QStringLiteral("Staff1234"));
        m_other = m_calls.token(QStringLiteral("other@example.com"), QStringLiteral("Other1234"));
        QVERIFY(!m_owner.isEmpty() && !m_staff.isEmpty() && !m_other.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        m_cow = m_farm->animal(QStringLiteral("M2"), 0, 1500);
        m_farm->event(m_cow, "DY", 100, 1);
        m_cow2 = m_farm->animal(QStringLiteral("M1"), 0, 1500);
        m_farm->event(m_cow2, "DY", 100, 1);
        m_dry = m_farm->animal(QStringLiteral("M3"), 0, 1500);
        // Her events lie 300 and 20 days back. On day 3, which the batch tests use, she is out of
        // milk, while the other two cows can be milked.
        m_farm->event(m_dry, "DY", 300, 1);
        m_farm->event(m_dry, "KA", 20);
        m_farm->rederive();
        // Holds two read rights and no right to enter milk. A refusal for this member is thus
        // about the missing right, not about the farm.
        m_noMilkRights = m_farm->member(QStringLiteral("reader@example.com"),
                                        {QStringLiteral("hr"), QStringLiteral("mr")});
        QVERIFY(!m_noMilkRights.isEmpty());
        m_foreign = m_farm->db()
                        .scalar(QStringLiteral("SELECT min(id) FROM animals WHERE farm_id = 3 AND "
                                               "gender = 0 AND status = 'live'"))
                        .toLongLong();
        QVERIFY(m_foreign > 0);
    }
    // QtTest calls this before each test function and again before each data row, so a row never
    // sees the records of the row before it.
    void init() { clearMilk(); }

    // Amounts that have no exact binary form still add up to the sum of their parts.
    void dayListReadsBackWithExactSums() {
        // Sent out of order, evening before morning, to show that the list is sorted by the
        // service. The milkings of days 21 and 9 lie one day outside the range read below and must
        // not be counted.
        const Json list =
            Json::array({milking(day(20), "e", 0.3, 0.1, 0.2), milking(day(20), "m", 0.1, 0.05, 0.05),
                         milking(day(10), "m", 0.2, 0, 0.2), milking(day(21), "m", 5, 0, 5),
                         milking(day(9), "m", 5, 0, 5)});
        QCOMPARE(data("addtotalmilklist", {{"sid", kFarm}, {"list", list}}), Json(true));
        const Json reply = data("totalmilk1", range(date(20), date(10)));
        // Both ends included, the day's milkings in the day's order.
        QCOMPARE(reply["list"].size(), 3u);
        QCOMPARE(reply["list"][0]["period"], Json("m"));
        QCOMPARE(reply["list"][1]["period"], Json("e"));
        QCOMPARE(reply["list"][2]["mdate"], Json(day(10).toStdString()));
        const Json& first = reply["list"][0];
        QCOMPARE(first["birim"], Json("lt"));
        // The incomes are worked out by the service: 0.05 × 25.5 and 0.05 × 16.1, to the hundredth.
        QCOMPARE(first["rgelir"].get<double>(), 1.28);
        QCOMPARE(first["wgelir"].get<double>(), 0.81);
        const Json& sum = reply["sum"];
        // 0.3 + 0.1 + 0.2 from the three records in range. Added as doubles these give slightly
        // more than 0.6, which sums of whole hundredths avoid.
        QCOMPARE(sum["milked"].get<double>(), 0.6);
        QCOMPARE(sum["rsold"].get<double>(), 0.15);
        QCOMPARE(sum["wsold"].get<double>(), 0.45);
        QCOMPARE(sum["perday"].get<double>(), 0.3); // 0.6 over two days
        QCOMPARE(sum["sagmal"].get<double>(), 10.0);
        // The daily 0.3 shared by the 10 cows of the records.
        QCOMPARE(sum["percow"].get<double>(), 0.03);
        // The endpoint for the sums alone has to agree with the sums that come with the list, key
        // by key.
        QCOMPARE(data("totalmilkperiod1", range(date(20), date(10))), sum);
        // No record means no day and no cow to divide by; the averages must come back as 0 and not
        // as a failure.
        const Json empty = data("totalmilkperiod1", range(date(100), date(90)));
        QCOMPARE(empty["perday"].get<double>(), 0.0);
        QCOMPARE(empty["percow"].get<double>(), 0.0);
    }

    void recordRules_data() {
        QTest::addColumn<QString>("field");
        // Its meaning depends on the field: an amount, price, count or id for most, a number of
        // days ago for `mdate`, and nothing for `period`, `taken` and `twice`.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("no milk") << "milked" << 0.0 << "Addmilk_miktarerr";
        QTest::newRow("negative unused") << "unused" << -1.0 << "Addmilk_not0less";
        QTest::newRow("negative price") << "rprice" << -0.5 << "Addmilk_not0less";
        // The record has 5 litres milked, so 4.94 sold leaves 0.06 unaccounted for, more than the
        // service tolerates as rounding.
        QTest::newRow("wholesale off by 0.06") << "wsold" << 4.94 << "Addmilk_validerr";
        QTest::newRow("too many cows") << "cows" << 10001.0 << "Addmilk_validerr";
        QTest::newRow("no milking time") << "period" << 0.0 << "Addmilk_validerr";
        QTest::newRow("tomorrow") << "mdate" << -1.0 << "svcerr_date";
        QTest::newRow("taken milking") << "taken" << 0.0 << "svcerr_duplicate";
        QTest::newRow("twice in the list") << "twice" << 0.0 << "svcerr_duplicate";
        // The list endpoint takes new records only; a change to a saved one goes through
        // `addtotalmilk1`.
        QTest::newRow("a saved record's id") << "id" << 5.0 << "svcerr_invalid";
    }
    // All or nothing: one bad record stores none of the list and books no income.
    void recordRules() {
        QFETCH(QString, field);
        QFETCH(double, value);
        QFETCH(QString, error);
        // Stored first so that "taken" has a milking to collide with, and so that the counts below
        // start above zero and would also show a loss.
        QCOMPARE(data("addtotalmilklist",
                      {{"sid", kFarm}, {"list", Json::array({milking(day(3), "m", 5, 1, 4)})}}),
                 Json(true));
        const qint64 records = count("total_milk");
        const qint64 items = count("fin_items");
        // Valid as it stands, 5 = 0 + 5 on a free milking, so the one change made below is the
        // only reason for a refusal.
        Json bad = milking(day(2), "e", 5, 0, 5);
        if (field == QLatin1String("period"))
            bad["period"] = "x";
        else if (field == QLatin1String("mdate"))
            bad["mdate"] = day(int(value)).toStdString();
        else if (field == QLatin1String("taken"))
            bad = milking(day(3), "m", 5, 0, 5);
        else if (field == QLatin1String("cows") || field == QLatin1String("id"))
            bad[field.toStdString()] = qint64(value);
        else if (field != QLatin1String("twice"))
            bad[field.toStdString()] = value;
        // The good record stands before the bad one. A service that stored entries while it was
        // still checking would leave this one behind.
        Json list = Json::array({milking(day(1), "m", 5, 0, 5), bad});
        // Here `bad` was left valid, and the fault is a third entry for the first one's day and
        // time. Its other amount shows that the milking decides, not the content.
        if (field == QLatin1String("twice"))
            list.push_back(milking(day(1), "m", 6, 0, 6));
        QCOMPARE(ServiceCalls::error(call("addtotalmilklist", {{"sid", kFarm}, {"list", list}}, m_owner)),
                 error);
        QCOMPARE(count("total_milk"), records);
        QCOMPARE(count("fin_items"), items);
    }

    // An empty list and one of 21 records are both refused as a whole. The records are valid and
    // on different days, so their number is the only reason.
    void listSize() {
        Json many = Json::array();
        for (int ago = 1; ago <= 21; ++ago)
            many.push_back(milking(day(ago), "m", 5, 0, 5));
        QCOMPARE(ServiceCalls::error(call("addtotalmilklist", {{"sid", kFarm}, {"list", many}}, m_owner)),
                 QStringLiteral("svcerr_invalid"));
        QCOMPARE(
            ServiceCalls::error(call("addtotalmilklist", {{"sid", kFarm}, {"list", Json::array()}}, m_owner)),
            QStringLiteral("svcerr_invalid"));
        QCOMPARE(count("total_milk"), 0);
    }

    // The ceilings no dairy reaches, the unit a record is kept in and the days a milking may have, on every
    // milk write: a refused write stores nothing and books nothing; a value at its ceiling is stored.
    void limits_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("patch"); // merged into the record (the batch for "addmanymilk")
        QTest::addColumn<QString>("error");    // "" stored
        // A unit text of 1,048,576 letters. It is built here because it is used for a dairy
        // record, a cow's record and a batch alike.
        const QByteArray mib =
            QByteArray::fromStdString(Json{{"birim", std::string(1024 * 1024, 'l')}}.dump());
        // Kept as a table so that one patch can be seen next to its endpoint and outcome. For
        // finance the edge is 1,000,000 litres × 1000 = 1e9: that is stored, while a price of
        // 1000.01 goes past it.
        const struct {
            const char* name;
            const char* endpoint;
            QByteArray patch;
            const char* error;
        } rows[] = {
            {"a million litres", "addtotalmilklist", R"({"milked":1000000,"wsold":1000000})", ""},
            {"past a million litres", "addtotalmilklist", R"({"milked":1000000.01,"wsold":1000000.01})",
             "Addmilk_validerr"},
            {"5e16 litres", "addtotalmilklist", R"({"milked":5e16,"wsold":5e16})", "Addmilk_validerr"},
            {"an income of finance's ceiling", "addtotalmilklist",
             R"({"milked":1000000,"rsold":1000000,"wsold":0,"rprice":1000})", ""},
            {"an income past finance's ceiling", "addtotalmilklist",
             R"({"milked":1000000,"rsold":1000000,"wsold":0,"rprice":1000.01})", "Addmilk_validerr"},
            {"a price past any income", "addtotalmilklist", R"({"wprice":1e300})", "Addmilk_validerr"},
            {"gallons", "addtotalmilklist", R"({"birim":"gal"})", ""},
            {"an unknown unit", "addtotalmilklist", R"({"birim":"kg"})", "svcerr_invalid"},
            {"a unit of nine characters", "addtotalmilklist", R"({"birim":"123456789"})", "svcerr_invalid"},
            {"a unit of a MiB", "addtotalmilklist", mib, "svcerr_invalid"},
            {"the first day of the books", "addtotalmilklist", R"({"mdate":"2000-01-01"})", ""},
            {"the day before the books", "addtotalmilklist", R"({"mdate":"1999-12-31"})", "svcerr_date"},
            {"the year 1", "addtotalmilklist", R"({"mdate":"0001-01-01"})", "svcerr_date"},
            {"edit to 5e16 litres", "addtotalmilk1", R"({"milked":5e16,"rsold":0,"wsold":5e16})",
             "Addmilk_validerr"},
            {"edit past finance's ceiling", "addtotalmilk1",
             R"({"milked":1000000,"rsold":1000000,"wsold":0,"rprice":2000})", "Addmilk_validerr"},
            {"edit to the year 1", "addtotalmilk1", R"({"mdate":"0001-01-01"})", "svcerr_date"},
            {"a cow's unit of a MiB", "addcowmilk", mib, "svcerr_invalid"},
            {"a cow's unknown unit", "addcowmilk", R"({"birim":"pint"})", "svcerr_invalid"},
            {"a cow's milking in the year 1", "addcowmilk", R"({"mdate":"0001-01-01"})", "svcerr_date"},
            {"a batch's unit of a MiB", "addmanymilk", mib, "svcerr_invalid"},
            {"a batch in the year 1", "addmanymilk", R"({"mdate":"0001-01-01"})", "svcerr_date"},
            {"a cow's record moved to the year 1", "editcowmilk", R"({"mdate":"0001-01-01"})", "svcerr_date"},
        };
        // QtTest turns the C strings streamed here into the QString columns declared above.
        for (const auto& row : rows)
            QTest::newRow(row.name) << row.endpoint << row.patch << row.error;
    }
    void limits() {
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, patch);
        QFETCH(QString, error);
        // The record that the edit rows change. It sells 1 litre retail and 4 wholesale, so it
        // also puts items into finance and gives the count below something to hold.
        QCOMPARE(data("addtotalmilklist",
                      {{"sid", kFarm}, {"list", Json::array({milking(day(3), "m", 5, 1, 4)})}}),
                 Json(true));
        const Json cowMilk{{"hid", m_cow}, {"milk", 10.0}, {"birim", "lt"}, {"mdate", day(3).toStdString()},
                           {"period", "m"}};
        QCOMPARE(data("addcowmilk", {{"sid", kFarm}, {"milk", cowMilk}}), Json(true));
        // Taken over both milk tables together, so one number covers every endpoint of the table
        // of rows.
        const qint64 records = count("total_milk") + count("cow_milk");
        const qint64 items = count("fin_items");

        // Each endpoint gets a record that it would accept unpatched; the patch is then the only
        // thing that can be refused.
        Json record;
        if (endpoint == u"addtotalmilklist") {
            record = milking(day(2), "e", 5, 0, 5);
        } else if (endpoint == u"addtotalmilk1") {
            record = milking(day(3), "m", 5, 1, 4);
            // With this id the call is an edit of the record stored above, and the same endpoint
            // without it would be an addition.
            record["id"] = saved(day(3), "m");
        } else if (endpoint == u"addmanymilk") {
            // Only the inner object is kept, because the patch belongs to the batch and not to the
            // request around it.
            record = batch(Json::array({{{"hid", m_cow2}, {"milk", 9.5}}}))["milk"];
        } else {
            record = cowMilk;
            // A day other than that of the stored record, since a cow has one record for a day and
            // milking time.
            record["mdate"] = day(2).toStdString();
            // The table holds a single row for this farm at this point, so the query needs no
            // further condition.
            if (endpoint == u"editcowmilk")
                record["id"] =
                    m_farm->db().scalar(QStringLiteral("SELECT id FROM cow_milk WHERE farm_id = ?"), {kFarm}).toLongLong();
        }
        // A merge patch replaces the keys it names and leaves the rest. {"mdate":"0001-01-01"}
        // changes the day alone, and the amounts stay valid.
        record.merge_patch(Json::parse(patch.toStdString()));
        const Json body = endpoint == u"addtotalmilklist" ? Json{{"sid", kFarm}, {"list", Json::array({record})}}
                                                          : Json{{"sid", kFarm}, {"milk", record}};
        QCOMPARE(ServiceCalls::error(call(endpoint.toLatin1().constData(), body, m_owner)), error);
        if (!error.isEmpty()) {
            QCOMPARE(count("total_milk") + count("cow_milk"), records);
            QCOMPARE(count("fin_items"), items);
            return;
        }
        // The record stored at the start and the new one. The rows without an error all use the
        // list endpoint, so both are in `total_milk`.
        QCOMPARE(count("total_milk"), 2);
        // What was stored reads back as sent.
        const Json sent = Json::parse(patch.toStdString());
        // The range begins on the earliest day a record may have, because one of the rows stores
        // its milking there.
        const Json stored = data("totalmilk1", range(QDate(2000, 1, 1), date(0)))["list"];
        // The new record is the evening one and the first record is a morning one, so the time is
        // enough to find it.
        const auto it = std::find_if(stored.begin(), stored.end(), [](const Json& r) { return r["period"] == "e"; });
        QVERIFY(it != stored.end());
        // The service answers amounts as reals, so an integer sent as 1000000 is turned into a
        // double first; both sides then print as 1000000.0. Texts are compared as sent.
        for (const auto& [key, value] : sent.items())
            QCOMPARE((*it)[key].dump(), (value.is_number() ? Json(value.get<double>()) : value).dump());
        // One income of the new record booked in finance, of the amount its record shows.
        QCOMPARE(count("fin_items"), items + 1);
        if (sent.contains("rprice"))
            QCOMPARE((*it)["rgelir"].get<double>(), 1e9);
    }

    // Records and items stored past today's ceilings (by an older service, or beside it) overflow no sum:
    // the lists, the period sums and the dashboard answer as always.
    void sumsBeyondTheCeilingsAnswer() {
        // One such value fits into a signed 64-bit integer, whose limit is about 9.22e18, but two
        // add up to 1e19 and do not. With two rows, a plain integer sum would overflow.
        constexpr qint64 kHuge = 5'000'000'000'000'000'000; // hundredths
        // Written straight into the table, since the service itself refuses such amounts, as
        // limits() shows. Morning and evening are used because a day can hold a time only once.
        for (const char* period : {"m", "e"})
            QVERIFY(m_farm->db().exec(
                QStringLiteral("INSERT INTO total_milk (farm_id, mdate, period, cows, birim, milked, wsold, "
                               "wprice, wgelir, created_at) VALUES (?, ?, ?, 10, 'lt', ?, ?, 100, ?, ?)"),
                {kFarm, day(0), QString::fromLatin1(period), kHuge, kHuge, kHuge, day(0)}));
        // Two paid incomes of the same size that belong to no milk record, so finance has to cope
        // with its own rows too.
        for (int i = 0; i < 2; ++i)
            QVERIFY(m_farm->db().exec(
                QStringLiteral("INSERT INTO fin_items (farm_id, type, tutar, cat, notes, gdate, pdate, method, "
                               "paid, created_at) VALUES (?, 'gelir', ?, 'x', '', ?, ?, 'cash', 1, ?)"),
                {kFarm, kHuge, day(0), day(0), day(0)}));
        // From the first of the current month: on the 17th, 1 - 17 goes back 16 days. The rows are
        // dated today and so are in it on any day.
        const Json month = range(date(0).addDays(1 - date(0).day()), date(0));
        const Json totals = data("totalmilk1", month);
        // Each row is 5e16 litres, 1e17 together. The check is a lower bound because a double
        // cannot hold such a total to the hundredth.
        QVERIFY(totals["sum"]["milked"].get<double>() > 1e16);
        QCOMPARE(data("totalmilkperiod1", month), totals["sum"]);
        QVERIFY(data("summaryfin", {{"sid", kFarm}, {"email", kOwner}})["gelir"].get<double>() > 1e16);
        const Json summary = data("summary", {{"sid", kFarm}, {"email", kOwner}, {"yetki", Json::object()}});
        QVERIFY(summary["milk"]["sut"].get<double>() > 1e16);
        // The finance list takes the same range with the type added, so the month's body is
        // reused.
        Json book = month;
        book["type"] = "gelir";
        QCOMPARE(data("finliste", book)["list"].size(), 2u);
    }

    // A sale's income stays the one item of its record whatever finance does with it: after each finance
    // change, an edit of the record updates that item, and deleting the record takes it away.
    void saleStaysBookedOnce_data() {
        // Either a JSON patch for the item or the bare name of the endpoint to call; the test
        // tells them apart by these two names.
        QTest::addColumn<QByteArray>("change"); // finedit's `fin` merged over the item, or "finpaid", or "findelete"
        QTest::addColumn<QString>("notes");     // the item's notes after the record's edit
        QTest::addColumn<int>("paid");
        QTest::addColumn<int>("movedDays");     // the payment day's distance from the sale's day, after the edit
        // A note the user wrote is kept when the record is edited. The notes in the other rows
        // came from the service and are rewritten from 2 lt to the new 3 lt.
        QTest::newRow("notes") << QByteArray(R"({"notes":"Ali paid in cash"})") << "Ali paid in cash" << 1 << 0;
        QTest::newRow("not paid yet") << QByteArray(R"({"paid":0})") << "3 lt × 25.5" << 0 << 0;
        // "+5" is no date but a mark: the test replaces it by the day five days after the sale.
        QTest::newRow("payment day") << QByteArray(R"({"pdate":"+5"})") << "3 lt × 25.5" << 1 << 5;
        // The payment is recorded for two days ago and the sale was six days ago, hence the 4.
        QTest::newRow("payment recorded") << QByteArray("finpaid") << "3 lt × 25.5" << 1 << 4;
        QTest::newRow("amount") << QByteArray(R"({"tutar":40})") << "3 lt × 25.5" << 1 << 0;
        // An item deleted in finance is booked again by the record's edit, as a paid one dated on
        // the day of the sale.
        QTest::newRow("deleted") << QByteArray("findelete") << "3 lt × 25.5" << 1 << 0;
    }
    void saleStaysBookedOnce() {
        QFETCH(QByteArray, change);
        QFETCH(QString, notes);
        QFETCH(int, paid);
        QFETCH(int, movedDays);
        QCOMPARE(data("addtotalmilklist", {{"sid", kFarm}, {"list", Json::array({milking(day(6), "m", 10, 2, 8)})}}),
                 Json(true));
        const qint64 id = saved(day(6), "m");
        // Read anew at each call, and with the columns in a fixed order that the indexes below
        // rely on: id, amount, notes, paid, sale day, payment day.
        const auto retail = [&] {
            return m_farm->db().rows(QStringLiteral("SELECT id, tutar, notes, paid, gdate, pdate FROM fin_items "
                                                    "WHERE farm_id = ? AND cat = 'retail_milk_sale'"),
                                     {kFarm});
        };
        QCOMPARE(retail().size(), 1);
        const qint64 item = retail()[0][0].toLongLong();
        // The endpoints "finpaid" and "findelete" have their own requests; in the remaining rows
        // the change is a patch for `finedit`.
        if (change == "finpaid") {
            // A sale on credit: open until its payment is recorded (a paid item is not paid again).
            QVERIFY(m_farm->db().exec(QStringLiteral("UPDATE fin_items SET paid = 0 WHERE id = ?"), {item}));
            QCOMPARE(data("finpaid", {{"sid", kFarm}, {"type", "gelir"}, {"fid", item}, {"pdate", day(2).toStdString()}}),
                     Json(true));
        } else if (change == "findelete") {
            QCOMPARE(data("findelete", {{"sid", kFarm}, {"fin", {{"id", item}}}}), Json(true));
        } else {
            // The item as the service booked it, 2 lt × 25.5 = 51. `finedit` gets the whole item,
            // so what the patch does not name is sent back unchanged.
            Json fin{{"id", item},         {"type", "gelir"},      {"tutar", 51.0},
                     {"cat", "retail_milk_sale"}, {"notes", "2 lt × 25.5"}, {"gdate", day(6).toStdString()},
                     {"pdate", day(6).toStdString()}, {"method", "cash"}, {"paid", 1}};
            Json patch = Json::parse(change.toStdString());
            // Day 6 less the five days moved is day 1, which is five days after the sale.
            if (patch.contains("pdate"))
                patch["pdate"] = day(6 - movedDays).toStdString();
            fin.merge_patch(patch);
            QCOMPARE(data("finedit", {{"sid", kFarm}, {"fin", fin}}), Json(true));
        }

        // 3 litres retail and 7 wholesale still make the 10 milked. Both incomes change, so the
        // record's edit has to touch both items.
        Json edited = milking(day(6), "m", 10, 3, 7);
        edited["id"] = id;
        QCOMPARE(data("addtotalmilk1", {{"sid", kFarm}, {"milk", edited}}), Json(id));
        const QList<QVariantList> after = retail();
        // Still one retail item: an edit that booked a new one beside the changed or deleted item
        // would leave two.
        QCOMPARE(after.size(), 1);
        // 3 × 25.5 = 76.50, stored in hundredths. In the "amount" row this replaces the 40 entered
        // in finance, because the record decides the amount.
        QCOMPARE(after[0][1].toLongLong(), 7650); // 3 lt × 25.5, from the record
        QCOMPARE(after[0][2].toString(), notes);
        QCOMPARE(after[0][3].toInt(), paid);
        QCOMPARE(after[0][4].toString(), day(6));
        QCOMPARE(after[0][5].toString(), day(6 - movedDays));
        // Found through `milk_id`, which shows that the finance change did not cut the items off
        // from their record.
        QCOMPARE(m_farm->db()
                     .scalar(QStringLiteral("SELECT count(*) FROM fin_items WHERE farm_id = ? AND milk_id = ?"), {kFarm, id})
                     .toInt(),
                 2); // the retail and the wholesale income

        QCOMPARE(data("deltotalmilk", {{"sid", kFarm}, {"mid", id}}), Json(true));
        // Both sales are gone, including the one finance had changed; an item that had lost its
        // link would remain here.
        QCOMPARE(count("fin_items"), 0);
    }

    // The month's income moves by exactly the record's incomes on save, edit and delete.
    void incomesFollowTheirRecord() {
        // Taken first and used as the base of each comparison. The record is dated today so that
        // it falls into the month the summary shows.
        const double before = income();
        QCOMPARE(data("addtotalmilklist",
                      {{"sid", kFarm}, {"list", Json::array({milking(day(0), "m", 10, 2, 8)})}}),
                 Json(true));
        const qint64 id = saved(day(0), "m");
        // 2 × 25.5 = 51 retail and 8 × 16.1 = 128.8 wholesale.
        QCOMPARE(income(), before + 51.0 + 128.8);
        QCOMPARE(
            m_farm->db()
                .scalar(QStringLiteral("SELECT notes FROM fin_items WHERE milk_id = ? AND milk_kind = 'r'"),
                        {id})
                .toString(),
            QString::fromUtf8("2 lt × 25.5"));

        // All 10 litres go wholesale, 161.0, and the retail sale disappears from the record; its
        // income must go too and not stay at 51 or turn into an item of 0.
        Json edited = milking(day(0), "m", 10, 0, 10);
        edited["id"] = id;
        QCOMPARE(data("addtotalmilk1", {{"sid", kFarm}, {"milk", edited}}), Json(id));
        QCOMPARE(income(), before + 161.0);
        // No retail sale: no retail income item.
        QCOMPARE(m_farm->db()
                     .scalar(QStringLiteral(
                                 "SELECT count(*) FROM fin_items WHERE milk_id = ? AND milk_kind = 'r'"),
                             {id})
                     .toLongLong(),
                 0);
        // Brings the retail sale back, so an item that was removed has to be booked anew: 1 × 25.5
        // and 9 × 16.1 = 144.9.
        edited["rsold"] = 1.0;
        edited["wsold"] = 9.0;
        QCOMPARE(data("addtotalmilk1", {{"sid", kFarm}, {"milk", edited}}), Json(id));
        QCOMPARE(income(), before + 25.5 + 144.9);

        QCOMPARE(data("deltotalmilk", {{"sid", kFarm}, {"mid", id}}), Json(true));
        // Back at the starting figure, so none of the edits in between left an amount behind.
        QCOMPARE(income(), before);
        QCOMPARE(count("total_milk"), 0);
    }

    void editMovesOrCollides() {
        QCOMPARE(
            data("addtotalmilklist",
                 {{"sid", kFarm},
                  {"list", Json::array({milking(day(5), "m", 5, 0, 5), milking(day(4), "m", 6, 0, 6)})}}),
            Json(true));
        // The id is the thing to watch: an edit may change day, time and amounts, but the record
        // keeps its id.
        const qint64 id = saved(day(5), "m");
        Json moved = milking(day(40), "e", 7, 0, 7);
        moved["id"] = id;
        QCOMPARE(data("addtotalmilk1", {{"sid", kFarm}, {"milk", moved}}), Json(id));
        // Only the record of day 4 is left in these days. A second one would mean the edit had
        // copied the record instead of moving it.
        QCOMPARE(data("totalmilk1", range(date(6), date(0)))["list"].size(), 1u);
        QCOMPARE(data("totalmilk1", range(date(40), date(40)))["list"][0]["milked"].get<double>(), 7.0);
        // Onto the other record's milking; unchanged when it was refused.
        Json collide = milking(day(4), "m", 7, 0, 7);
        collide["id"] = id;
        QCOMPARE(ServiceCalls::error(call("addtotalmilk1", {{"sid", kFarm}, {"milk", collide}}, m_owner)),
                 QStringLiteral("svcerr_duplicate"));
        // The refused edit left the record on the day and time it had been moved to.
        QCOMPARE(saved(day(40), "e"), id);
        // A new record through the same endpoint gets its id.
        const Json created = data("addtotalmilk1", {{"sid", kFarm}, {"milk", milking(day(3), "n", 5, 0, 5)}});
        // Sent with id 0, so it is an addition; the id given lies above that of the earlier
        // record.
        QVERIFY(created.is_number_integer() && created.get<qint64>() > id);
    }

    void cowMilkSumsAndEdits() {
        // Two cows over two days and two milking times. The amounts add up to 15.4, and three of
        // them have no exact binary form.
        for (const auto& [cow, ago, period, litres] :
             std::vector<std::tuple<qint64, int, const char*, double>>{
                 {m_cow, 3, "m", 10.1}, {m_cow, 3, "e", 0.2}, {m_cow2, 3, "m", 0.1}, {m_cow, 2, "m", 5.0}}) {
            const Json milk{{"hid", cow},
                            {"milk", litres},
                            {"birim", ""},
                            {"mdate", day(ago).toStdString()},
                            {"period", period}};
            QCOMPARE(data("addcowmilk", {{"sid", kFarm}, {"milk", milk}}), Json(true));
        }
        const Json reply = data("bireymilk1", range(date(3), date(2)));
        const Json& list = reply["list"];
        QCOMPARE(list.size(), 4u);
        // Day, milking time, then ear tag.
        QCOMPARE(list[0]["kupe"], Json("M1"));
        // M2 after M1 on the same morning although M2 has the lower id, so it is the tag that
        // sorts.
        QCOMPARE(list[1]["kupe"], Json("M2"));
        QCOMPARE(list[2]["period"], Json("e"));
        const Json& sum = reply["sum"];
        QCOMPARE(sum["milk"].get<double>(), 15.4);
        QCOMPARE(sum["days"].get<double>(), 2.0);
        QCOMPARE(sum["perday"].get<double>(), 7.7);
        // A cow counts once a day however often she is milked: M2 on two days and M1 on one make
        // 3, and 15.4 / 3 is 5.13 after rounding.
        QCOMPARE(sum["percow"].get<double>(), 5.13); // over 3 cow-days
        QCOMPARE(data("bireymilkperiod", range(date(3), date(2))), sum);

        // The second entry of the list, which is the morning record of m_cow.
        const qint64 morning = list[1]["id"].get<qint64>();
        // Onto the cow's own evening record: refused, nothing changed.
        Json edit{{"id", morning}, {"hid", m_cow2}, {"kupe", "x"},
                  {"name", "x"},   {"milk", 3.0},   {"mdate", day(3).toStdString()},
                  {"period", "e"}};
        // The edit names m_cow2, who has no evening record that day, yet it is refused. The
        // service checks the cow the record belongs to, not the one in the request.
        QCOMPARE(ServiceCalls::error(call("editcowmilk", {{"sid", kFarm}, {"milk", edit}}, m_owner)),
                 QStringLiteral("svcerr_duplicate"));
        edit["milk"] = 100.5;
        // A free milking time, so that the amount of 100.5 is the only thing left to refuse.
        edit["period"] = "n";
        QCOMPARE(ServiceCalls::error(call("editcowmilk", {{"sid", kFarm}, {"milk", edit}}, m_owner)),
                 QStringLiteral("AddCowMilk_miktarerr"));
        // The amount is valid again and the day is now 200 days back, before the cow's event of
        // 100 days ago, when she was not in milk.
        edit["milk"] = 3.0;
        edit["mdate"] = day(200).toStdString();
        QCOMPARE(ServiceCalls::error(call("editcowmilk", {{"sid", kFarm}, {"milk", edit}}, m_owner)),
                 QStringLiteral("AddCowMilk_sagmalerr"));
        // The whole reply is compared, list and sums, after three refused edits.
        QCOMPARE(data("bireymilk1", range(date(3), date(2))), reply);
        // The record keeps its animal whatever `hid` the edit names.
        edit["mdate"] = day(1).toStdString();
        QCOMPARE(data("editcowmilk", {{"sid", kFarm}, {"milk", edit}}), Json(true));
        const Json moved = data("bireymilk1", range(date(1), date(1)))["list"];
        QCOMPARE(moved.size(), 1u);
        QCOMPARE(moved[0]["hid"], Json(m_cow));
        QCOMPARE(moved[0]["milk"].get<double>(), 3.0);
        QCOMPARE(data("delcowmilk", {{"sid", kFarm}, {"mid", morning}}), Json(true));
        QCOMPARE(data("bireymilk1", range(date(1), date(1)))["list"].size(), 0u);
    }

    // A cow deleted with her milk leaves the list and its sums while the deletion can be undone, and
    // comes back with them when it is; a cow deleted without it keeps her records under her tag.
    void deletedCowsMilk() {
        // Different amounts, 4 and 6, so the sum shows which of the two cows is being counted.
        for (const qint64 cow : {m_cow, m_cow2}) {
            const Json milk{{"hid", cow}, {"milk", cow == m_cow ? 4.0 : 6.0}, {"birim", ""},
                            {"mdate", day(3).toStdString()}, {"period", "m"}};
            QCOMPARE(data("addcowmilk", {{"sid", kFarm}, {"milk", milk}}), Json(true));
        }
        const Json both = data("bireymilk1", range(date(3), date(3)));
        QCOMPARE(both["list"].size(), 2u);
        // `milk` 1 deletes her records along with the cow; the 0 further down keeps them.
        QCOMPARE(data("addelete", {{"sid", kFarm}, {"hid", m_cow2}, {"milk", 1}}), Json(true));
        const Json one = data("bireymilk1", range(date(3), date(3)));
        QCOMPARE(one["list"].size(), 1u);
        QCOMPARE(one["list"][0]["hid"], Json(m_cow));
        QCOMPARE(one["list"][0]["kupe"], Json("M2"));
        QCOMPARE(one["sum"]["milk"].get<double>(), 4.0);
        QCOMPARE(data("undodelcow", {{"sid", kFarm}, {"hid", m_cow2}}), Json(true));
        // Equal to the first reply in full, so the record returns with its id, place in the list
        // and share of the sums.
        QCOMPARE(data("bireymilk1", range(date(3), date(3))), both);
        QCOMPARE(data("addelete", {{"sid", kFarm}, {"hid", m_cow2}, {"milk", 0}}), Json(true));
        QCOMPARE(data("bireymilk1", range(date(3), date(3))), both);
        // Puts the cow back into the herd: init() clears milk but does not restore animals, and
        // later tests milk her.
        QCOMPARE(data("undodelcow", {{"sid", kFarm}, {"hid", m_cow2}}), Json(true));
    }

    // A complete request for `addmanymilk`. The total of 999 and the 99 cows never match the list,
    // so a service that stored them would be found out. The defaults are the evening of three days
    // ago.
    Json batch(const Json& list, int ago = 3, const char* period = "e") const {
        return {{"sid", kFarm},
                {"milk",
                 {{"mdate", day(ago).toStdString()},
                  {"period", period},
                  {"milk", 999.0},
                  {"sagmal", 99},
                  {"birim", ""},
                  {"list", list}}}};
    }

    // Each cow of a batch is stored as her own milking of the batch's day and time; the batch's total and
    // count are not what is stored, and a cow already milked then gets the new amount.
    void manyMilkStoresEachCow() {
        // Gives m_cow2 a record on the batch's day and time, so the batch adds one cow and changes
        // the other.
        QCOMPARE(data("addcowmilk", {{"sid", kFarm},
                                     {"milk",
                                      {{"hid", m_cow2},
                                       {"milk", 4.0},
                                       {"birim", "lt"},
                                       {"mdate", day(3).toStdString()},
                                       {"period", "e"}}}}),
                 Json(true));
        const Json list = Json::array({{{"hid", m_cow}, {"milk", 10.04}}, {{"hid", m_cow2}, {"milk", 7.03}}});
        QCOMPARE(data("addmanymilk", batch(list)), Json(true));
        const Json reply = data("bireymilk1", range(date(3), date(3)));
        // Two and not three: the earlier record of 4 litres was overwritten by 7.03.
        QCOMPARE(reply["list"].size(), 2u);
        QCOMPARE(reply["list"][0]["kupe"], Json("M1"));
        QCOMPARE(reply["list"][0]["milk"].get<double>(), 7.03);
        QCOMPARE(reply["list"][0]["period"], Json("e"));
        QCOMPARE(reply["list"][1]["milk"].get<double>(), 10.04);
        // 10.04 + 7.03, the sum of what was stored and not the 999 of the request.
        QCOMPARE(reply["sum"]["milk"].get<double>(), 17.07);
        // The smallest unit in the table must be "lt", so no row, of this batch or any other,
        // holds a text that sorts before it.
        QCOMPARE(m_farm->db().scalar(QStringLiteral("SELECT min(birim) FROM cow_milk")).toString(),
                 QStringLiteral("lt"));
    }

    void manyMilkRefusals_data() {
        // A key that the test turns into a list entry, a list, a date, a time or a token; it is
        // not sent itself.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("error");
        QTest::newRow("a dry cow") << "dry"
                                   << "AddCowMilk_sagmalerr";
        QTest::newRow("another farm's cow") << "foreign"
                                            << "svcerr_notfound";
        QTest::newRow("no amount") << "zero"
                                   << "AddCowMilk_miktarerr";
        // The amount sent is 100.01, one hundredth past the limit.
        QTest::newRow("over 100") << "over"
                                  << "AddCowMilk_miktarerr";
        QTest::newRow("one cow twice") << "twice"
                                       << "svcerr_invalid";
        QTest::newRow("no cows") << "none"
                                 << "svcerr_invalid";
        // One good entry and a thousand more, so the list is one longer than a thousand.
        QTest::newRow("1001 cows") << "many"
                                   << "svcerr_invalid";
        QTest::newRow("unknown milking time") << "period"
                                              << "svcerr_invalid";
        QTest::newRow("tomorrow") << "tomorrow"
                                  << "svcerr_date";
        QTest::newRow("no token") << "token"
                                  << "svcerr_session";
        QTest::newRow("without hmw and mw") << "rights"
                                            << "cattle_nomilk_right";
    }
    // One refused cow stores none of the batch.
    void manyMilkRefusals() {
        QFETCH(QString, entry);
        QFETCH(QString, error);
        // A valid entry that comes first in each list but the empty one, so there is something
        // that could be stored by mistake.
        Json list = Json::array({{{"hid", m_cow}, {"milk", 10.5}}});
        // The faults that lie in one more entry. Each of these entries has a single fault, so the
        // expected error can have one cause only.
        const std::map<QString, Json> extra{{"dry", {{"hid", m_dry}, {"milk", 8.0}}},
                                            {"foreign", {{"hid", m_foreign}, {"milk", 8.0}}},
                                            {"zero", {{"hid", m_cow2}, {"milk", 0.0}}},
                                            {"over", {{"hid", m_cow2}, {"milk", 100.01}}},
                                            {"twice", {{"hid", m_cow}, {"milk", 3.0}}}};
        // Keys not in the map change something else and are handled below; for them the list stays
        // at its one good cow.
        if (const auto it = extra.find(entry); it != extra.end())
            list.push_back(it->second);
        if (entry == QLatin1String("none"))
            list = Json::array();
        if (entry == QLatin1String("many")) {
            // The ids are all different, so the list cannot be refused for naming a cow twice.
            for (int i = 0; i < 1000; ++i)
                list.push_back({{"hid", m_cow2 + 1000 + i}, {"milk", 1.0}});
        }
        // -1 days ago is tomorrow, and "x" is no milking time. The other rows use the morning of
        // day 3, when m_dry is already dry.
        Json body = batch(list, entry == QLatin1String("tomorrow") ? -1 : 3,
                          entry == QLatin1String("period") ? "x" : "m");
        // The "rights" member belongs to the farm and may read its milk, so the request gets as
        // far as the check of the entry right.
        const QByteArray token = entry == QLatin1String("token")    ? QByteArray("")
                                 : entry == QLatin1String("rights") ? m_noMilkRights
                                                                    : m_owner;
        QCOMPARE(ServiceCalls::error(call("addmanymilk", body, token)), error);
        // init() emptied the table for this farm, so zero means that the good cow was not stored
        // either.
        QCOMPARE(count("cow_milk"), 0);
    }

    // A member with per-cow milk entry saves batches and changes the records, without the milk write right.
    void staffEntersPerCowMilk() {
        // The cows in milk are asked from the service, because farm 1 is seeded and this test has
        // no ids of its own there.
        const Json milkers = m_calls.call(QStringLiteral("sagmallist"),
                                          {{"sid", 1}, {"email", "staff@example.com"}}, m_staff)["data"];
        QVERIFY(milkers.size() >= 2);
        const Json list = Json::array(
            {{{"hid", milkers[0]["hid"]}, {"milk", 11.5}}, {{"hid", milkers[1]["hid"]}, {"milk", 9.0}}});
        Json body = batch(list, 0, "t");
        // batch() writes farm 4 into the request; the staff member works on farm 1.
        body["sid"] = 1;
        QCOMPARE(ServiceCalls::error(call("addmanymilk", body, m_staff)), QString());
        // The batch's reply gives no record ids, so the row is found by cow, day and time.
        const qint64 id =
            m_farm->db()
                .scalar(QStringLiteral("SELECT id FROM cow_milk WHERE farm_id = 1 AND animal_id = ? "
                                       "AND mdate = ? AND period = 't'"),
                        {milkers[0]["hid"].get<qint64>(), day(0)})
                .toLongLong();
        QVERIFY(id > 0);
        const Json edit{{"id", id},     {"hid", milkers[0]["hid"]},      {"kupe", ""},   {"name", ""},
                        {"milk", 12.0}, {"mdate", day(0).toStdString()}, {"period", "t"}};
        QCOMPARE(ServiceCalls::error(call("editcowmilk", {{"sid", 1}, {"milk", edit}}, m_staff)), QString());
        // 12.0 litres are stored as 1200 hundredths.
        QCOMPARE(
            m_farm->db().scalar(QStringLiteral("SELECT milk FROM cow_milk WHERE id = ?"), {id}).toLongLong(),
            1200);
    }

    void refusals_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<int>("caller"); // 0 staff, 1 other, 2 no token
        QTest::addColumn<qint64>("sid");
        QTest::addColumn<QString>("error");
        // Nine rows: three writes, each tried by a member without the right, by a stranger to the
        // farm and without a token. The first two callers differ only in what they lack, and so
        // must the errors.
        for (const char* write : {"addtotalmilklist", "addtotalmilk1", "deltotalmilk"}) {
            QTest::addRow("%s without the milk write right", write)
                << write << 0 << qint64(1) << "milk_noedit_right";
            QTest::addRow("%s of another farm", write) << write << 1 << qint64(1) << "svcerr_farm";
            QTest::addRow("%s without a token", write) << write << 2 << qint64(1) << "svcerr_session";
        }
        // In this group the caller names their own farm, so the farm check passes, and the record
        // id belongs to farm 1. The service has to look for the record within the farm named.
        QTest::newRow("deltotalmilk of another farm's record")
            << "deltotalmilk" << 1 << qint64(3) << "svcerr_notfound";
        QTest::newRow("edit of another farm's record")
            << "addtotalmilk1" << 1 << qint64(3) << "svcerr_notfound";
        QTest::newRow("delcowmilk of another farm's record")
            << "delcowmilk" << 1 << qint64(3) << "svcerr_notfound";
        QTest::newRow("editcowmilk of another farm's record")
            << "editcowmilk" << 1 << qint64(3) << "svcerr_notfound";
        // Reading is held to the same farm and session checks as writing.
        QTest::newRow("totalmilk1 of another farm") << "totalmilk1" << 1 << qint64(1) << "svcerr_farm";
        QTest::newRow("bireymilk1 without a token") << "bireymilk1" << 2 << qint64(1) << "svcerr_session";
    }
    void refusals() {
        QFETCH(QString, endpoint);
        QFETCH(int, caller);
        QFETCH(qint64, sid);
        QFETCH(QString, error);
        // Real ids from farm 1: the "not found" rows must fail on the owner of the record and not
        // because the id does not exist.
        const qint64 dairy = m_farm->db()
                                 .scalar(QStringLiteral("SELECT min(id) FROM total_milk WHERE farm_id = 1"))
                                 .toLongLong();
        const qint64 cow = m_farm->db()
                               .scalar(QStringLiteral("SELECT min(id) FROM cow_milk WHERE farm_id = 1"))
                               .toLongLong();
        // Counts over all farms, unlike count(), since these requests aim at farms 1 and 3.
        const auto all = [this](const char* table) {
            return m_farm->db()
                .scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)))
                .toLongLong();
        };
        const qint64 records = all("total_milk") + all("cow_milk");
        const qint64 items = all("fin_items");
        const std::string email = caller == 0 ? "staff@example.com" : "other@example.com";
        // One body for all endpoints: the range is for the reads, and the branches below add what
        // the writes need.
        Json body{{"sid", sid},
                  {"email", email},
                  {"units", ""},
                  {"start", day(30).toStdString()},
                  {"end", day(0).toStdString()}};
        Json record = milking(day(0), "t", 5, 0, 5);
        if (endpoint == QLatin1String("addtotalmilklist")) {
            body["list"] = Json::array({record});
        } else if (endpoint == QLatin1String("addtotalmilk1")) {
            record["id"] = dairy;
            body["milk"] = record;
        } else if (endpoint == QLatin1String("editcowmilk")) {
            body["milk"] = {{"id", cow},    {"hid", 1},    {"kupe", ""},
                            {"name", ""},   {"milk", 3.0}, {"mdate", day(1).toStdString()},
                            {"period", "t"}};
        } else {
            // Reached by the deletes and also by the two reads. `delcowmilk` needs an id from the
            // per-cow table, the dairy delete one from `total_milk`.
            body["mid"] = endpoint == QLatin1String("delcowmilk") ? cow : dairy;
        }
        const QByteArray token = caller == 0 ? m_staff : caller == 1 ? m_other : QByteArray();
        QCOMPARE(ServiceCalls::error(call(endpoint.toLatin1().constData(), body, token)), error);
        QCOMPARE(all("total_milk") + all("cow_milk"), records);
        QCOMPARE(all("fin_items"), items);
    }

    // A database whose milk amounts are still reals gets them as whole hundredths, ids and sequence kept.
    void realAmountsBecomeHundredths() {
        // A database of its own, so that dropping tables does not touch the one the other tests
        // share.
        QTemporaryDir dir;
        ServiceProcess older;
        // Started once only to have it create a complete database, and stopped again before the
        // tables are replaced underneath it.
        QVERIFY(older.start({}, dir.path()));
        older.stop();
        {
            // In a block of its own, so this connection is gone before the next service opens the
            // same file.
            ServiceDb db(dir.path());
            QVERIFY(db.exec(QStringLiteral("DROP TABLE total_milk")));
            QVERIFY(db.exec(QStringLiteral("DROP TABLE cow_milk")));
            QVERIFY(db.exec(QStringLiteral(
                "CREATE TABLE total_milk (id INTEGER PRIMARY KEY AUTOINCREMENT, farm_id INTEGER NOT NULL, "
                "mdate TEXT "
                "NOT NULL, period TEXT NOT NULL, cows INTEGER, birim TEXT NOT NULL DEFAULT '', milked REAL "
                "NOT NULL, "
                "unused REAL NOT NULL DEFAULT 0, calves REAL NOT NULL DEFAULT 0, rsold REAL NOT NULL DEFAULT "
                "0, "
                "wsold REAL NOT NULL DEFAULT 0, rprice REAL NOT NULL DEFAULT 0, wprice REAL NOT NULL DEFAULT "
                "0, "
                "rgelir REAL NOT NULL DEFAULT 0, wgelir REAL NOT NULL DEFAULT 0, created_at TEXT NOT NULL, "
                "UNIQUE (farm_id, mdate, period))")));
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE cow_milk (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                           "farm_id INTEGER NOT NULL, animal_id "
                                           "INTEGER NOT NULL, mdate TEXT NOT NULL, period TEXT NOT NULL, "
                                           "milk REAL NOT NULL, birim TEXT NOT NULL "
                                           "DEFAULT '', UNIQUE (animal_id, mdate, period))")));
            // 12.35, 25.5 and 2.55 as reals, the way the old tables held them. The ids are given
            // by hand, 7 and 9, to see whether the conversion keeps them.
            QVERIFY(db.exec(
                QStringLiteral(
                    "INSERT INTO total_milk (id, farm_id, mdate, period, milked, rsold, rprice, rgelir, "
                    "created_at) "
                    "VALUES (7, 4, ?, 'm', 12.35, 0.1, 25.5, 2.55, ?), (9, 4, ?, 'e', 1, 0, 0, 0, ?)"),
                {day(1), day(1), day(1), day(1)}));
            // With row 9 gone, the highest id in the table is 7 while SQLite's sequence still
            // remembers 9. Only then can the check at the end tell a kept sequence from a lost
            // one.
            QVERIFY(db.exec(QStringLiteral("DELETE FROM total_milk WHERE id = 9")));
            QVERIFY(db.exec(QStringLiteral("INSERT INTO cow_milk (farm_id, animal_id, mdate, period, milk) "
                                           "VALUES (4, 1, ?, 'm', 0.29)"),
                            {day(1)}));
            // Sets the database back to an earlier schema version, so that the next start has the
            // conversion to do.
            QVERIFY(db.exec(QStringLiteral("UPDATE meta SET value = '6' WHERE key = 'schema_version'")));
        }
        ServiceProcess newer;
        QVERIFY(newer.start({}, dir.path()));
        newer.stop();
        ServiceDb db(dir.path());
        const QList<QVariantList> rows = db.rows(QStringLiteral(
            "SELECT milked, typeof(milked), rsold, rprice, rgelir FROM total_milk WHERE id = 7"));
        QCOMPARE(rows.size(), 1);
        // typeof is read as well, because an amount of 1235.0 left as a real would compare much
        // like the integer.
        QCOMPARE(rows[0], (QVariantList{1235, "integer", 10, 2550, 255}));
        // 0.29 × 100 is a little under 29 in doubles. Cutting it off would give 28, so the
        // conversion has to round.
        QCOMPARE(db.scalar(QStringLiteral("SELECT milk FROM cow_milk")).toLongLong(), 29);
        // The id of the deleted record is not given again.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO total_milk (farm_id, mdate, period, milked, created_at) "
                                       "VALUES (4, ?, 't', 100, ?)"),
                        {day(2), day(2)}));
        // The next id after 9. If the sequence had been rebuilt from the rows left in the table,
        // it would be 8.
        QCOMPARE(db.scalar(QStringLiteral("SELECT max(id) FROM total_milk")).toLongLong(), 10);
    }

    // Staff read the farm's milk without writing it.
    void staffReads() {
        // The counterpart of the refused writes: the same member whose changes to the dairy's
        // records are refused gets the list.
        const Json envelope = call("totalmilk1",
                                   {{"sid", 1},
                                    {"email", "staff@example.com"},
                                    {"units", ""},
                                    {"start", day(30).toStdString()},
                                    {"end", day(0).toStdString()}},
                                   m_staff);
        QCOMPARE(ServiceCalls::error(envelope), QString());
        // Farm 1's seeded records are expected here; init() empties farm 4 only.
        QVERIFY(!envelope["data"]["list"].empty());
    }
};

// Runs the slots in a QCoreApplication, which gives an event loop without a display.
QTEST_GUILESS_MAIN(TestServiceMilk)
#include "tst_service_milk.moc"
