// Every date and date-time a request carries is read by one reader: a text that is neither "yyyy-MM-dd"
// nor "yyyy-MM-dd HH:mm:ss" of a real day and time is svcerr_date on every endpoint that reads one, and
// stores nothing. A payment is never dated before its item.
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"

#include <QDate>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

// `body` with the keys of `more` added.
Json with(Json body, const Json& more) {
    // `body` arrives by value, so the shared `range` stays as it was: with(range, {{"hr", 1}})
    // gives its five keys plus "hr". A key present in both takes the value from `more`.
    body.update(more);
    return body;
}

// The body with every "@" text replaced by `date`.
Json withDate(const Json& body, const std::string& date) {
    // Strings end the recursion. Just a text that is exactly "@" is swapped, so "" and "gider"
    // pass through and an "@" inside a longer text would stay.
    if (body.is_string())
        return body.get<std::string>() == "@" ? Json(date) : body;
    // Objects and arrays are walked through references into this copy, so an "@" nested in a
    // "list" of items is reached too. Numbers, booleans and null fall through unchanged. A body
    // with several "@" texts, such as "gdate" and "pdate", gets the same date in each.
    Json out = body;
    if (body.is_object() || body.is_array())
        for (auto& [key, value] : out.items())
            value = withDate(value, date);
    return out;
}

} // namespace

// One service process and its data serve all tests here. Each refused call is checked twice: by
// its error key, and by comparing stored() from before and after it. The ids in the bodies belong
// to rows that exist, which leaves the date as the reason for a refusal. The accepted dates come
// last because paying the open item changes the data the earlier rows rely on.
class TestServiceDates : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    // Built from m_service, so it has to stay declared after it: members are initialised in
    // declaration order.
    ServiceCalls m_calls{m_service};
    QByteArray m_owner;

    // Rows already in the database of farm 1, looked up in initTestCase; zero means not found.
    struct Ids {
        qint64 cow = 0, item = 0, dairy = 0, cowMilk = 0;
    } m_ids;

    // What a refused call could have written, of every farm.
    QString stored() const {
        // A new ServiceDb for every call. Count and id total together show an inserted or deleted
        // row: ids 1, 2 and 3 give "3/6.0;". total() yields 0.0 for an empty table where sum()
        // would yield NULL and blank out the whole text.
        const ServiceDb db(m_service.dataDir());
        QString all;
        for (const char* table :
             {"animals", "events", "reminders", "fin_items", "total_milk", "cow_milk", "sires", "photos"})
            all += db.scalar(QStringLiteral("SELECT count(*) || '/' || total(id) FROM %1").arg(QLatin1String(table)))
                       .toString() +
                   QLatin1Char(';');
        // Paying or editing an item keeps its id, so the counts above would miss it; the payment
        // date and paid flag are compared as well.
        all += db.scalar(QStringLiteral("SELECT group_concat(pdate || paid, ',') FROM fin_items")).toString();
        return all;
    }

