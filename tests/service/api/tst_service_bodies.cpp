// Request bodies of every shape against the real service: each write endpoint answers an envelope, never an
// internal fault, whatever key is missing, null or of the wrong type; a missing optional text is stored as
// the empty text; and every text is held to its limit, counted in characters, refused one past it and
// stored whole at it.
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"

#include <QDate>
#include <QtTest>
#include <functional>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

// The owner's account has the id 1 too, which the bodies below send as `uid`.
constexpr qint64 kFarm = 1;
const QString kOwner = QStringLiteral("owner@example.com");

// `count` characters, two bytes each in UTF-8, starting with `tag` so that ear tags and names stay unique.
std::string filled(qsizetype count, int tag) {
    // filled(6, 12) gives 12-ğğğ: six characters but nine bytes, so a limit counted in bytes would
    // refuse a text that is just within it in characters.
    QString text = QString::number(tag) + QLatin1Char('-');
    // ğ is a single QChar, so size() counts characters here and each turn adds one.
    while (text.size() < count)
        text += QStringLiteral("ğ");
    return text.left(count).toStdString();
}

// Every way to break one key: gone, null, and a value of another JSON type.
std::vector<Json> brokenValues(const Json& value) {
    // null is tried for every type. Not each value below is invalid for its key: 7.5 is a fine
    // amount of milk, and an empty object still has the right type. The caller asks for an
    // envelope, not for a refusal. Numbers also get -1 and the largest signed 64-bit integer, to
    // try values far out of range.
    std::vector<Json> broken{nullptr};
    if (value.is_string())
        broken.insert(broken.end(), {Json(7), Json::array(), Json::object()});
    else if (value.is_number())
        broken.insert(broken.end(),
                      {Json("7"), Json(7.5), Json(true), Json(-1), Json(9223372036854775807LL)});
    else if (value.is_boolean())
        broken.insert(broken.end(), {Json(1), Json("true")});
    else if (value.is_object())
        broken.insert(broken.end(), {Json::array(), Json("x"), Json::object()});
    else if (value.is_array())
        broken.insert(broken.end(),
                      {Json::object(), Json(1), Json::array(), Json::array({nullptr}), Json::array({"x"})});
    return broken;
}

// The JSON pointers of every key of `body`, nested objects and the first element of arrays included.
void keyPaths(const Json& value, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    // Goes depth first, a container's own path before those of its content:
    // {"sid":1,"herd":{"id":0}} gives /sid, /herd and /herd/id. The root itself is not listed, so
    // each path has a parent to erase from.
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            out.push_back(at / it.key());
            keyPaths(it.value(), at / it.key(), out);
        }
    } else if (value.is_array() && !value.empty()) {
        // One element stands for the rest of the array; an empty array has none to break.
        out.push_back(at / 0);
        keyPaths(value[0], at / 0, out);
    }
}

} // namespace

