// The sire catalogue on the real service: the two lists, the catalogue's writes and photo uploads, which
// inseminations and calves count as a sire's, and the refusals that leave the catalogue as it was.
#include "farm_fixture.h"
#include "service_calls.h"
#include "service_process.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QtTest>
#include <algorithm>

using Json = nlohmann::ordered_json;

namespace {

constexpr qint64 kFarm = 1;
const QString kOwner = QStringLiteral("owner@example.com");
const QString kStaff = QStringLiteral("staff@example.com"); // member of farm 1 with hr and hw
constexpr qint64 kStaffId = 2;

// The picture is encoded in memory, without a file. The fill is needed because a new QImage has
// uninitialised pixels. Passing another size gives a different picture, which uploads() uses to
// send three distinct ones.
QByteArray jpeg(int width = 40, int height = 30) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Builds a multipart body by hand: three text fields, then the file. Each part opens with two
// hyphens and the boundary, and the last line adds two more hyphens to close the body. The
// boundary here must stay the same as the one upload() names in its content type, or the service
// could not split the parts.
QByteArray form(const QByteArray& sid, qint64 hid, const QByteArray& file) {
    QByteArray body;
    for (const auto& [name, value] : {std::pair<QByteArray, QByteArray>{"sid", sid},
                                      {"hid", QByteArray::number(hid)},
                                      {"name", "uploaded_image.jpg"}})
        body +=
            "--b0undary\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    body += "--b0undary\r\nContent-Disposition: form-data; name=\"img_file\"; filename=\"x.jpg\"\r\n"
            "Content-Type: image/jpg\r\n\r\n" +
            file + "\r\n--b0undary--\r\n";
    return body;
}

QStringList texts(const Json& list) {
    QStringList result;
    for (const Json& item : list)
        result.append(QString::fromStdString(item.get<std::string>()));
    return result;
}

} // namespace