private slots:
    // Runs before the data function below, which copies m_ids into its bodies.
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
        QVERIFY(!m_owner.isEmpty());
        const ServiceDb db(m_service.dataDir());
        m_ids.cow = db.scalar(QStringLiteral("SELECT min(animal_id) FROM cow_milk WHERE farm_id = 1")).toLongLong();
        // An unpaid item, since the last test pays it.
        m_ids.item = db.scalar(QStringLiteral("SELECT min(id) FROM fin_items WHERE farm_id = 1 AND paid = 0")).toLongLong();
        m_ids.dairy = db.scalar(QStringLiteral("SELECT max(id) FROM total_milk WHERE farm_id = 1")).toLongLong();
        m_ids.cowMilk = db.scalar(QStringLiteral("SELECT max(id) FROM cow_milk WHERE farm_id = 1")).toLongLong();
        // min() and max() over no rows give NULL, which toLongLong() reads as 0, so missing data
        // stops the run here instead of sending id 0 later.
        QVERIFY(m_ids.cow > 0 && m_ids.item > 0 && m_ids.dairy > 0 && m_ids.cowMilk > 0);
    }

    // Crosses 22 endpoints with 3 malformed texts and adds one row of its own, 67 in all. An
    // endpoint added to the table gets its three rows without further code.
    void malformedDates_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("body");
        const Json range{{"sid", 1}, {"email", ""}, {"units", ""}, {"start", "@"}, {"end", "@"}};
        const Json milking{{"id", 0},     {"cows", 10},     {"birim", "lt"}, {"milked", 5.0}, {"unused", 0.0},
                           {"calves", 0.0}, {"rsold", 0.0}, {"wsold", 5.0},  {"mdate", "@"},  {"period", "t"},
                           {"rprice", 0.0}, {"wprice", 1.0}, {"rgelir", 0.0}, {"wgelir", 0.0}};
        // The same milking under a stored id, for the edit call; the one with id 0 goes into the
        // add list.
        Json edited = milking;
        edited["id"] = m_ids.dairy;
        const Json item{{"id", 0},     {"type", "gider"}, {"tutar", 10.0},  {"cat", "Yem"},  {"notes", ""},
                        {"gdate", "@"}, {"pdate", "@"},   {"method", "cash"}, {"paid", 1}};
        Json existing = item;
        existing["id"] = m_ids.item;
        const std::pair<const char*, Json> endpoints[] = {
            {"eventlist", range},
            {"notiflist", with(range, {{"hr", 1}})},
            {"finliste", with(range, {{"type", "gelir"}})},
            {"totalmilk1", range},
            {"totalmilkperiod1", range},
            {"bireymilk1", range},
            {"bireymilkperiod", range},
            {"addcowevt",
             {{"sid", 1},
              {"email", ""},
              {"event", {{"id", 0}, {"hid", m_ids.cow}, {"cat", "DW"}, {"date", "@"}, {"deger", 0}, {"info", ""}, {"not", ""}}}}},
            {"eventaddbulk",
             {{"sid", 1}, {"email", ""}, {"cat", "DW"}, {"edate", "@"}, {"einfo", ""}, {"not", ""},
              {"cows", Json::array({{{"hid", m_ids.cow}, {"deger", 0}}})}}},
            {"addnotif", {{"sid", 1}, {"hid", 0}, {"date", "@"}, {"title", "t"}, {"text", "x"}, {"user", "all"}}},
            {"addfinitems", {{"sid", 1}, {"type", "gider"}, {"list", Json::array({item})}}},
            {"finedit", {{"sid", 1}, {"fin", existing}}},
            {"finpaid", {{"sid", 1}, {"type", "gider"}, {"fid", m_ids.item}, {"pdate", "@"}}},
            {"addtotalmilklist", {{"sid", 1}, {"list", Json::array({milking})}}},
            {"addtotalmilk1", {{"sid", 1}, {"milk", edited}}},
            {"addcowmilk",
             {{"sid", 1}, {"milk", {{"hid", m_ids.cow}, {"milk", 5.0}, {"birim", "lt"}, {"mdate", "@"}, {"period", "t"}}}}},
            {"addmanymilk",
             {{"sid", 1},
              {"milk",
               {{"mdate", "@"}, {"period", "t"}, {"milk", 5.0}, {"sagmal", 1}, {"birim", "lt"},
                {"list", Json::array({{{"hid", m_ids.cow}, {"milk", 5.0}}})}}}}},
            {"editcowmilk",
             {{"sid", 1},
              {"milk", {{"id", m_ids.cowMilk}, {"hid", m_ids.cow}, {"kupe", ""}, {"name", ""}, {"milk", 5.0},
                        {"mdate", "@"}, {"period", "t"}}}}},
            {"addcow",
             {{"sid", 1}, {"email", ""},
              {"cow", {{"kupe", "DATE-1"}, {"name", ""}, {"gender", 0}, {"dogum", "@"}, {"breed", ""}, {"dam", ""},
                       {"sire", ""}, {"notes", ""}}}}},
            {"editcow", {{"sid", 1}, {"email", ""}, {"cow", {{"hid", m_ids.cow}, {"birth", "@"}}}}},
            {"addisposed", {{"sid", 1}, {"hid", m_ids.cow}, {"sebep", "dis_sold"}, {"notes", ""}, {"date", "@"}}},
            {"addeditsire",
             {{"sid", 1}, {"email", ""},
              {"sire", {{"id", 0}, {"eartag", "DATE-SIRE"}, {"name", ""}, {"breed", ""}, {"birth", "@"},
                        {"source", 0}, {"images", Json::array()}}}}},
        };
        const QDate today = QDate::currentDate();
        // The first of this month: on the 17th, 1 - 17 moves back 16 days.
        const QString first = today.addDays(1 - today.day()).toString(Qt::ISODate);
        // Each text begins with a real day, so a reader that looks at no more than the first ten
        // characters would accept all three. "25:99:99" also has the right length and separators,
        // and fails by its values alone.
        const std::pair<const char*, QString> shapes[] = {
            {"hour 25", today.toString(Qt::ISODate) + QStringLiteral(" 25:99:99")},
            {"trailing text", first + QStringLiteral("garbage")},
            {"ISO separator", first + QStringLiteral("T10:00:00")},
        };
        // The row name joins both parts, as in "eventlist, hour 25", so a failure names the
        // endpoint and the text.
        for (const auto& [endpoint, body] : endpoints)
            for (const auto& [shape, text] : shapes)
                QTest::addRow("%s, %s", endpoint, shape)
                    << endpoint << QByteArray::fromStdString(withDate(body, text.toStdString()).dump());
        // A payment dated before the item's own date.
        const QString itemDay = ServiceDb(m_service.dataDir())
                                    .scalar(QStringLiteral("SELECT gdate FROM fin_items WHERE id = ?"), {m_ids.item})
                                    .toString();
        // This date is well formed and real; it is refused just for lying one day before the
        // item's gdate, with the same error key.
        QTest::newRow("finpaid before the item's date")
            << "finpaid"
            << QByteArray::fromStdString(
                   Json{{"sid", 1}, {"type", "gider"}, {"fid", m_ids.item},
                        {"pdate", QDate::fromString(itemDay, Qt::ISODate).addDays(-1).toString(Qt::ISODate).toStdString()}}
                       .dump());
    }
    void malformedDates() {
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, body);
        // Taken before the call, as the comparison at the end needs the state the request found.
        const QString before = stored();
        const Json envelope = m_calls.callRaw(endpoint, body, m_owner);
        QCOMPARE(ServiceCalls::error(envelope), QStringLiteral("svcerr_date"));
        QCOMPARE(envelope["data"], Json(nullptr));
        QCOMPARE(stored(), before);
    }

    // The same bodies with a date of each accepted shape are taken, so the refusals above are the dates'.
    void wellFormedDatesAreTaken() {
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        for (const QString& date : {today, QString(today + QStringLiteral(" 10:00:00"))}) {
            // Start and end are equal, so a range of a single day, or a single moment, has to be
            // accepted too.
            const Json range{{"sid", 1}, {"email", ""}, {"units", ""}, {"start", date.toStdString()},
                             {"end", date.toStdString()}};
            for (const char* endpoint : {"eventlist", "totalmilk1", "bireymilk1"})
                QCOMPARE(ServiceCalls::error(m_calls.call(QString::fromLatin1(endpoint), range, m_owner)), QString());
            QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("notiflist"), with(range, {{"hr", 1}}), m_owner)),
                     QString());
            QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("finliste"), with(range, {{"type", "gider"}}),
                                                      m_owner)),
                     QString());
        }
        // The open item is paid on its own date.
        const QString itemDay = ServiceDb(m_service.dataDir())
                                    .scalar(QStringLiteral("SELECT gdate FROM fin_items WHERE id = ?"), {m_ids.item})
                                    .toString();
        // ISO dates sort as text in calendar order, so "2024-05-09" <= "2024-05-10" holds without
        // parsing. An item dated after today skips the payment. Paying on the item's own day is
        // the earliest date allowed, next to the refused day before it.
        if (itemDay <= today)
            QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("finpaid"),
                                                      {{"sid", 1}, {"type", "gider"}, {"fid", m_ids.item},
                                                       {"pdate", itemDay.toStdString()}},
                                                      m_owner)),
                     QString());
    }
};

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestServiceDates)
#include "tst_service_dates.moc"
