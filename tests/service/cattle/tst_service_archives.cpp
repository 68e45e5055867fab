// The deleted and disposed archives on the real service: listing, restoring inside and outside their
// windows, the ear-tag check, deleting for good, the purge of expired deletions at start, the dashboard's
// counts against the lists, and the refusals of every archive endpoint.
#include "farm_fixture.h"
#include "service_calls.h"
#include "service_process.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

constexpr qint64 kFarm = 4;
// A farm the owner has no access to: calls that name it are refused with svcerr_farm.
constexpr qint64 kOtherFarm = 3;
const QString kOwner = QStringLiteral("newcomer@example.com");

// The farm's clock: the owner signs in at UTC+3.
QString farmMoment(qint64 secondsFromNow) {
    // The three hours are added to UTC by hand and the text carries no zone. A negative argument
    // gives a past moment: -3600 is one hour ago.
    return QDateTime::currentDateTimeUtc().addSecs(3 * 3600 + secondsFromNow).toString(
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

class TestServiceArchives : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    // Built from `m_service`, so it has to be declared after it; members are initialised in the
    // order of declaration.
    ServiceCalls m_calls{m_service};
    // Stays empty until initTestCase has started the service, so the helpers that go through it
    // can't be used earlier.
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;
    QByteArray m_reader;  // hr only
    QByteArray m_nobody;  // a member without rights
    qint64 m_deleted = 0; // restorable
    qint64 m_disposed = 0;
    // Animals of the other farm. Sent together with the owner's own farm id, they show that an id
    // is looked up within the farm named in the call.
    qint64 m_foreignDeleted = 0;
    qint64 m_foreignDisposed = 0;

    // Calls as the owner and returns the whole envelope, error included, for tests that expect a
    // refusal.
    Json call(const char* endpoint, const Json& body) {
        return m_calls.call(QString::fromLatin1(endpoint), body, m_owner);
    }
    // For calls that must succeed: checks that the envelope has no error and unwraps its data.
    Json data(const char* endpoint, const Json& body) {
        const Json envelope = call(endpoint, body);
        // QCOMPARE leaves the enclosing function with a bare return, which a function returning
        // Json can't have, so it sits in a lambda. A failure is recorded, but the helper still
        // goes on and returns the data.
        [&] { QCOMPARE(ServiceCalls::error(envelope), QString()); }();
        return envelope["data"];
    }
    Json dellist() { return data("dellist", {{"sid", kFarm}, {"email", kOwner.toStdString()}}); }
    // The year goes out as text, because the endpoint refuses a JSON number with svcerr_invalid.
    Json dislist(int year) {
        return data("dislist", {{"sid", kFarm}, {"email", kOwner.toStdString()}, {"year", QString::number(year).toStdString()}});
    }
    Json summary() { return data("summary", {{"sid", kFarm}, {"email", kOwner.toStdString()}}); }
    // Reads the stored status straight from the database, so the service's own replies are checked
    // against an independent source.
    QString status(qint64 id) {
        return m_farm->db().scalar(QStringLiteral("SELECT status FROM animals WHERE id = ?"), {id}).toString();
    }
    // Photos refer to their animal by `owner_id`, the other tables by `animal_id`. Table and
    // column names are put into the text because SQL placeholders can't stand for names; the id is
    // bound as usual.
    qint64 count(const QString& table, qint64 animal) {
        const QString column = table == "photos" ? QStringLiteral("owner_id") : QStringLiteral("animal_id");
        return m_farm->db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {animal})
            .toLongLong();
    }
    // Sums up the stored state in one text: tag, status, group and disposal date of the animals of
    // all farms, then the number of events. IFNULL is needed because joining a NULL would make
    // that animal's whole entry NULL, and group_concat leaves NULLs out. Milk, photos, reminders
    // and notes are not part of it.
    QString fingerprint() {
        return m_farm->db()
            .scalar(QStringLiteral("SELECT group_concat(id || '|' || kupe || '|' || status || '|' || "
                                   "IFNULL(herd_id, '-') || '|' || IFNULL(dis_date, '-'), ';') FROM animals"))
            .toString() +
               m_farm->db().scalar(QStringLiteral("SELECT COUNT(*) FROM events")).toString();
    }
    // Compares the dashboard's two counters with the lengths of the lists, taking the current year
    // for disposals. Tests call it after each step that moves an animal between the archives. Its
    // failures are recorded but don't stop the calling test.
    void countsAgree() {
        const Json s = summary();
        QCOMPARE(s["deleted"], Json(dellist().size()));
        QCOMPARE(s["disposed"], Json(dislist(QDate::currentDate().year()).size()));
    }
    // Creates the animal as deleted and writes the moment itself, since a real deletion through
    // the service could only be as old as the test run. `milk` is the stored choice for the later
    // purge: 1 drops the milk records, 0 keeps them.
    qint64 deletedAnimal(const QString& tag, qint64 secondsAgo, int milk) {
        const qint64 id = m_farm->animal(tag, 0, 1500, {}, QStringLiteral("deleted"));
        m_farm->db().exec(QStringLiteral("UPDATE animals SET deleted_at = ?, deleted_milk = ? WHERE id = ?"),
                          {farmMoment(-secondsAgo), milk, id});
        return id;
    }
    // The disposal date is set directly, so that an animal can be placed on either side of the 365
    // days. The insert goes through a fixture of the wanted farm, while the update can use
    // `m_farm` for both farms because they share one database.
    qint64 disposedAnimal(const QString& tag, int daysAgo, qint64 farm = kFarm) {
        FarmFixture other(m_calls, m_service.dataDir(), farm);
        const qint64 id = (farm == kFarm ? *m_farm : other).animal(tag, 0, 1500, {}, QStringLiteral("disposed"));
        m_farm->db().exec(QStringLiteral("UPDATE animals SET dis_date = ?, dis_reason = 'dis_sold' WHERE id = ?"),
                          {m_farm->day(daysAgo), id});
        return id;
    }
    // A photo row with its file, as an upload leaves them.
    QString photo(qint64 animal, const QString& file) {
        // The folder is named after the farm, which is the place the service looks in when it
        // removes an animal's files.
        const QString folder = m_service.dataDir() + QStringLiteral("/cowimages/") + QString::number(kFarm);
        QDir().mkpath(folder);
        QFile f(folder + QLatin1Char('/') + file);
        f.open(QIODevice::WriteOnly);
        // Four bytes are enough, as the tests look only at whether the file exists. The returned
        // path lets them check that later.
        f.write("jpeg");
        f.close();
        m_farm->db().exec(QStringLiteral("INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, "
                                         "created_at) VALUES (?, 'animal', ?, ?, ?, 1, ?)"),
                          {kFarm, animal, file, m_farm->day(0), m_farm->day(0)});
        return f.fileName();
    }
    // The column name `end` is quoted because END is a keyword in SQL.
    void reminder(qint64 animal) {
        m_farm->db().exec(QStringLiteral("INSERT INTO reminders (farm_id, animal_id, kind, title, text, start, \"end\", "
                                         "created_at) VALUES (?, ?, 'manual', 't', 'x', ?, ?, ?)"),
                          {kFarm, animal, m_farm->day(0), m_farm->day(0), m_farm->day(0)});
    }
    // One row per call, so a later count is 1 when the milk was kept and 0 when it was dropped.
    void milk(qint64 animal) {
        m_farm->db().exec(QStringLiteral("INSERT INTO cow_milk (farm_id, animal_id, mdate, period, milk) "
                                         "VALUES (?, ?, ?, 'm', 1250)"), // hundredths
                          {kFarm, animal, m_farm->day(5)});
    }

private slots:
    // The order matters: the service must run before it can issue a token, and the fixture must
    // exist before it can add members and animals. The two animals of farm 4 stay untouched
    // through the refusals and are counted again by later tests.
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(kOwner, QStringLiteral("Newcomer1"));
        QVERIFY(!m_owner.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        m_reader = m_farm->member(QStringLiteral("reader@example.com"), {QStringLiteral("hr")});
        m_nobody = m_farm->member(QStringLiteral("nobody@example.com"), {QStringLiteral("mr")});
        QVERIFY(!m_reader.isEmpty() && !m_nobody.isEmpty());
        // One hour old, so well inside the 72 hours; it is the third entry that deleteListRestore
        // expects in the list.
        m_deleted = deletedAnimal(QStringLiteral("TR100"), 3600, 0);
        m_disposed = disposedAnimal(QStringLiteral("TR101"), 10);
        m_foreignDeleted = FarmFixture(m_calls, m_service.dataDir(), kOtherFarm)
                               .animal(QStringLiteral("X100"), 0, 900, {}, QStringLiteral("deleted"));
        // The fixture's insert leaves the moment of deletion to be set. One minute ago keeps this
        // animal inside its window, so its refusals can't be due to age.
        m_farm->db().exec(QStringLiteral("UPDATE animals SET deleted_at = ? WHERE id = ?"),
                          {farmMoment(-60), m_foreignDeleted});
        m_foreignDisposed = disposedAnimal(QStringLiteral("X101"), 10, kOtherFarm);
        m_farm->rederive();
    }

    // Nothing may be stored by a refused call.
    void refusals_data() {
        // Qt Test calls this after initTestCase, so the ids put into the bodies are already known.
        // The loop gives 22 rows, three for each of the six endpoints and one more for the four
        // that take an animal; seven single rows follow.
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // Builds a complete, well-formed body for the endpoint, so that a row's refusal has just
        // the cause it names. The last branch serves both disdelete and disback.
        const auto body = [this](const QString& endpoint, qint64 sid, bool foreign, const char* email) {
            Json json{{"sid", sid}};
            // undodelcow is the one endpoint here that works on deleted animals; the others with a
            // `hid` get a disposed one, or they would answer svcerr_notfound for the wrong reason.
            const bool deletedOne = endpoint == "undodelcow";
            const qint64 hid = deletedOne ? (foreign ? m_foreignDeleted : m_deleted)
                                          : (foreign ? m_foreignDisposed : m_disposed);
            if (endpoint == "dellist")
                json["email"] = email;
            else if (endpoint == "dislist")
                json.update({{"email", email}, {"year", QString::number(QDate::currentDate().year()).toStdString()}});
            else if (endpoint == "discowevents")
                json.update({{"email", email}, {"hid", hid}});
            else if (endpoint == "undodelcow")
                json["hid"] = hid;
            else
                json.update({{"hid", hid}, {"milk", 0}});
            return QByteArray::fromStdString(json.dump());
        };
        // These three need the right to read the herd. The rest change data, and for them even the
        // member with `hr` is refused, with a different error.
        const QStringList reads{"dellist", "dislist", "discowevents"};
        for (const char* key : {"dellist", "undodelcow", "dislist", "discowevents", "disdelete", "disback"}) {
            const QString endpoint = QString::fromLatin1(key);
            // Held in a variable because `data()` points into it, and the pointer is used by
            // several addRow calls below.
            const QByteArray name = endpoint.toLatin1();
            const bool read = reads.contains(endpoint);
            QTest::addRow("%s no token", name.data())
                << endpoint << "none" << body(endpoint, kFarm, false, "newcomer@example.com") << "svcerr_session";
            // Farm and animal belong together here, so the caller's missing access to the farm is
            // the only thing wrong.
            QTest::addRow("%s another farm", name.data())
                << endpoint << "owner" << body(endpoint, kOtherFarm, true, "newcomer@example.com") << "svcerr_farm";
            // The owner's own farm with a foreign id. It is answered as not found, the same as an
            // id that doesn't exist. The two lists take no animal and have no such row.
            if (endpoint != "dellist" && endpoint != "dislist")
                QTest::addRow("%s another farm's animal", name.data())
                    << endpoint << "owner" << body(endpoint, kFarm, true, "newcomer@example.com") << "svcerr_notfound";
            if (read)
                QTest::addRow("%s no herd read", name.data())
                    << endpoint << "nobody" << body(endpoint, kFarm, false, "nobody@example.com") << "svcerr_right";
            else
                QTest::addRow("%s no herd write", name.data())
                    << endpoint << "reader" << body(endpoint, kFarm, false, "reader@example.com")
                    << "cattle_noedit_yetki";
        }
        const auto json = [](const Json& j) { return QByteArray::fromStdString(j.dump()); };
        // The three year rows cover a text that is too short, a year before the accepted range and
        // a wrong JSON type, the last with a year that would pass as text.
        QTest::addRow("dislist year of two digits")
            << "dislist" << "owner" << json({{"sid", kFarm}, {"email", "newcomer@example.com"}, {"year", "25"}})
            << "svcerr_invalid";
        QTest::addRow("dislist year 1989")
            << "dislist" << "owner" << json({{"sid", kFarm}, {"email", "newcomer@example.com"}, {"year", "1989"}})
            << "svcerr_invalid";
        QTest::addRow("dislist year as a number")
            << "dislist" << "owner" << json({{"sid", kFarm}, {"email", "newcomer@example.com"}, {"year", 2025}})
            << "svcerr_invalid";
        // The next three rows cross the archives: an id from one is unknown to the endpoints of
        // the other, though the animal exists in this farm.
        QTest::addRow("discowevents of a deleted animal")
            << "discowevents" << "owner" << json({{"sid", kFarm}, {"email", "newcomer@example.com"}, {"hid", m_deleted}})
            << "svcerr_notfound";
        QTest::addRow("undodelcow of a disposed animal")
            << "undodelcow" << "owner" << json({{"sid", kFarm}, {"hid", m_disposed}}) << "svcerr_notfound";
        QTest::addRow("disback of a deleted animal")
            << "disback" << "owner" << json({{"sid", kFarm}, {"hid", m_deleted}, {"milk", 0}}) << "svcerr_notfound";
        // The tests use 0 and 1 as valid choices; another number is refused, not read as yes.
        QTest::addRow("disdelete milk 2")
            << "disdelete" << "owner" << json({{"sid", kFarm}, {"hid", m_disposed}, {"milk", 2}}) << "svcerr_invalid";
    }
    void refusals() {
        QFETCH(QString, endpoint);
        QFETCH(QString, who);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        // Taken right before the call, because it covers all farms and other tests add animals to
        // them.
        const QString before = fingerprint();
        // A name other than the three gives an empty token, which is how the rows with "none" call
        // without a session.
        const QByteArray token = who == "owner"    ? m_owner
                                 : who == "reader" ? m_reader
                                 : who == "nobody" ? m_nobody
                                                   : QByteArray();
        // The raw form sends the bytes as the row built them, so wrong types reach the service
        // unchanged.
        const Json envelope = m_calls.callRaw(endpoint, body, token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        QCOMPARE(envelope["data"], Json(nullptr));
        QCOMPARE(fingerprint(), before);
    }

    // Deleted with and without its milk, listed newest first and counted; restored into its group with its
    // events.
    void deleteListRestore() {
        // Taken before the deletions, so the test can expect exactly two more whatever the setup
        // holds.
        const Json before = summary();
        QVERIFY(m_farm->db().exec(QStringLiteral("INSERT INTO herds (farm_id, name, color, created_at) VALUES (?, 'G', 1, ?)"),
                                  {kFarm, m_farm->day(0)}));
        // The group just inserted has the highest id.
        const qint64 herd = m_farm->db().scalar(QStringLiteral("SELECT max(id) FROM herds")).toLongLong();
        const qint64 cow = m_farm->animal(QStringLiteral("TR110"), 0, 1200, herd);
        const qint64 heifer = m_farm->animal(QStringLiteral("TR111"), 0, 500);
        // Two events, so their number can be checked after the restore. The first listing is
        // expected to hold a single date for this cow all the same.
        m_farm->event(cow, "AY", 20);
        m_farm->event(cow, "DW", 10);
        m_farm->rederive();
        // The milk choice differs between the two animals but makes no difference to the listing.
        QCOMPARE(data("addelete", {{"sid", kFarm}, {"hid", cow}, {"milk", 1}}), Json(true));
        QCOMPARE(data("addelete", {{"sid", kFarm}, {"hid", heifer}, {"milk", 0}}), Json(true));
        const Json list = dellist();
        // The two new ones and the animal deleted in the setup. The other farm's deleted animal
        // must not appear.
        QCOMPARE(list.size(), std::size_t(3));
        QCOMPARE(list[0]["hid"], Json(heifer)); // the same second: the later id first
        QCOMPARE(list[1]["hid"], Json(cow));
        QCOMPARE(list[1]["kupe"], Json("TR110"));
        QCOMPARE(list[1]["name"], Json("TR110 adı"));
        // Counts the text of the key in the whole row: one "date" although the cow has two events.
        QCOMPARE(QByteArray::fromStdString(list[1].dump()).count("\"date\":\""), 1);
        QCOMPARE(list[2]["hid"], Json(m_deleted));
        QCOMPARE(summary()["deleted"], Json(before["deleted"].get<qint64>() + 2));
        countsAgree();

        QCOMPARE(data("undodelcow", {{"sid", kFarm}, {"hid", cow}}), Json(true));
        QCOMPARE(status(cow), QStringLiteral("live"));
        // The group was kept through the deletion, which is why the cow returns to it and the
        // filtered list below finds it again.
        QCOMPARE(m_farm->db().scalar(QStringLiteral("SELECT herd_id FROM animals WHERE id = ?"), {cow}), QVariant(herd));
        QCOMPARE(data("cowdetails", {{"sid", kFarm}, {"hid", cow}})["events"].size(), std::size_t(2));
        const Json rows = data("cowlist1", {{"sid", kFarm}, {"list", "all"}, {"herd", herd}, {"page", 1}, {"order", "kupe"}});
        QCOMPARE(rows["count"], Json(1));
        // The heifer and the animal from the setup are left.
        QCOMPARE(dellist().size(), std::size_t(2));
        countsAgree();
    }

    // Outside its 72 hours a deleted animal is neither listed nor restorable.
    void restoreAfterTheWindowIsRefused() {
        // The two ages lie one hour on either side of the 72-hour limit, enough room for the time
        // the test itself takes.
        const qint64 late = deletedAnimal(QStringLiteral("TR120"), 73 * 3600, 0);
        const qint64 inTime = deletedAnimal(QStringLiteral("TR121"), 71 * 3600, 0);
        const Json list = dellist();
        // Looks for the ids and not for a length, because animals of earlier tests are still in
        // the list.
        QVERIFY(std::none_of(list.begin(), list.end(), [&](const Json& r) { return r["hid"] == Json(late); }));
        QVERIFY(std::any_of(list.begin(), list.end(), [&](const Json& r) { return r["hid"] == Json(inTime); }));
        const QString before = fingerprint();
        // The row still exists as deleted, so the answer is svcerr_state and not svcerr_notfound.
        QCOMPARE(ServiceCalls::error(call("undodelcow", {{"sid", kFarm}, {"hid", late}})), QStringLiteral("svcerr_state"));
        QCOMPARE(fingerprint(), before);
        countsAgree();
    }

    // At start, expired deletions lose events, reminders and photos; milk stays only when it was to be kept;
    // the row keeps its tag and name. A deletion inside its window keeps everything.
    void purgeAtStart() {
        // Both expired animals are one hour past the limit and differ only in the milk choice. The
        // young one has milk set to 1 as well, which shows that the choice takes effect at the
        // purge and not before.
        const qint64 keepMilk = deletedAnimal(QStringLiteral("TR130"), 73 * 3600, 0);
        const qint64 dropMilk = deletedAnimal(QStringLiteral("TR131"), 73 * 3600, 1);
        const qint64 young = deletedAnimal(QStringLiteral("TR132"), 70 * 3600, 1);
        QStringList files;
        // Gives each of the three one event, one reminder, one milk row and one photo. `files`
        // follows the same order: 0 and 1 are the expired animals, 2 is the young one.
        for (const qint64 id : {keepMilk, dropMilk, young}) {
            m_farm->event(id, "AY", 30);
            reminder(id);
            milk(id);
            files << photo(id, QStringLiteral("p%1.jpg").arg(id));
        }
        // The purge runs when the service starts, so it needs a real stop and restart. The
        // database and the data folder stay, and the owner's token from before is used again
        // below.
        m_service.stop();
        QVERIFY(m_service.restart());
        for (const qint64 id : {keepMilk, dropMilk}) {
            QCOMPARE(status(id), QStringLiteral("purged"));
            QCOMPARE(count(QStringLiteral("events"), id), 0);
            QCOMPARE(count(QStringLiteral("reminders"), id), 0);
            QCOMPARE(count(QStringLiteral("photos"), id), 0);
        }
        QVERIFY(!QFile::exists(files[0]) && !QFile::exists(files[1]));
        // The choice was 0 for this animal and 1 for the next: one keeps its milk row, the other
        // loses it.
        QCOMPARE(count(QStringLiteral("cow_milk"), keepMilk), 1);
        QCOMPARE(count(QStringLiteral("cow_milk"), dropMilk), 0);
        QCOMPARE(m_farm->db().rows(QStringLiteral("SELECT kupe, name FROM animals WHERE id = ?"), {keepMilk}).value(0),
                 (QVariantList{"TR130", "TR130 adı"}));
        QCOMPARE(status(young), QStringLiteral("deleted"));
        QCOMPARE(count(QStringLiteral("events"), young), 1);
        QCOMPARE(count(QStringLiteral("cow_milk"), young), 1);
        QVERIFY(QFile::exists(files[2]));
        // A purged animal's tag is free again.
        const Json calf{{"hid", -1}, {"name", ""}, {"kupe", "TR130"}, {"gender", 0}, {"dogum", m_farm->day(3).toStdString()},
                        {"breed", ""}, {"dam", ""}, {"sire", ""}, {"notes", ""}};
        // The `hid` of -1 asks for a new animal, and the reply is its number. If the purged row
        // still held the tag, the call would end in an error instead.
        QVERIFY(data("addcow", {{"sid", kFarm}, {"email", kOwner.toStdString()}, {"cow", calf}}).is_number_integer());
    }

    // A disposal lands in this year's archive with its events, newest first; it comes back within 365 days,
    // not after, and not while its tag is taken; a delete for good is final.
    void disposedArchive() {
        const qint64 cow = m_farm->animal(QStringLiteral("TR140"), 0, 1300);
        m_farm->event(cow, "AY", 50);
        m_farm->event(cow, "DW", 20);
        m_farm->rederive();
        // Gives the animal a note that differs from the one sent with the disposal, so the check
        // below can tell which of the two is listed.
        QVERIFY(
            m_farm->db().exec(QStringLiteral("UPDATE animals SET notes = 'own notes' WHERE id = ?"), {cow}));
        const int year = QDate::currentDate().year();
        // Disposed today, so it belongs to the current year's list and comes before the animal
        // that left 10 days ago.
        const Json body{{"sid", kFarm}, {"hid", cow}, {"sebep", "dis_died"}, {"notes", "n"},
                        {"date", m_farm->day(0).toStdString()}};
        QCOMPARE(data("addisposed", body), Json(true));
        const Json list = dislist(year);
        QCOMPARE(list[0]["hid"], Json(cow));
        QCOMPARE(list[0]["sebep"], Json("dis_died"));
        QCOMPARE(list[0]["ddate"], Json(m_farm->day(0).toStdString()));
        QCOMPARE(list[0]["img"], Json(""));
        // The archive's notes are the disposal's, not the animal's own.
        QCOMPARE(list[0]["notes"], Json("n"));
        countsAgree();
        const Json events = data("discowevents", {{"sid", kFarm}, {"email", kOwner.toStdString()}, {"hid", cow}});
        QCOMPARE(events.size(), std::size_t(2));
        // DW is 20 days old and AY 50, so DW comes first.
        QCOMPARE(events[0]["cat"], Json("DW"));

        QCOMPARE(data("disback", {{"sid", kFarm}, {"hid", cow}, {"milk", 1}}), Json(true));
        // Coming back clears the disposal's date and reason and leaves the animal without a group.
        // In SQLite `IS NULL` yields 1 when it holds, hence the three ones.
        QCOMPARE(m_farm->db().rows(QStringLiteral("SELECT status, herd_id IS NULL, dis_date IS NULL, dis_reason IS NULL "
                                                  "FROM animals WHERE id = ?"),
                                   {cow}).value(0),
                 (QVariantList{"live", 1, 1, 1}));
        QCOMPARE(data("listcow", {{"sid", kFarm}, {"hid", cow}})["kupe"], Json("TR140"));
        countsAgree();

        // One day on either side of the 365-day limit.
        const qint64 in364 = disposedAnimal(QStringLiteral("TR141"), 364);
        const qint64 in366 = disposedAnimal(QStringLiteral("TR142"), 366);
        // Taken after both inserts, since the new animals themselves change the fingerprint.
        const QString before = fingerprint();
        QCOMPARE(ServiceCalls::error(call("disback", {{"sid", kFarm}, {"hid", in366}, {"milk", 0}})),
                 QStringLiteral("svcerr_state"));
        QCOMPARE(fingerprint(), before);
        QCOMPARE(data("disback", {{"sid", kFarm}, {"hid", in364}, {"milk", 0}}), Json(true));

        // Its tag went to a new animal meanwhile.
        const qint64 gone = disposedAnimal(QStringLiteral("TR143"), 5);
        // The new animal has the tag in lower case. The refusal that follows shows that tags are
        // compared without regard to case.
        m_farm->animal(QStringLiteral("tr143"), 0, 100);
        const QString beforeTag = fingerprint();
        QCOMPARE(ServiceCalls::error(call("disback", {{"sid", kFarm}, {"hid", gone}, {"milk", 0}})),
                 QStringLiteral("error_sameeartag"));
        QCOMPARE(fingerprint(), beforeTag);

        // Added only now, because the event count is part of the fingerprint compared above. With
        // milk set to 1, disdelete must leave none of the three behind.
        m_farm->event(gone, "AY", 40);
        milk(gone);
        const QString file = photo(gone, QStringLiteral("gone.jpg"));
        QCOMPARE(dislist(year).front()["img"], Json("gone.jpg"));
        QCOMPARE(data("disdelete", {{"sid", kFarm}, {"hid", gone}, {"milk", 1}}), Json(true));
        QCOMPARE(status(gone), QStringLiteral("purged"));
        QCOMPARE(count(QStringLiteral("events"), gone), 0);
        QCOMPARE(count(QStringLiteral("cow_milk"), gone), 0);
        QVERIFY(!QFile::exists(file));
        // After deletion for good the animal is purged and no longer counts as disposed, so it is
        // not found; being too old gave svcerr_state above.
        QCOMPARE(ServiceCalls::error(call("disback", {{"sid", kFarm}, {"hid", gone}, {"milk", 0}})),
                 QStringLiteral("svcerr_notfound"));
        const Json after = dislist(year);
        QVERIFY(std::none_of(after.begin(), after.end(), [&](const Json& r) { return r["hid"] == Json(gone); }));
        countsAgree();
    }

    // The demo farm's archives: eight disposals over two years, five of them inside the last year, and one
    // deletion of the day before.
    void demoSeedHoldsTheArchives() {
        // A separate login, as the demo data is farm 1 and `m_owner` belongs to farm 4.
        const QByteArray owner = m_calls.token(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
        const int year = QDate::currentDate().year();
        std::vector<Json> disposed;
        // The endpoint takes one calendar year at a time, and a span of two years can touch three
        // of them: in 2026 the loop asks for 2024, 2025 and 2026.
        for (int y = year - 2; y <= year; ++y) {
            const Json reply = m_calls.call(QStringLiteral("dislist"),
                                            {{"sid", 1}, {"email", "owner@example.com"}, {"year", QString::number(y).toStdString()}},
                                            owner)["data"];
            for (const Json& cow : reply)
                disposed.push_back(cow);
        }
        QCOMPARE(disposed.size(), std::size_t(8));
        // Counts by the distance to today and not by calendar year, because that is how the right
        // to bring an animal back is limited.
        const auto recent = std::count_if(disposed.begin(), disposed.end(), [](const Json& cow) {
            return QDate::fromString(QString::fromStdString(cow["ddate"].get<std::string>()), Qt::ISODate)
                       .daysTo(QDate::currentDate()) <= 365;
        });
        QCOMPARE(recent, 5);
        const Json events = m_calls.call(QStringLiteral("discowevents"),
                                         {{"sid", 1}, {"email", "owner@example.com"}, {"hid", disposed[0]["hid"]}}, owner)["data"];
        QCOMPARE(events.size(), std::size_t(2));
        const Json deleted = m_calls.call(QStringLiteral("dellist"), {{"sid", 1}, {"email", "owner@example.com"}}, owner)["data"];
        QCOMPARE(deleted.size(), std::size_t(1));
        const Json s = m_calls.call(QStringLiteral("summary"), {{"sid", 1}, {"email", "owner@example.com"}}, owner)["data"];
        QCOMPARE(s["deleted"], Json(1));
    }
};

QTEST_GUILESS_MAIN(TestServiceArchives)
#include "tst_service_archives.moc"