// The tests share one service and its data, and Qt Test runs them in the order they are declared.
// lists() expects just the six seeded sires, so it has to come before the tests that leave rows
// behind, such as inseminationsAndCalves(). A test that adds a photo file and keeps it would also
// upset the file count in uploads().
class TestServiceSires : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls{m_service};
    // Created in initTestCase() and not here, because it needs the data directory of a service
    // that has started.
    std::unique_ptr<FarmFixture> m_farm;
    QByteArray m_owner;
    QByteArray m_staff;
    QByteArray m_other;
    QByteArray m_reader; // a member of farm 1 with hr only

    Json call(const char* endpoint, const Json& body, const QByteArray& token) {
        return m_calls.call(QString::fromLatin1(endpoint), body, token);
    }
    // `sid` may be the farm's id or, for a member, the member's own id; lists() checks that both
    // give the same catalogue.
    Json sires(const QByteArray& token, qint64 sid = kFarm, const QString& email = kOwner) {
        return call("sirelist", {{"sid", sid}, {"email", email.toStdString()}}, token);
    }
    // A whole record as "addeditsire" takes it. An id of -1 asks for a new sire. `source` is 0 for
    // a catalogue sire and 1 for a herd bull, whose id belongs to the animals table. `images`
    // names a file that does not exist, so that a save which took photos from the record would
    // show up in the lists.
    Json sire(qint64 id, const QString& tag, const QString& name = {}, const QString& birth = {},
              int source = 0) {
        return {{"id", id},
                {"eartag", tag.toStdString()},
                {"name", name.toStdString()},
                {"birth", birth.toStdString()},
                {"breed", "Jersey"},
                {"notes", ""},
                {"images", Json::array({"ignored.jpg"})},
                {"source", source}};
    }
    Json save(const Json& sire, const QByteArray& token, qint64 sid = kFarm, const QString& email = kOwner) {
        return call("addeditsire", {{"sid", sid}, {"email", email.toStdString()}, {"sire", sire}}, token);
    }
    // Sent through m_service directly because ServiceCalls only posts JSON. The HTTP status is not
    // looked at, so the envelope of a refusal can be read as well. A reply that is not JSON
    // becomes null, which ServiceCalls::error() reports as "<no envelope>".
    Json upload(qint64 hid, const QByteArray& file, const QByteArray& token, const QByteArray& sid = "1") {
        const ServiceProcess::HttpReply reply =
            m_service.send("POST", QStringLiteral("/app1/addsireimg"), form(sid, hid, file), token,
                           "multipart/form-data; boundary=b0undary");
        const Json envelope = Json::parse(reply.body.toStdString(), nullptr, false);
        return envelope.is_discarded() ? Json(nullptr) : envelope;
    }
    // Takes the figure from the dashboard's endpoint and not from the list, so that comparing the
    // two checks one against the other.
    qint64 sireCount() {
        const Json reply = call(
            "summary", {{"sid", kFarm}, {"email", kOwner.toStdString()}, {"yetki", {{"hr", 1}}}}, m_owner);
        return reply["data"]["sire"].get<qint64>();
    }
    // Returns a copy, so the result stays valid when `list` is a temporary, as in
    // find(sires(m_owner)["data"], id). An id that is not in the list gives null.
    Json find(const Json& list, qint64 id) {
        for (const Json& item : list)
            if (item["id"] == id)
                return item;
        return nullptr;
    }
    // Hidden files are included so that a temporary upload whose name begins with a dot would be
    // seen too.
    QStringList sireFiles() const {
        return QDir(m_service.dataDir() + QStringLiteral("/sireimages/1"))
            .entryList(QDir::Files | QDir::Hidden);
    }
    // The catalogue and every sire photo row, for "nothing changed".
    QString snapshot() {
        // ordered_json keeps the keys in the order received, so an unchanged catalogue gives the
        // same text each time. The photo rows are counted in the table, which also catches a row
        // that the list does not show.
        return QString::fromStdString(sires(m_owner)["data"].dump()) +
               m_farm->db()
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM photos WHERE owner_kind = 'sire'"))
                   .toString();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(kOwner, QStringLiteral("Demo1234"));
        m_staff = m_calls.token(kStaff, QStringLiteral("Staff1234"));
        m_other = m_calls.token(QStringLiteral("other@example.com"), QStringLiteral("Other1234"));
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        m_reader = m_farm->member(QStringLiteral("reader@example.com"), {QStringLiteral("hr")});
        // Checked here because a call without a token is answered with svcerr_session, and every
        // later test would then fail for a reason that has nothing to do with sires.
        QVERIFY(!m_owner.isEmpty() && !m_staff.isEmpty() && !m_other.isEmpty() && !m_reader.isEmpty());
    }

    // The seeded catalogue, its photos and the dashboard figure; the bulls with their animal photos.
    void lists() {
        const Json catalogue = sires(m_owner)["data"];
        QCOMPARE(catalogue.size(), std::size_t(6));
        QCOMPARE(qint64(catalogue.size()), sireCount());
        QStringList names;
        qint64 previous = 0;
        for (const Json& item : catalogue) {
            names.append(QString::fromStdString(item["name"].get<std::string>()));
            QCOMPARE(item["source"], 0);
            // Ids that rise strictly from 0 prove both the order of the list and that no sire is
            // in it twice.
            QVERIFY(item["id"].get<qint64>() > previous);
            previous = item["id"].get<qint64>();
        }
        QCOMPARE(names, QStringList({"Aras", "Bora", "Cesur", "Duman", "Efe", QString::fromUtf8("Fırat")}));
        // One, two and no photos: these three files are the seeded ones that uploads() counts on
        // disk, and the third sire is the one it fills.
        QCOMPARE(catalogue[0]["images"].size(), std::size_t(1));
        QCOMPARE(catalogue[1]["images"].size(), std::size_t(2));
        QCOMPARE(catalogue[2]["images"], Json::array());
        for (const QString& file : texts(catalogue[1]["images"]))
            QVERIFY(QFile::exists(m_service.dataDir() + QStringLiteral("/sireimages/1/") + file));

        const Json bulls =
            call("bulllist", {{"sid", kFarm}, {"email", kOwner.toStdString()}}, m_owner)["data"];
        QVERIFY(!bulls.empty());
        // The seed gives some bulls photos of their own: these two go to one without any.
        const auto bare =
            std::find_if(bulls.begin(), bulls.end(), [](const Json& b) { return b["images"].empty(); });
        QVERIFY(bare != bulls.end());
        QVERIFY(std::any_of(bulls.begin(), bulls.end(), [](const Json& b) { return !b["images"].empty(); }));
        // Copied out as a number because it is needed again after the second request, whose reply
        // is a new list.
        const qint64 bull = (*bare)["id"].get<qint64>();
        QCOMPARE((*bare)["source"], 1);
        // The favourite is the second row inserted, so getting it first below shows that the order
        // comes from `fav` and not from insertion. Only rows are added, no picture files, since
        // just the list is read.
        m_farm->db().exec(
            QStringLiteral(
                "INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, created_at) "
                "VALUES (1, 'animal', ?, 'bull-b.jpg', ?, 0, ?), (1, 'animal', ?, 'bull-a.jpg', ?, 1, ?)"),
            {bull, m_farm->day(2), m_farm->day(2), bull, m_farm->day(1), m_farm->day(1)});
        const Json again =
            call("bulllist", {{"sid", kFarm}, {"email", kOwner.toStdString()}}, m_owner)["data"];
        QCOMPARE(find(again, bull)["images"], Json::array({"bull-a.jpg", "bull-b.jpg"})); // favourite first
        // Removed again so that later tests find the bull without photos, as seeded.
        m_farm->db().exec(QStringLiteral("DELETE FROM photos WHERE file IN ('bull-a.jpg', 'bull-b.jpg')"));

        // The member's own id names its farm's catalogue, as its farm id does.
        QCOMPARE(sires(m_staff, kStaffId, kStaff)["data"], catalogue);
        QCOMPARE(sires(m_staff, kFarm, kStaff)["data"], catalogue);
    }

    void addEditDelete() {
        const qint64 before = sireCount();
        const Json added = save(
            sire(-1, QStringLiteral("  ZK-100 "), QStringLiteral("Zeytin"), QStringLiteral("2020-05-01")),
            m_owner);
        QCOMPARE(ServiceCalls::error(added), QString());
        const qint64 id = added["data"].get<qint64>();
        QVERIFY(id > 0);
        Json catalogue = sires(m_owner)["data"];
        // The list runs by rising id, so the newest sire is the last.
        QCOMPARE(catalogue.back()["id"], id);
        QCOMPARE(catalogue.back()["eartag"], "ZK-100"); // trimmed
        QCOMPARE(catalogue.back()["images"], Json::array());
        QCOMPARE(sireCount(), before + 1);

        // A member edits farm 1's sire with its own id as sid; the photos stay whatever `images` says.
        QCOMPARE(ServiceCalls::error(upload(id, jpeg(), m_owner)), QString());
        // The same id in the reply, and the unchanged list size checked below, show that the save
        // changed the record and did not add a second one.
        const Json edited =
            save(sire(id, QStringLiteral("ZK-101"), QStringLiteral("Zeytin II")), m_staff, kStaffId, kStaff);
        QCOMPARE(edited["data"], id);
        const Json stored = find(sires(m_owner)["data"], id);
        QCOMPARE(stored["name"], "Zeytin II");
        QCOMPARE(stored["eartag"], "ZK-101");
        QCOMPARE(stored["birth"], ""); // an empty birth stays empty
        // Exactly one photo: the save neither dropped the uploaded picture nor took over
        // "ignored.jpg" from the record.
        QCOMPARE(stored["images"].size(), std::size_t(1));
        QCOMPARE(sires(m_owner)["data"].size(), catalogue.size());

        // The file names are kept before the delete because the list can no longer supply them
        // afterwards.
        const QStringList files = texts(stored["images"]);
        QVERIFY(sireFiles().contains(files.first()));
        QCOMPARE(call("delsire", {{"sid", kFarm}, {"email", kOwner.toStdString()}, {"sireId", id}},
                      m_owner)["data"],
                 1);
        QVERIFY(find(sires(m_owner)["data"], id).is_null());
        // Deleting a sire must remove its picture from disk as well as its row.
        QVERIFY(!sireFiles().contains(files.first()));
        QCOMPARE(sireCount(), before);
        // A second delete of the same id is an error and not a silent success.
        QCOMPARE(ServiceCalls::error(call(
                     "delsire", {{"sid", kFarm}, {"email", kOwner.toStdString()}, {"sireId", id}}, m_owner)),
                 QStringLiteral("svcerr_notfound"));
    }

    // Qt Test calls this just before writeRefusals(), after initTestCase(), so it can ask the
    // service for real ids instead of fixing them in the rows.
    void writeRefusals_data() {
        QTest::addColumn<Json>("sire");
        QTest::addColumn<QString>("error");
        const qint64 first = sires(m_owner)["data"][0]["id"].get<qint64>();
        const Json bulls = call("bulllist", {{"sid", kFarm}, {"email", kOwner.toStdString()}}, m_owner)["data"];
        QVERIFY(bulls.size() >= 2);
        const qint64 bull = bulls[0]["id"].get<qint64>();
        // A herd bull sharing its id with a catalogue sire of the farm: a save as a herd bull must not
        // reach that sire.
        const qint64 twin = bulls[1]["id"].get<qint64>();
        // Animals and sires are numbered separately, so one number can name a row in each. The
        // sire is inserted only when the catalogue does not hold that id already. eartag_key is
        // the tag in lower case and is written by hand because this insert does not go through
        // "addeditsire".
        if (find(sires(m_owner)["data"], twin).is_null())
            QVERIFY(m_farm->db().exec(
                QStringLiteral("INSERT INTO sires (id, farm_id, eartag, eartag_key, name, created_at) "
                               "VALUES (?, ?, 'TWIN-1', 'twin-1', 'İkiz', '2024-01-01 00:00:00.000')"),
                {twin, kFarm}));
        QVERIFY(!find(sires(m_owner)["data"], twin).is_null());
        // This bull's id must not be a catalogue id, or the row that sends it as a sire would edit
        // a real one and not get svcerr_notfound.
        QVERIFY(find(sires(m_owner)["data"], bull).is_null());
        QTest::newRow("blank ear tag") << sire(-1, QStringLiteral("   ")) << "AddCow_kupeerr";
        QTest::newRow("another sire's tag") << sire(-1, QStringLiteral("trs0002")) << "svcerr_duplicate";
        QTest::newRow("a herd bull") << sire(bull, QStringLiteral("NEW1"), {}, {}, 1) << "svcerr_invalid";
        // The id does exist in the catalogue, so only `source` can lead to the refusal; the
        // snapshot shows that the sire with this id kept its data.
        QTest::newRow("a herd bull with a catalogue sire's id")
            << sire(twin, QStringLiteral("NEW1"), QStringLiteral("Boğa"), {}, 1) << "svcerr_invalid";
        QTest::newRow("unknown id") << sire(999999, QStringLiteral("NEW1")) << "svcerr_notfound";
        QTest::newRow("a bull's id as a sire") << sire(bull, QStringLiteral("NEW1")) << "svcerr_notfound";
        QTest::newRow("not a date") << sire(-1, QStringLiteral("NEW1"), {}, QStringLiteral("2020-13-01"))
                                    << "svcerr_date";
        // An edit of an existing sire, where the other date row is an add, so the date rule is
        // tried on both paths.
        QTest::newRow("born tomorrow")
            << sire(first, QStringLiteral("NEW1"), {}, m_farm->today().addDays(1).toString(Qt::ISODate))
            << "svcerr_date";
    }
    void writeRefusals() {
        QFETCH(Json, sire);
        QFETCH(QString, error);
        const QString before = snapshot();
        QCOMPARE(ServiceCalls::error(save(sire, m_owner)), error);
        // An error code alone could hide a write made before the refusal, so the whole catalogue
        // is compared for each row.
        QCOMPARE(snapshot(), before);
    }

    // A catalogue sire's photos, from the first to the one too many.
    void uploads() {
        const qint64 id = sires(m_owner)["data"][2]["id"].get<qint64>(); // no photos yet
        QByteArray overTen = jpeg();
        // Pads a real JPEG with zero bytes to 10 MiB and one byte, 10485761 in all. The start of
        // the file is still a picture, so its size is what gets it refused.
        overTen.append(QByteArray(10 * 1024 * 1024 + 1 - overTen.size(), '\0'));
        QCOMPARE(ServiceCalls::error(upload(id, "plain text", m_owner)), QStringLiteral("svcerr_image"));
        QCOMPARE(ServiceCalls::error(upload(id, overTen, m_owner)), QStringLiteral("svcerr_image"));
        QStringList names;
        for (int i = 0; i < 3; ++i) {
            // Widths of 60, 61 and 62 make each upload a different picture.
            const Json reply = upload(id, jpeg(60 + i, 40), m_owner);
            QCOMPARE(ServiceCalls::error(reply), QString());
            const QStringList now = texts(reply["data"]);
            // The earlier names must be a prefix of the new list. On the second round `names`
            // holds one entry, which must still be first of the two returned.
            QCOMPARE(now.mid(0, names.size()), names); // oldest first, the new one last
            QCOMPARE(now.size(), names.size() + 1);
            names = now;
        }
        QCOMPARE(texts(find(sires(m_owner)["data"], id)["images"]), names);
        // Three photos are on the sire by now, so this valid picture is refused for the count
        // alone.
        QCOMPARE(ServiceCalls::error(upload(id, jpeg(), m_owner)), QStringLiteral("svcerr_photolimit"));
        const QStringList files = sireFiles();
        for (const QString& name : names)
            QVERIFY(files.contains(name));
        QCOMPARE(files.filter(QStringLiteral(".")).size(), files.size()); // no half-written upload left
        // Counting all files, hidden ones included, shows that the refused uploads left nothing
        // behind. The total also depends on addEditDelete() having removed its own picture with
        // its sire.
        QCOMPARE(QDir(m_service.dataDir() + QStringLiteral("/sireimages/1"))
                     .entryList(QDir::Hidden | QDir::Files)
                     .size(),
                 3 + 3); // the three new ones and the seeded three

        const qint64 bull =
            call("bulllist", {{"sid", kFarm}, {"email", kOwner.toStdString()}}, m_owner)["data"][0]["id"]
                .get<qint64>();
        // Photos sent here belong to catalogue sires, so the id of a herd bull is unknown to this
        // endpoint.
        QCOMPARE(ServiceCalls::error(upload(bull, jpeg(), m_owner)), QStringLiteral("svcerr_notfound"));
    }

    // What counts as a sire's: texts that are its ear tag, or end with ", " and it, in any case.
    void inseminationsAndCalves() {
        const Json added = save(sire(-1, QStringLiteral("ZT-7"), QStringLiteral("Tarçın")), m_owner);
        const qint64 id = added["data"].get<qint64>();
        const qint64 a = m_farm->animal(QStringLiteral("SX-1"), 0, 900);
        const qint64 b = m_farm->animal(QStringLiteral("SX-2"), 0, 900);
        const qint64 c = m_farm->animal(QStringLiteral("SX-3"), 0, 900);
        const qint64 gone = m_farm->animal(QStringLiteral("SX-4"), 0, 900);
        // "Tarçın, ZT-7" counts because it ends with a comma, a space and the tag, and " zt-7 "
        // counts once spaces and case are set aside. "Other, ZT-77" has a longer tag, and "ZT-7
        // Tarçın" only begins with it, so animal c must not appear at all.
        m_farm->event(a, "TY", 30, 0, QString::fromUtf8("Tarçın, ZT-7"));
        m_farm->event(b, "TY", 20, 0, QStringLiteral(" zt-7 "));
        m_farm->event(c, "TY", 10, 0, QStringLiteral("Other, ZT-77"));
        m_farm->event(c, "TY", 5, 0, QStringLiteral("ZT-7 Tarçın"));
        m_farm->event(gone, "TY", 40, 0, QStringLiteral("x, ZT-7"));
        m_farm->db().exec(QStringLiteral("UPDATE events SET note = 'ilk' WHERE animal_id = ?"), {a});
        // An animal that has left the herd keeps its inseminations, so this one is still expected
        // in the list.
        m_farm->db().exec(
            QStringLiteral("UPDATE animals SET status = 'disposed', dis_date = ?, dis_reason = 'dis_sold' "
                           "WHERE id = ?"),
            {m_farm->day(3), gone});
        const qint64 calf1 = m_farm->animal(QStringLiteral("SXC-1"), 1, 60);
        const qint64 calf2 = m_farm->animal(QStringLiteral("SXC-2"), 0, 30);
        const qint64 calf3 = m_farm->animal(QStringLiteral("SXC-3"), 0, 10);
        m_farm->db().exec(QStringLiteral("UPDATE animals SET sire = ? WHERE id = ?"),
                          {QString::fromUtf8("Tarçın, ZT-7"), calf1});
        m_farm->db().exec(QStringLiteral("UPDATE animals SET sire = 'ZT-7' WHERE id = ?"), {calf2});
        // ZT-77 contains ZT-7, so a search for the tag anywhere in the text would wrongly count
        // this calf.
        m_farm->db().exec(QStringLiteral("UPDATE animals SET sire = 'Tarçın, ZT-77' WHERE id = ?"), {calf3});
        m_farm->db().exec(
            QStringLiteral("UPDATE animals SET status = 'disposed', dis_date = ?, dis_reason = 'dis_died' "
                           "WHERE id = ?"),
            {m_farm->day(1), calf1});
        // The rows above were written straight into the tables, so this comes after the last of
        // them and before the service is asked.
        m_farm->rederive();

        // The record sent carries the tag "ignored", yet the matches are those of ZT-7: the
        // service must take the tag from the stored sire with this id.
        const Json named{{"sid", kStaffId},
                         {"email", kStaff.toStdString()},
                         {"sire", sire(id, QStringLiteral("ignored"))}};
        const Json tohum = call("siretohum", named, m_staff);
        QCOMPARE(ServiceCalls::error(tohum), QString());
        QList<qint64> animals;
        for (const Json& row : tohum["data"])
            animals.append(row["hid"].get<qint64>());
        // The inseminations were entered with 20, 30 and 40 days, which gives b, a, gone with the
        // newest first. Animal a is therefore at index 1 below.
        QCOMPARE(animals, (QList<qint64>{b, a, gone})); // newest first
        const Json& first = tohum["data"][1];
        QCOMPARE(first["kupe"], "SX-1");
        QCOMPARE(first["notes"], "ilk");
        QCOMPARE(first["image"], "");
        QCOMPARE(first["tdate"], QString(m_farm->day(30) + QStringLiteral(" 09:00:00")).toStdString());

        const Json calves = call("sirecalf", named, m_staff);
        QCOMPARE(ServiceCalls::error(calves), QString());
        QCOMPARE(calves["data"].size(), std::size_t(2));
        QCOMPARE(calves["data"][0]["hid"], calf2); // youngest first
        // `ctrh` is null for a calf still in the herd, while the disposed calf after it is listed
        // with its reason.
        QCOMPARE(calves["data"][0]["ctrh"], nullptr);
        QCOMPARE(calves["data"][1]["hid"], calf1);
        QCOMPARE(calves["data"][1]["csebep"], "dis_died");

        // A herd bull's calves by its own ear tag.
        const Json bull =
            call("bulllist", {{"sid", kFarm}, {"email", kOwner.toStdString()}}, m_owner)["data"][0];
        // Replaces the ZT-77 text of calf3, which matched nothing so far, with the bull's own tag.
        m_farm->db().exec(QStringLiteral("UPDATE animals SET sire = ? WHERE id = ?"),
                          {QString::fromStdString(bull["eartag"].get<std::string>()), calf3});
        Json asBull = named;
        // The tag is left empty, so the id together with source 1 has to be enough to find the
        // bull.
        asBull["sire"] = sire(bull["id"].get<qint64>(), {}, {}, {}, 1);
        QList<qint64> bullCalves;
        const Json ofBull = call("sirecalf", asBull, m_staff);
        for (const Json& row : ofBull["data"])
            bullCalves.append(row["hid"].get<qint64>());
        QCOMPARE(bullCalves, QList<qint64>{calf3});
        asBull["sire"]["source"] = 0; // the same id is no catalogue sire
        QCOMPARE(ServiceCalls::error(call("sirecalf", asBull, m_staff)), QStringLiteral("svcerr_notfound"));
    }

    // Another farm, a missing right and a missing token: refused, and nothing changes.
    void refusals() {
        const qint64 id = sires(m_owner)["data"][0]["id"].get<qint64>();
        const QString other = QStringLiteral("other@example.com");
        constexpr qint64 kOtherFarm = 3;
        const QString before = snapshot();
        // Tries the five operations on one sire and returns their errors in a fixed order: two
        // reads, then save, delete and upload. The slices taken for the reader below depend on
        // that order.
        const auto all = [&](const QByteArray& token, qint64 sid, const QString& email) {
            const Json named{
                {"sid", sid}, {"email", email.toStdString()}, {"sire", sire(id, QStringLiteral("Q1"))}};
            return QStringList{
                ServiceCalls::error(call("siretohum", named, token)),
                ServiceCalls::error(call("sirecalf", named, token)),
                ServiceCalls::error(save(sire(id, QStringLiteral("Q1")), token, sid, email)),
                ServiceCalls::error(
                    call("delsire", {{"sid", sid}, {"email", email.toStdString()}, {"sireId", id}}, token)),
                ServiceCalls::error(upload(id, jpeg(), token, QByteArray::number(sid))),
            };
        };
        // The sire exists, but in farm 1; asked for through farm 3, its id is simply not found.
        QCOMPARE(all(m_other, kOtherFarm, other), QStringList(5, QStringLiteral("svcerr_notfound")));
        QCOMPARE(all({}, kFarm, kOwner), QStringList(5, QStringLiteral("svcerr_session")));
        const QString reader = QStringLiteral("reader@example.com");
        const QStringList readerErrors = all(m_reader, kFarm, reader);
        // With hr alone the two reads succeed, which leaves an empty error for each, and the three
        // writes are refused.
        QCOMPARE(readerErrors.mid(0, 2), QStringList(2, QString()));
        QCOMPARE(readerErrors.mid(2), QStringList(3, QStringLiteral("cattle_noedit_yetki")));
        // Adding is tried apart from the five above, where the save edits an existing sire.
        QCOMPARE(ServiceCalls::error(save(sire(-1, QStringLiteral("Q2")), m_reader, kFarm, reader)),
                 QStringLiteral("cattle_noedit_yetki"));
        // The attempts included deletes, so one that got through would show as a missing sire or
        // photo row.
        QCOMPARE(snapshot(), before);
        // The other farm's own catalogue is empty: it never sees farm 1's.
        QCOMPARE(sires(m_other, kOtherFarm, other)["data"], Json::array());
    }
};

QTEST_GUILESS_MAIN(TestServiceSires)
#include "tst_service_sires.moc"
