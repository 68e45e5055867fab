// Calls that race each other on the real service: two password changes of one account at once, ids of
// deleted records, which a page still holding them must never find on a new record, reads answered beside
// a stream of writes, uploads whose caller loses its right or session while the picture is decoded, and
// stops while calls are under way or after reads on every reader.
#include "raw_client.h"
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QThread>
#include <QtTest>
#include <memory>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

// A picture that takes the service a good part of a second to decode and scale.
QByteArray largeJpeg() {
    // RGB32 keeps each pixel as one 32-bit QRgb, which is what allows the cast of a scan line to
    // QRgb below. At 6000 by 4500 the picture has 27 million pixels, about 108 MB once decoded,
    // while the JPEG sent over the wire is far smaller.
    QImage big(6000, 4500, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(big.scanLine(y));
        for (int x = 0; x < big.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, (x * y) % 256);
    }
    QByteArray bytes;
    // The buffer writes straight into bytes, so it is declared after it and goes away before it.
    // It has to be open for writing before save() can use it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    big.save(&buffer, "JPEG");
    return bytes;
}

// Builds the multipart body by hand. The boundary b0undary must match the one in the Content-Type
// header that uploadWhoseCallerChanged sends, and every part needs the empty line between its
// headers and its value. The hid field carries the picture's owner for both endpoints, an animal
// or a sire.
QByteArray photoForm(qint64 sid, qint64 hid, const QByteArray& file) {
    QByteArray body;
    // Only the first element spells out the pair type; the list takes its element type from it and
    // the other braces convert to it.
    for (const auto& [name, value] : {std::pair<QByteArray, QByteArray>{"sid", QByteArray::number(sid)},
                                      {"hid", QByteArray::number(hid)},
                                      {"name", "photo.jpg"}})
        body += "--b0undary\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    // The file goes last and its bytes are appended unchanged. The closing boundary has two more
    // dashes at its end, which is how a multipart body says that no part follows.
    body += "--b0undary\r\nContent-Disposition: form-data; name=\"img_file\"; filename=\"photo.jpg\"\r\n"
            "Content-Type: image/jpeg\r\n\r\n" +
            file + "\r\n--b0undary--\r\n";
    return body;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and most of them share m_service
// and its database, so records left by one test are there for the next. The two stop tests start a
// service of their own, because stopping the shared one would break whatever runs after them.
class TestServiceRaces : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    // Built from m_service, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    ServiceCalls m_calls{m_service};
    QByteArray m_owner;

    QString today() const { return QDate::currentDate().toString(Qt::ISODate); }

private slots:
    // Runs once before the tests. If a check fails here, Qt Test runs none of them, so they can
    // rely on a started service and on a token in m_owner.
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
        QVERIFY(!m_owner.isEmpty());
    }

    // Two sessions change the password at the same moment: one wins, the other is refused because the
    // winner revoked its session, and the winner's password is the one that works.
    void passwordChangesAtOnce() {
        const QString email = QStringLiteral("two.sessions@example.com");
        const qint64 id = m_calls.addAccount(email, "First123");
        QVERIFY(id > 0);
        QString current = QStringLiteral("First123");
        // Each round starts from the password that won the last one and signs in twice again, as
        // the sessions of the round before cannot be counted on. The round number in the new
        // passwords keeps them different from the current one: Left0xyz or Right0xyz, then
        // Left1xyz or Right1xyz.
        for (int round = 0; round < 12; ++round) {
            const QByteArray first = m_calls.token(email, current);
            const QByteArray second = m_calls.token(email, current);
            QVERIFY(!first.isEmpty() && !second.isEmpty());
            const QString passwords[] = {QStringLiteral("Left%1xyz").arg(round),
                                         QStringLiteral("Right%1xyz").arg(round)};
            // One connection for each session, and no answer is read until both requests are sent;
            // waiting for the first answer would put the two changes one after the other.
            RawClient clients[] = {RawClient(m_service.port()), RawClient(m_service.port())};
            for (int i = 0; i < 2; ++i) {
                QVERIFY(clients[i].connected());
                const Json body = {{"sid", id},
                                   {"uid", id},
                                   {"email", email.toStdString()},
                                   {"pass", current.toStdString()},
                                   {"newpass", passwords[i].toStdString()}};
                clients[i].send(rawRequest("/app1/changepass", jsonText(body), i == 0 ? first : second));
            }
            QStringList errors;
            for (RawClient& client : clients)
                errors << ServiceCalls::error(RawClient::envelopeOf(client.answer(10000)));
            // An empty error text means success, so exactly one of the two must be empty. With
            // errors of "" and "svcerr_session", indexOf gives 0: the refusal is errors[1], the
            // winning password passwords[0] and the losing one passwords[1].
            QCOMPARE(errors.count(QString()), 1);
            const QString lost = errors[errors.indexOf(QString()) == 0 ? 1 : 0];
            // Either refusal will do, since the test does not control how far the losing call has
            // come when the winner's change is stored.
            QVERIFY2(lost == u"svcerr_session" || lost == u"ProfileView_mevcutsifreerr", qPrintable(lost));
            const QString won = passwords[errors.indexOf(QString())];
            const QString other = passwords[1 - errors.indexOf(QString())];
            // The losing password must be refused as a wrong password, and only then is the
            // winning one tried, so a service that stored both or neither fails here.
            QCOMPARE(ServiceCalls::error(m_calls.login(email, other)), QStringLiteral("error_password"));
            QVERIFY(!m_calls.token(email, won).isEmpty());
            current = won;
            // Failed sign-ins of the loser count toward the limit; a fresh start per round keeps it clear.
            ServiceDb(m_service.dataDir()).exec(QStringLiteral("DELETE FROM attempts"));
        }
    }

    // A record deleted with the highest id of its table: the next new record gets a new id.
    void deletedIdsAreNotGivenAgain() {
        const Json herd = {{"sid", 1}, {"herd", {{"id", 0}, {"name", "Geçici"}, {"color", 4}, {"count", 0}}}};
        const qint64 group = m_calls.call(QStringLiteral("addherd"), herd, m_owner)["data"].get<qint64>();
        // The delete has to succeed before the second add. If the first group were still there, a
        // higher id would prove nothing.
        QCOMPARE(ServiceCalls::error(
                     m_calls.call(QStringLiteral("delherd"), {{"sid", 1}, {"herd", group}}, m_owner)),
                 QString());
        // SQLite by default gives a new row the highest id present plus one. If the deleted group
        // had id 7 and 6 is now the highest, that would be 7 again; the strict comparison asks for
        // 8 or more.
        QVERIFY(m_calls.call(QStringLiteral("addherd"), herd, m_owner)["data"].get<qint64>() > group);

        const Json task = {
            {"sid", 1}, {"hid", 0}, {"date", today().toStdString()}, {"title", "t"}, {"text", "x"}};
        const qint64 reminder = m_calls.call(QStringLiteral("addnotif"), task, m_owner)["data"].get<qint64>();
        QCOMPARE(ServiceCalls::error(
                     m_calls.call(QStringLiteral("notifdelete"), {{"sid", 1}, {"nid", reminder}}, m_owner)),
                 QString());
        QVERIFY(m_calls.call(QStringLiteral("addnotif"), task, m_owner)["data"].get<qint64>() > reminder);

        // Any live animal of farm 1 serves to carry the event, and the lowest id makes the choice
        // repeatable.
        const qint64 animal = ServiceDb(m_service.dataDir())
                                  .scalar(QStringLiteral("SELECT min(id) FROM animals WHERE farm_id = 1 AND "
                                                         "status = 'live'"))
                                  .toLongLong();
        const Json event = {
            {"sid", 1},
            {"email", ""},
            {"event",
             {{"id", 0}, {"hid", animal}, {"cat", "DW"}, {"date", today().toStdString()}, {"deger", 0}}}};
        const qint64 eid = m_calls.call(QStringLiteral("addcowevt"), event, m_owner)["data"].get<qint64>();
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("delcowevt"),
                                                  {{"sid", 1}, {"hid", animal}, {"eid", eid}}, m_owner)),
                 QString());
        QVERIFY(m_calls.call(QStringLiteral("addcowevt"), event, m_owner)["data"].get<qint64>() > eid);

        // The tables no endpoint deletes from yet keep the rule in the schema itself.
        const ServiceDb db(m_service.dataDir());
        for (const char* table : {"animals", "sires", "total_milk", "cow_milk", "fin_items", "farm_rules"}) {
            const QString name = QString::fromLatin1(table);
            // The test needs at least one row in each table. In an empty one max(id) is NULL and
            // becomes 0, nothing is copied, and the last comparison, 0 > 0, fails.
            const qint64 top = db.scalar(QStringLiteral("SELECT max(id) FROM %1").arg(name)).toLongLong();
            // A table made by CREATE TABLE AS takes over the columns but not the primary key or
            // other constraints, which is why the id can be set to NULL further down.
            QVERIFY(db.exec(
                QStringLiteral("CREATE TEMP TABLE kept AS SELECT * FROM %1 WHERE id = ?").arg(name), {top}));
            QVERIFY(db.exec(QStringLiteral("PRAGMA foreign_keys = OFF")));
            QVERIFY(db.exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(name), {top}));
            // A NULL id makes SQLite choose one on insert, as it does for a new record. All other
            // columns keep the values of a row the table has already accepted.
            QVERIFY(db.exec(QStringLiteral("UPDATE temp.kept SET id = NULL")));
            QVERIFY(db.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM temp.kept").arg(name)));
            // With rows 39 and 40, top is 40. After the delete a plain table would hand out 40
            // again, and only one that remembers its highest id goes on to 41.
            QVERIFY2(db.scalar(QStringLiteral("SELECT max(id) FROM %1").arg(name)).toLongLong() > top, table);
            // The temporary table lives as long as the connection, which all six tables share, so
            // the next CREATE would fail if it stayed.
            QVERIFY(db.exec(QStringLiteral("DROP TABLE temp.kept")));
        }
    }

    // Clients move animals between two groups while others page through one group: every acknowledged
    // move is seen by the mover's next read, and every page is one moment's view (its count, its rows and
    // the group's member count agree).
    void readsBesideWrites() {
        // The groups are new, so they start empty and hold only animals that the loop below moves
        // into them.
        auto addGroup = [this](const char* name) {
            const Json herd = {{"sid", 1}, {"herd", {{"id", 0}, {"name", name}, {"color", 2}, {"count", 0}}}};
            return m_calls.call(QStringLiteral("addherd"), herd, m_owner)["data"].get<qint64>();
        };
        const qint64 groups[] = {addGroup("Yan A"), addGroup("Yan B")};
        const Json page = m_calls.call(
            QStringLiteral("cowlist1"),
            {{"sid", 1}, {"list", "all"}, {"herd", -1}, {"page", 1}, {"order", "kayit"}}, m_owner)["data"];
        constexpr int kWriters = 4;
        constexpr int kReaders = 6;
        // Each writer has two animals of its own, so 4 writers need 8 rows. The page is read once
        // and serves only as a source of ids; it is not refreshed as the animals move.
        QVERIFY(page["cowlist"].size() >= std::size_t(2 * kWriters));

        std::vector<std::unique_ptr<RawClient>> writers;
        std::vector<std::unique_ptr<RawClient>> readers;
        for (int i = 0; i < kWriters + kReaders; ++i) {
            auto client = std::make_unique<RawClient>(m_service.port());
            QVERIFY(client->connected());
            (i < kWriters ? writers : readers).push_back(std::move(client));
        }
        // Reader r asks for groups[r % 2], three readers for each group. checkPages works out the
        // group in the same way, and each call of sendPages must be followed by one of checkPages,
        // so that no reader has two answers waiting.
        auto sendPages = [&] {
            for (int r = 0; r < kReaders; ++r) {
                const Json body = {
                    {"sid", 1}, {"list", "all"}, {"herd", groups[r % 2]}, {"page", 1}, {"order", "kupe"}};
                readers[std::size_t(r)]->send(rawRequest("/app1/cowlist1", jsonText(body), m_owner));
            }
        };
        auto checkPages = [&] {
            for (int r = 0; r < kReaders; ++r) {
                const Json data = RawClient::envelopeOf(readers[std::size_t(r)]->answer(10000))["data"];
                QVERIFY2(data.is_object(), "a page was not answered");
                // The count equals the number of rows only while the whole group fits on page 1.
                // At most 8 animals ever move, which keeps the groups small.
                QCOMPARE(data["count"].get<std::size_t>(), data["cowlist"].size());
                for (const Json& row : data["cowlist"]) {
                    QCOMPARE(row["herd"]["id"], Json(groups[r % 2]));
                    // Each row repeats its group's member count. If a move landed between counting
                    // and listing, a page could report 3 members and show 4 rows, or its rows
                    // could carry another count than the page.
                    QCOMPARE(row["herd"]["count"], data["count"]);
                }
            }
        };

        for (int round = 0; round < 16; ++round) {
            std::vector<std::pair<qint64, qint64>> moves; // animal, group
            for (int w = 0; w < kWriters; ++w) {
                // Writer w alternates between rows 2w and 2w + 1: the writers take rows 0, 2, 4, 6
                // in even rounds and 1, 3, 5, 7 in odd ones. No two of them touch the same animal,
                // so the group expected for each is certain.
                const qint64 animal = page["cowlist"][std::size_t(2 * w + round % 2)]["id"].get<qint64>();
                // The target changes every second round, which is each time the same animal comes
                // up again, so from its second turn on every move is a real change. Row 0 goes to
                // Yan A in round 0, to Yan B in round 2 and back in round 4. Adding w sends half
                // of the writers the other way.
                moves.emplace_back(animal, groups[(round / 2 + w) % 2]);
                const Json body = {{"sid", 1}, {"hid", animal}, {"herd", moves.back().second}};
                writers[std::size_t(w)]->send(rawRequest("/app1/updcowherd", jsonText(body), m_owner));
            }
            // The page reads go out before any move is confirmed, so that both are under way
            // together.
            sendPages();
            for (int w = 0; w < kWriters; ++w)
                QCOMPARE(RawClient::envelopeOf(writers[std::size_t(w)]->answer(10000))["data"],
                         Json("success"));
            checkPages();
            // The moves are all acknowledged by now, so each writer's read must show its new
            // group, even with another wave of page reads beside it.
            for (int w = 0; w < kWriters; ++w) {
                const Json body = {{"sid", 1}, {"hid", moves[std::size_t(w)].first}};
                writers[std::size_t(w)]->send(rawRequest("/app1/listcow", jsonText(body), m_owner));
            }
            sendPages();
            for (int w = 0; w < kWriters; ++w) {
                const Json row = RawClient::envelopeOf(writers[std::size_t(w)]->answer(10000))["data"];
                QCOMPARE(row["herd"]["id"], Json(moves[std::size_t(w)].second));
            }
            checkPages();
        }
    }

    // A read whose session must be written (its last use to record, or its end) is answered as any other,
    // and what it had to write is written.
    void readsThatMustWrite() {
        const ServiceDb db(m_service.dataDir());
        // A session of its own, since this test ends it; using m_owner would leave the tests after
        // it without a session.
        const QByteArray token =
            m_calls.token(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
        // The sessions table is searched by the SHA-256 of the token, not by the token itself.
        const QString hash = ServiceDb::sha256Hex(token);
        const QString longAgo = ServiceCalls::moment(-600);
        const Json list = {{"sid", 1}, {"list", "all"}, {"herd", -1}, {"page", 1}, {"order", "kupe"}};
        QVERIFY(db.exec(QStringLiteral("UPDATE auth_tokens SET last_used_at = ? WHERE token_hash = ?"),
                        {longAgo, hash}));
        const Json page = m_calls.call(QStringLiteral("cowlist1"), list, token);
        QCOMPARE(ServiceCalls::error(page), QString());
        QVERIFY(page["data"]["cowlist"].size() > 0);
        // The two moments are compared as text, which works as long as their form sorts in order
        // of time.
        QVERIFY(db.scalar(QStringLiteral("SELECT last_used_at FROM auth_tokens WHERE token_hash = ?"), {hash})
                    .toString() > longAgo);

        // The offset is in seconds: 15 * 86400 is 15 days back. The service must treat a session
        // unused for that long as ended, refuse the read and remove the row.
        QVERIFY(db.exec(QStringLiteral("UPDATE auth_tokens SET last_used_at = ? WHERE token_hash = ?"),
                        {ServiceCalls::moment(-15 * 86400), hash}));
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("cowlist1"), list, token)),
                 QStringLiteral("svcerr_session"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM auth_tokens WHERE token_hash = ?"), {hash})
                     .toInt(),
                 0);
    }

    // An upload checks its caller again when the decoded picture comes back: a member whose right was
    // taken away, or whose session was signed out, while the picture was decoded stores nothing.
    void uploadWhoseCallerChanged_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("error");
        // Two endpoints with two changes each give four rows. The expected error differs because a
        // member who lost the right still has a session, while one who signed out has none.
        for (const char* endpoint : {"addcowimg", "addsireimg"}) {
            QTest::addRow("%s, right taken away", endpoint) << endpoint << "right" << "cattle_noedit_yetki";
            QTest::addRow("%s, signed out", endpoint) << endpoint << "signout" << "svcerr_session";
        }
    }
    void uploadWhoseCallerChanged() {
        QFETCH(QString, endpoint);
        QFETCH(QString, change);
        QFETCH(QString, error);
        // Static, so the costly picture is made once and shared by all four rows.
        static const QByteArray file = largeJpeg();
        QVERIFY(file.size() < 10 * 1024 * 1024);
        const ServiceDb db(m_service.dataDir());
        const bool sire = endpoint == u"addsireimg";
        // Picks the lowest sire or live animal of farm 1 that has no photo yet. If there is none,
        // min() is NULL, the id becomes 0 and the check below stops the test.
        const qint64 owner =
            sire ? db.scalar(QStringLiteral("SELECT min(s.id) FROM sires s WHERE s.farm_id = 1 AND NOT EXISTS "
                                            "(SELECT 1 FROM photos p WHERE p.owner_kind = 'sire' AND p.owner_id = s.id)"))
                       .toLongLong()
                 : db.scalar(QStringLiteral("SELECT min(a.id) FROM animals a WHERE a.farm_id = 1 AND a.status = 'live' "
                                            "AND NOT EXISTS (SELECT 1 FROM photos p WHERE p.owner_kind = 'animal' "
                                            "AND p.owner_id = a.id)"))
                       .toLongLong();
        QVERIFY(owner > 0);
        const QString folder =
            m_service.dataDir() + (sire ? QStringLiteral("/sireimages/1") : QStringLiteral("/cowimages/1"));
        // Counts both the photo records and the files in the farm's folder, hidden ones included,
        // so that a file left behind without a record is noticed too.
        const auto stored = [&] {
            return std::make_pair(
                db.scalar(QStringLiteral("SELECT count(*) FROM photos WHERE farm_id = 1")).toInt(),
                QDir(folder).entryList(QDir::Files | QDir::Hidden).size());
        };
        const auto before = stored();

        // These rights include hw, the one that is taken away later. They are set at the start of
        // each row, so a row that failed before its last line does not spoil the next.
        const Json staffRights{{"sid", 1},
                               {"user", "staff@example.com"},
                               {"yetki", {{"hr", 1}, {"hw", 1}, {"hmw", 1}, {"mr", 1}}}};
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("syncedit"), staffRights, m_owner)), QString());
        const QByteArray staff = m_calls.token(QStringLiteral("staff@example.com"), QStringLiteral("Staff1234"));
        QVERIFY(!staff.isEmpty());
        // The upload's session check records a last use that is old: that write shows the upload has reached
        // the writer and gone to the decoding, so the change below is stored while the picture is decoded.
        const QString hash = ServiceDb::sha256Hex(staff);
        const QString longAgo = ServiceCalls::moment(-600);
        QVERIFY(db.exec(QStringLiteral("UPDATE auth_tokens SET last_used_at = ? WHERE token_hash = ?"),
                        {longAgo, hash}));
        // Two connections, because the uploader's is taken up by the pending upload while the
        // change has to be sent and answered.
        RawClient uploader(m_service.port());
        RawClient changer(m_service.port());
        QVERIFY(uploader.connected() && changer.connected());
        uploader.send(rawRequest("/app1/" + endpoint.toLatin1(), photoForm(1, owner, file), staff,
                                 "multipart/form-data; boundary=b0undary"));
        QTRY_VERIFY_WITH_TIMEOUT(
            db.scalar(QStringLiteral("SELECT last_used_at FROM auth_tokens WHERE token_hash = ?"), {hash}).toString() >
                longAgo,
            10000);
        if (change == u"right") {
            // A copy with only hw removed, so the refusal can come from nothing else; staffRights
            // stays whole for restoring the member at the end.
            Json withoutHw = staffRights;
            withoutHw["yetki"].erase("hw");
            changer.send(rawRequest("/app1/syncedit", jsonText(withoutHw), m_owner));
        }
        else
            changer.send(rawRequest("/app1/dlogout", "{}", staff));
        // The change must be acknowledged before the uploader is looked at. If the upload had been
        // answered by then, the two would not have overlapped and the row would prove nothing.
        QCOMPARE(ServiceCalls::error(RawClient::envelopeOf(changer.answer(10000))), QString());
        QVERIFY2(!uploader.poll(), "the picture was decoded before the change was stored");
        const Json answer = RawClient::envelopeOf(uploader.answer(30000));
        QCOMPARE(ServiceCalls::error(answer), error);
        QCOMPARE(answer["data"], Json(nullptr));
        // The error alone is not enough: the numbers of records and files must also be what they
        // were before the upload.
        QCOMPARE(stored(), before);
        QCOMPARE(ServiceCalls::error(m_calls.call(QStringLiteral("syncedit"), staffRights, m_owner)), QString());
    }

    // Stopped after reads ran on every reader and on the network threads, the service closes each thread's
    // connection on that thread before it exits: exit code 0, and a sanitizer build reports nothing.
    void stopAfterReadsOnEveryReader() {
        ServiceProcess service;
        // Turned on before the start, so that the output holds whatever the service prints from
        // its first moment to its exit.
        service.setCaptureOutput(true);
        QVERIFY(service.start());
        ServiceCalls calls{service};
        const QByteArray token = calls.token(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
        QVERIFY(!token.isEmpty());
        // More reads at once than there are readers, several rounds.
        const int clients = 2 * std::max(QThread::idealThreadCount(), 2);
        std::vector<std::unique_ptr<RawClient>> readers;
        for (int i = 0; i < clients; ++i) {
            readers.push_back(std::make_unique<RawClient>(service.port()));
            QVERIFY(readers.back()->connected());
        }
        // Reads of the reader pool and quick reads that the network threads run on their own connections.
        const std::pair<QByteArray, Json> reads[] = {
            {"/app1/cowlist1", {{"sid", 1}, {"list", "all"}, {"herd", -1}, {"page", 1}, {"order", "kupe"}}},
            {"/app1/summary", {{"sid", 1}, {"email", ""}, {"yetki", Json::object()}}},
            {"/app1/sidsettings", {{"sid", 1}, {"email", ""}}},
        };
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i < clients; ++i) {
                // Shifts the three reads by one each round: client 0 sends cowlist1, summary,
                // sidsettings and cowlist1 again. Every round thus mixes all three kinds, and each
                // client sends each of them at least once.
                const auto& [path, body] = reads[std::size_t(i + round) % std::size(reads)];
                readers[std::size_t(i)]->send(rawRequest(path, jsonText(body), token));
            }
            for (const std::unique_ptr<RawClient>& reader : readers)
                QCOMPARE(ServiceCalls::error(RawClient::envelopeOf(reader->answer(20000))), QString());
        }
        // The output is read only after the stop, because leak reports and Qt's warnings about
        // database connections still in use appear while the process shuts down.
        QVERIFY(service.stop());
        const QByteArray output = service.output();
        // The first three texts are marks of sanitizer reports. The last one catches Qt's warnings
        // about connections, which a build without sanitizers prints as well.
        for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error", "QSqlDatabase"})
            QVERIFY2(!output.contains(report), output.constData());
    }

    // SIGTERM while reads and writes are under way: the service ends by itself, and what it acknowledged
    // is stored.
    void stopWithCallsUnderWay() {
        ServiceProcess service;
        QVERIFY(service.start());
        ServiceCalls calls{service};
        const QByteArray token = calls.token(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
        const Json page = calls.call(
            QStringLiteral("cowlist1"),
            {{"sid", 1}, {"list", "all"}, {"herd", -1}, {"page", 1}, {"order", "kupe"}}, token)["data"];
        const qint64 animal = page["cowlist"][0]["id"].get<qint64>();
        std::vector<std::unique_ptr<RawClient>> clients;
        // Every fourth client writes: 0, 4, 8, 12, 16 and 20 add an event and the other 18 read.
        // All requests are sent before any answer is read.
        for (int i = 0; i < 24; ++i) {
            auto client = std::make_unique<RawClient>(service.port());
            QVERIFY(client->connected());
            const bool writes = i % 4 == 0;
            const Json body =
                writes ? Json{{"sid", 1},
                              {"email", ""},
                              {"event",
                               {{"id", 0},
                                {"hid", animal},
                                {"cat", "DW"},
                                {"date", today().toStdString()},
                                {"deger", 0},
                                {"not", "stop " + std::to_string(i)}}}}
                       : Json{{"sid", 1}, {"list", "all"}, {"herd", -1}, {"page", 1}, {"order", "kupe"}};
            client->send(rawRequest(writes ? "/app1/addcowevt" : "/app1/cowlist1", jsonText(body), token));
            clients.push_back(std::move(client));
        }
        std::vector<qint64> acknowledged;
        // Waits for the writes of clients 0 and 4 only, so at least two events are known to be
        // acknowledged when the stop comes, while other calls may still be unfinished.
        for (int i = 0; i < 8; i += 4) {
            const Json envelope = RawClient::envelopeOf(clients[std::size_t(i)]->answer(10000));
            QCOMPARE(ServiceCalls::error(envelope), QString());
            acknowledged.push_back(envelope["data"].get<qint64>());
        }
        QVERIFY(service.stop());
        // Collects the writes of clients 8, 12, 16 and 20 after the process has ended. An answer
        // that got out in time can still be read from the socket, so a short wait is enough. A
        // missing answer or an error is no failure, as such a write was never acknowledged.
        for (std::size_t i = 8; i < clients.size(); i += 4) {
            const Json envelope = RawClient::envelopeOf(clients[i]->answer(100));
            if (envelope.is_object() && ServiceCalls::error(envelope).isEmpty())
                acknowledged.push_back(envelope["data"].get<qint64>());
        }
        // Opened after the stop, so it sees what the ended service left in its data folder, not
        // what a running one might still have to write.
        const ServiceDb db(service.dataDir());
        for (const qint64 event : acknowledged)
            QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM events WHERE id = ?"), {event}).toInt(),
                     1);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed; QImage works without one. The
// moc output is included below because the class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestServiceRaces)
#include "tst_service_races.moc"