// One service and one login serve the whole class, and the slots write to the same data one after
// another. Records are therefore looked up by query or made fresh where they are needed, and m_tag
// runs on across the slots.
class TestServiceBodies : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls{m_service};
    QByteArray m_token;
    // Raised by both newCow() and textLimits(), so an ear tag from either isn't used twice in a
    // run.
    int m_tag = 0;
    qint64 m_animal = 0; // a live cow of the demo farm
    qint64 m_event = 0;  // one of its events

    Json call(const char* endpoint, const Json& body) {
        return m_calls.call(QString::fromLatin1(endpoint), body, m_token);
    }
    // Reads the database past the service, to see what was really stored. An aggregate such as
    // min(id) over no rows gives null, which toLongLong() turns into 0.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) {
        return ServiceDb(m_service.dataDir()).scalar(sql, values);
    }
    QString today() const { return QDate::currentDate().toString(Qt::ISODate); }

    // Each call raises m_tag and so gives a new ear tag, such as TRB1 and then TRB2; two bodies
    // can be sent one after the other without clashing. The birth date is under `dogum` here but
    // under `birth` in the body of editcow.
    Json newCow() {
        return {{"sid", kFarm},
                {"email", kOwner.toStdString()},
                {"cow",
                 {{"hid", -1},
                  {"name", "Limit"},
                  {"kupe", "TRB" + std::to_string(++m_tag)},
                  {"gender", 0},
                  {"dogum", "2022-03-01"},
                  {"breed", "Holstein"},
                  {"dam", ""},
                  {"sire", ""},
                  {"notes", ""}}}};
    }
    // Adds a cow through the service and gives its id, or 0 if the reply holds no integer. The
    // deleting and disposing bodies use it, so that m_animal stays a live one.
    qint64 addedCow() {
        const Json reply = call("addcow", newCow());
        return reply.is_object() && reply["data"].is_number_integer() ? reply["data"].get<qint64>() : 0;
    }

    // A valid body of each write endpoint of the demo farm; some succeed, which is fine.
    std::vector<std::pair<const char*, Json>> writeBodies() {
        const std::string email = kOwner.toStdString();
        // These ids are read once, when the list is built, and not again between the calls.
        const qint64 reminder =
            scalar(QStringLiteral("SELECT min(id) FROM reminders WHERE farm_id = 1")).toLongLong();
        const qint64 herd =
            scalar(QStringLiteral("SELECT min(id) FROM herds WHERE farm_id = 1")).toLongLong();
        const qint64 disposed =
            scalar(QStringLiteral("SELECT min(id) FROM animals WHERE farm_id = 1 AND status = 'disposed'"))
                .toLongLong();
        // Empty if the animal has no photo; initTestCase() prefers one that has.
        const QString photo =
            scalar(QStringLiteral("SELECT file FROM photos WHERE farm_id = 1 AND owner_id = ?"), {m_animal})
                .toString();
        // nlohmann reads a braced list of pairs that each start with a string as an object, so
        // `cows` needs one more level of braces to become an array with one object. Calls that
        // delete or dispose get a cow of their own. changepass sets the same password again,
        // because textLimits() still logs in with it.
        return {
            {"addcow", newCow()},
            {"editcow",
             {{"sid", kFarm},
              {"email", email},
              {"cow",
               {{"hid", m_animal},
                {"kupe", "TRE1"},
                {"name", "n"},
                {"breed", "Jersey"},
                {"gender", 0},
                {"birth", "2020-01-01"},
                {"notes", ""},
                {"dam", ""},
                {"sire", ""}}}}},
            {"addcowlist",
             {{"sid", kFarm},
              {"email", email},
              {"cows",
               {{{"hid", -1},
                 {"name", "l"},
                 {"kupe", "TRL1"},
                 {"gender", 1},
                 {"dogum", "2023-01-01"},
                 {"dam", ""},
                 {"sire", ""},
                 {"breed", ""},
                 {"notes", ""},
                 {"herd", 0}}}}}},
            {"addelete", {{"sid", kFarm}, {"hid", addedCow()}, {"milk", 0}}},
            {"addisposed",
             {{"sid", kFarm},
              {"hid", addedCow()},
              {"sebep", "dis_sold"},
              {"notes", "n"},
              {"date", today().toStdString()}}},
            {"undodelcow", {{"sid", kFarm}, {"hid", addedCow()}}},
            {"disback", {{"sid", kFarm}, {"hid", disposed}, {"milk", 0}}},
            {"disdelete", {{"sid", kFarm}, {"hid", addedCow()}, {"milk", 0}}},
            {"addcowevt",
             {{"sid", kFarm},
              {"email", ""},
              {"event",
               {{"id", 0},
                {"hid", m_animal},
                {"cat", "DD"},
                {"date", today().toStdString() + " 08:00:00"},
                {"deger", 0},
                {"info", ""},
                {"not", "n"},
                {"deger2", 0}}},
              {"latest", false}}},
            {"delcowevt",
             {{"sid", kFarm}, {"hid", m_animal}, {"eid", m_event}, {"cat", "DD"}, {"latest", false}}},
            {"addnotif",
             {{"sid", kFarm},
              {"hid", 0},
              {"date", today().toStdString()},
              {"title", "t"},
              {"text", "x"},
              {"user", "all"}}},
            {"notiftoggle", {{"sid", kFarm}, {"nid", reminder}, {"done", 1}}},
            {"notifdelete", {{"sid", kFarm}, {"nid", reminder}}},
            {"addherd",
             {{"sid", kFarm}, {"herd", {{"id", 0}, {"name", "Bodies"}, {"color", 1}, {"count", 0}}}}},
            {"delherd", {{"sid", kFarm}, {"herd", herd}}},
            {"updcowherd", {{"sid", kFarm}, {"hid", m_animal}, {"herd", herd}}},
            {"updcowras", {{"sid", kFarm}, {"hid", m_animal}, {"rid", 0}}},
            {"delcowimg", {{"sid", kFarm}, {"hid", m_animal}, {"image", photo.toStdString()}, {"fav", 0}}},
            {"setfavimg", {{"sid", kFarm}, {"hid", m_animal}, {"image", photo.toStdString()}}},
            {"addcowmilk",
             {{"sid", kFarm},
              {"milk",
               {{"hid", m_animal},
                {"milk", 12.5},
                {"birim", "lt"},
                {"mdate", today().toStdString()},
                {"period", "m"}}}}},
            {"updatesettings",
             {{"sid", kFarm},
              {"uid", 1},
              {"email", email},
              {"settings",
               {{"units", "birim_metric"},
                {"currency", "TRY"},
                {"weannotif", true},
                {"weanday", 60},
                {"pregnotif", true},
                {"pregday", 35},
                {"drynotif", true},
                {"dryday", 60}}}}},
            {"updateinfo",
             {{"sid", kFarm},
              {"uid", 1},
              {"email", email},
              {"isletme", "TR0600012345"},
              {"name", "Deniz Kaya"}}},
            {"changepass",
             {{"sid", kFarm}, {"uid", 1}, {"email", email}, {"pass", "Demo1234"}, {"newpass", "Demo1234"}}},
            {"syncjointo", {{"uid", 1}, {"user", email}, {"admin", "other@example.com"}, {"code", "000000"}}},
        };
    }

private slots:
    void initTestCase() {
        QVERIFY(m_service.start());
        m_token = m_calls.token(kOwner, QStringLiteral("Demo1234"));
        QVERIFY(!m_token.isEmpty());
        // Prefers a cow with a photo so that delcowimg and setfavimg name a real file.
        m_animal = scalar(QStringLiteral("SELECT a.id FROM animals a JOIN photos p ON p.owner_id = a.id "
                                         "WHERE a.farm_id = 1 AND a.status = 'live' AND a.gender = 0 "
                                         "ORDER BY a.id LIMIT 1"))
                       .toLongLong();
        // Without such a cow another live one will do, and the photo bodies then carry an empty
        // name.
        if (!m_animal)
            m_animal =
                scalar(QStringLiteral("SELECT min(id) FROM animals WHERE farm_id = 1 AND status = 'live' "
                                      "AND gender = 0"))
                    .toLongLong();
        QVERIFY(m_animal > 0);
        m_event =
            scalar(QStringLiteral("SELECT max(id) FROM events WHERE animal_id = ?"), {m_animal}).toLongLong();
    }

    // Each key of each write body removed, null or of the wrong type: an envelope every time, and the
    // service still answers afterwards.
    void everyBrokenKeyGetsAnEnvelope() {
        // Failures are collected rather than checked one by one, so a single run reports all of
        // them with the request that caused each.
        QStringList faults;
        for (const auto& [endpoint, body] : writeBodies()) {
            std::vector<Json::json_pointer> paths;
            keyPaths(body, Json::json_pointer(), paths);
            for (const Json::json_pointer& path : paths) {
                std::vector<Json> variants;
                Json removed = body;
                // For /cow/name the parent is /cow and back() is name; for /sid the parent is the
                // body itself. In an array the first element goes, as keyPaths() lists no other.
                // Both branches give an iterator, so one erase() serves objects and arrays.
                removed[path.parent_pointer()].erase(removed[path.parent_pointer()].is_object()
                                                         ? removed[path.parent_pointer()].find(path.back())
                                                         : removed[path.parent_pointer()].begin());
                variants.push_back(removed);
                // Together with the removed key, a text makes 5 variants (gone, null, 7, [] and
                // {}) and a number 7.
                for (const Json& broken : brokenValues(body[path])) {
                    Json changed = body;
                    changed[path] = broken;
                    variants.push_back(changed);
                }
                for (const Json& variant : variants) {
                    int status = 0;
                    // Posted directly instead of through call(), since the HTTP status is needed
                    // too.
                    const QByteArray reply =
                        m_service.post(QString::fromLatin1(endpoint),
                                       QByteArray::fromStdString(variant.dump()), m_token, &status);
                    // The last argument turns off exceptions: a reply that is no JSON gives a
                    // discarded value, for which is_object() is false, and so counts as a fault.
                    const Json envelope = Json::parse(reply.toStdString(), nullptr, false);
                    // Success and refusal are both fine; a fault is a status other than 200 or a
                    // reply that is no object with an `error` key.
                    if (status != 200 || !envelope.is_object() || !envelope.contains("error"))
                        faults << QStringLiteral("%1 %2 -> %3")
                                      .arg(QLatin1StringView(endpoint),
                                           QString::fromStdString(variant.dump()))
                                      .arg(status);
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Sent without a token and compared byte for byte, so key order and spacing count.
        QCOMPARE(m_service.post(QStringLiteral("ping"), "{}"), QByteArray(R"({"error":"","data":true})"));
    }

    // The optional texts of a new animal and of an event may be left out: they are stored as "".
    void missingOptionalTextsAreEmpty() {
        Json cow = newCow();
        for (const char* key : {"name", "breed", "dam", "sire", "notes"})
            cow["cow"].erase(key);
        const Json added = call("addcow", cow);
        QCOMPARE(ServiceCalls::error(added), QString());
        const qint64 id = added["data"].get<qint64>();
        // In SQL, || with a null gives null, which would come out as an empty string. Four bars
        // and nothing else therefore prove that each of the five columns holds an empty text and
        // not null.
        QCOMPARE(
            scalar(QStringLiteral("SELECT name || '|' || breed || '|' || dam || '|' || sire || '|' || notes "
                                  "FROM animals WHERE id = ?"),
                   {id})
                .toString(),
            QStringLiteral("||||"));

        // Leaves out `info` and `not`, and also `deger2` and `latest`, which the call has to
        // accept.
        const Json event = {
            {"sid", kFarm},
            {"email", ""},
            {"event",
             {{"id", 0}, {"hid", id}, {"cat", "SK"}, {"date", today().toStdString()}, {"deger", 0}}}};
        const Json stored = call("addcowevt", event);
        QCOMPARE(ServiceCalls::error(stored), QString());
        // The single bar proves both texts empty and not null, as above.
        QCOMPARE(scalar(QStringLiteral("SELECT info || '|' || note FROM events WHERE id = ?"),
                        {stored["data"].get<qint64>()})
                     .toString(),
                 QStringLiteral("|"));
    }

    // Every date goes through one reader: a date-time counts by its day where a date is expected, a date is
    // midnight where a date-time is, and any other shape is svcerr_date.
    void datesAndDateTimes() {
        const QString day = today();
        // Milk is entered for a live animal whose state has sagmal 1, so that the date is what the
        // check turns on and not the choice of animal.
        const qint64 milking =
            scalar(
                QStringLiteral("SELECT s.animal_id FROM animal_state s JOIN animals a ON a.id = s.animal_id "
                               "WHERE a.farm_id = 1 AND a.status = 'live' AND s.sagmal = 1 LIMIT 1"))
                .toLongLong();
        QVERIFY(milking > 0);
        const auto milk = [&](const QString& date) {
            return ServiceCalls::error(
                call("addcowmilk",
                     {{"sid", kFarm},
                      {"milk",
                       {{"hid", milking}, {"milk", 11.0}, {"mdate", date.toStdString()}, {"period", "e"}}}}));
        };
        QCOMPARE(milk(day + QStringLiteral(" 18:30:00")), QString());
        // The newest row of period e must hold the day without 18:30:00.
        QCOMPARE(scalar(QStringLiteral("SELECT mdate FROM cow_milk WHERE animal_id = ? AND period = 'e' "
                                       "ORDER BY id DESC LIMIT 1"),
                        {milking})
                     .toString(),
                 day);
        const auto reminder = [&](const QString& date) {
            return ServiceCalls::error(call(
                "addnotif",
                {{"sid", kFarm}, {"hid", 0}, {"date", date.toStdString()}, {"title", "t"}, {"text", "x"}}));
        };
        QCOMPARE(reminder(day + QStringLiteral(" 23:59:59")), QString());
        // In turn: a T as separator, an impossible time, a day February lacks, missing leading
        // zeros, missing seconds, a trailing Z and no text at all.
        for (const char* bad : {"2024-01-01T10:00:00", "2024-01-01 25:99:99", "2024-02-30", "2024-1-1",
                                "2024-01-01 10:00", "2024-01-01 10:00:00Z", ""})
            QCOMPARE(reminder(QString::fromLatin1(bad)), QStringLiteral("svcerr_date"));

        // Moves the single cow into a `cows` array to make an addcowlist body. That endpoint
        // reports a bad row through its `success` count, so the count is returned, or -1 when the
        // reply has no data object. newCow() gives each list a new ear tag, so a 0 can't come from
        // a repeated one.
        const auto birth = [&](const char* dogum) {
            Json list = newCow();
            list["cow"]["dogum"] = dogum;
            list["cows"] = Json::array({list["cow"]});
            list.erase("cow");
            const Json reply = call("addcowlist", list);
            return reply["data"].is_object() ? reply["data"]["success"].get<int>() : -1;
        };
        QCOMPARE(birth("2024-01-01 10:00:00"), 1);
        QCOMPARE(birth("2024-01-01T10:00:00"), 0);
        QCOMPARE(birth("2024-01-01 25:99:99"), 0);

        const auto event = [&](const char* date) {
            return ServiceCalls::error(call(
                "addcowevt",
                {{"sid", kFarm},
                 {"email", ""},
                 {"event", {{"id", 0}, {"hid", milking}, {"cat", "DW"}, {"date", date}, {"deger", 0}}}}));
        };
        // The bare date is accepted as a date-time. The temporary byte array lives until the whole
        // expression ends, so the pointer passed to event() stays valid.
        QCOMPARE(event(day.toLatin1().constData()), QString());
        QCOMPARE(event("2025-06-01T10:00:00"), QStringLiteral("svcerr_date"));
    }

    // One row per text of every write endpoint: the text at its limit is stored whole, one character more
    // is svcerr_invalid and stores nothing.
    void textLimits_data() {
        QTest::addColumn<QString>("endpoint");
        // A JSON pointer to the text within the body, such as /cow/kupe.
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("stored"); // SQL giving the stored text of the write's record, "?" its id
        // Names each row after its endpoint and pointer, for example `addcow /cow/kupe`, as the
        // same pointer occurs under two endpoints.
        const auto row = [](const char* endpoint, const char* pointer, int limit, const char* stored) {
            QTest::addRow("%s %s", endpoint, pointer)
                << QString::fromLatin1(endpoint) << QString::fromLatin1(pointer) << limit
                << QString::fromLatin1(stored);
        };
        for (const char* endpoint : {"addcow", "editcow"}) {
            row(endpoint, "/cow/kupe", 60, "SELECT kupe FROM animals WHERE id = ?");
            row(endpoint, "/cow/name", 64, "SELECT name FROM animals WHERE id = ?");
            row(endpoint, "/cow/breed", 40, "SELECT breed FROM animals WHERE id = ?");
            row(endpoint, "/cow/dam", 100, "SELECT dam FROM animals WHERE id = ?");
            row(endpoint, "/cow/sire", 100, "SELECT sire FROM animals WHERE id = ?");
            row(endpoint, "/cow/notes", 2000, "SELECT notes FROM animals WHERE id = ?");
        }
        // addcowlist answers with an object instead of an id, so the record is taken to be the one
        // with the highest id, which holds as long as nothing else adds animals in between. %1
        // becomes the column name.
        const char* latest = "SELECT %1 FROM animals WHERE id = (SELECT max(id) FROM animals)";
        for (const auto& [key, limit, column] :
             {std::tuple{"kupe", 60, "kupe"}, std::tuple{"name", 64, "name"},
              std::tuple{"breed", 40, "breed"}, std::tuple{"dam", 100, "dam"},
              std::tuple{"sire", 100, "sire"}, std::tuple{"notes", 2000, "notes"}}) {
            const QByteArray pointer = "/cows/0/" + QByteArray(key);
            QTest::addRow("addcowlist %s", pointer.constData())
                << QStringLiteral("addcowlist") << QString::fromLatin1(pointer) << limit
                << QString::fromLatin1(latest).arg(QLatin1StringView(column));
        }
        row("addisposed", "/notes", 2000, "SELECT dis_notes FROM animals WHERE id = ?");
        row("addcowevt", "/event/info", 200, "SELECT info FROM events WHERE id = ?");
        row("addcowevt", "/event/not", 2000, "SELECT note FROM events WHERE id = ?");
        row("addnotif", "/title", 120, "SELECT title FROM reminders WHERE id = ?");
        row("addnotif", "/text", 2000, "SELECT text FROM reminders WHERE id = ?");
        row("addherd", "/herd/name", 64, "SELECT name FROM herds WHERE id = ?");
        // The account's row is fixed, so there is no ? for textLimits() to fill.
        row("updateinfo", "/name", 64, "SELECT isim FROM accounts WHERE id = 1");
        row("updateinfo", "/isletme", 64, "SELECT isletme FROM accounts WHERE id = 1");
        row("dlogin", "/device", 200, "SELECT device FROM accounts WHERE id = 1");
    }

    void textLimits() {
        QFETCH(QString, endpoint);
        QFETCH(QString, pointer);
        QFETCH(int, limit);
        QFETCH(QString, stored);
        const std::string email = kOwner.toStdString();
        // Called anew for each length, so the second request has its own cow or record rather than
        // one the first already disposed of. The return type is spelled out because a braced list
        // alone has no type to deduce.
        const auto body = [&]() -> Json {
            if (endpoint == u"addcow")
                return newCow();
            // Sends nothing of the cow but its id and the one text under test, so the edit must
            // accept a cow with its other keys missing.
            if (endpoint == u"editcow")
                return {{"sid", kFarm}, {"email", email}, {"cow", {{"hid", addedCow()}}}};
            if (endpoint == u"addcowlist") {
                Json list = newCow();
                list["cows"] = Json::array({list["cow"]});
                list.erase("cow");
                return list;
            }
            if (endpoint == u"addisposed")
                return {{"sid", kFarm},
                        {"hid", addedCow()},
                        {"sebep", "dis_sold"},
                        {"date", today().toStdString()}};
            if (endpoint == u"addcowevt")
                return {{"sid", kFarm},
                        {"email", ""},
                        {"event",
                         {{"id", 0},
                          {"hid", addedCow()},
                          {"cat", "DD"},
                          {"date", today().toStdString()},
                          {"deger", 0},
                          {"info", "i"},
                          {"not", "n"}}}};
            if (endpoint == u"addnotif")
                return {{"sid", kFarm},
                        {"hid", 0},
                        {"date", today().toStdString()},
                        {"title", "t"},
                        {"text", "x"}};
            if (endpoint == u"addherd")
                return {{"sid", kFarm}, {"herd", {{"id", 0}, {"name", "g"}, {"color", 2}, {"count", 0}}}};
            if (endpoint == u"updateinfo")
                return {{"sid", kFarm},
                        {"uid", 1},
                        {"email", email},
                        {"isletme", "TR0600012345"},
                        {"name", "Deniz Kaya"}};
            return ServiceCalls::loginBody(kOwner, QStringLiteral("Demo1234"));
        };
        const Json::json_pointer at(pointer.toStdString());
        // The accepted length goes first and the refused one last, so the check after the loop can
        // see whether the refused text replaced the stored one.
        for (const int length : {limit, limit + 1}) {
            Json sent = body();
            // A new tag for each length keeps a `kupe` from repeating an earlier one.
            const std::string text = filled(length, ++m_tag);
            // Writes to the pointer's place, adding the key where the body has none, as with
            // /notes of addisposed.
            sent[at] = text;
            const Json reply = m_calls.call(endpoint, sent, m_token);
            if (length > limit) {
                QCOMPARE(ServiceCalls::error(reply), QStringLiteral("svcerr_invalid"));
                continue;
            }
            QCOMPARE(ServiceCalls::error(reply), QString());
            // The id of the record written: the reply's for new records, the request's for the others.
            QVariant id =
                reply["data"].is_number_integer() ? QVariant(reply["data"].get<qint64>()) : QVariant();
            if (endpoint == u"editcow")
                id = sent["cow"]["hid"].get<qint64>();
            else if (endpoint == u"addisposed")
                id = sent["hid"].get<qint64>();
            // The addcowlist, updateinfo and dlogin queries have no placeholder, so they get no
            // value to bind.
            QVariantList values;
            if (stored.contains(u'?'))
                values << id;
            // Compares the whole text, so one that was cut short or damaged in encoding would
            // fail.
            QCOMPARE(scalar(stored, values).toString(), QString::fromStdString(text));
        }
        // The refused call changed nothing: the account still holds the accepted text.
        if (endpoint == u"dlogin" || endpoint == u"updateinfo")
            QCOMPARE(scalar(stored).toString().size(), limit);
    }
};

QTEST_GUILESS_MAIN(TestServiceBodies)
#include "tst_service_bodies.moc"
