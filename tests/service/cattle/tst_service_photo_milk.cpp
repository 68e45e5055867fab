// An animal's photo and milk writes on the real service: the uploads' checks and what they store, the
// favourite's moves, the per-cow milk rules, and the refusals that leave nothing stored.
#include "farm_fixture.h"
#include "raw_client.h"
#include "service_calls.h"
#include "service_process.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

// The farm whose owner runs most calls. `upload`'s default sid and the form in
// `decodingOffTheLoop` repeat this number as the text "4", so all three must change together. The
// other farm must hold at least one live animal, which `initTestCase` checks.
constexpr qint64 kFarm = 4;
constexpr qint64 kOtherFarm = 3;

// Builds the picture file in memory. For a JPEG the transformation goes into the file as an
// orientation tag and the pixels stay as they are, so a 40×20 image tagged with a quarter turn is
// still 40×20 in its header.
QByteArray encoded(const QImage& image, const char* format,
                   QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(transformation);
    writer.write(image);
    return bytes;
}

// One flat colour, because the tests using it look only at a picture's size and format; the file
// stays tiny.
QImage picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

// Puts together a multipart/form-data body by hand. The boundary `b0undary` must match the one in
// the content type that the callers send with it. The file part is labelled image/jpeg whatever
// the bytes are, so the PNG and plain text uploads carry that label too.
QByteArray form(const QByteArray& sid, qint64 hid, const QByteArray& file, const QByteArray& fileName) {
    QByteArray body;
    for (const auto& [name, value] : {std::pair<QByteArray, QByteArray>{"sid", sid},
                                      {"hid", QByteArray::number(hid)},
                                      {"name", "cow_image.jpg"}})
        body += "--b0undary\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    // The file's bytes go in raw. The line break after them belongs to the next boundary, not to
    // the file, and the trailing `--` of the last boundary ends the form.
    body += "--b0undary\r\nContent-Disposition: form-data; name=\"img_file\"; filename=\"" + fileName +
            "\"\r\nContent-Type: image/jpeg\r\n\r\n" + file + "\r\n--b0undary--\r\n";
    return body;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and several build on what earlier ones
// left. `uploads` leaves three photos on `m_cow`, `photoRecordsFollowTheFiles` reads them and
// `favouriteMoves` deletes them; `refusals` leaves the `kept.jpg` row that `photoOfAnotherAnimal`
// asks for. Run alone, such a dependent slot fails at its first count, so keep the order when
// adding or moving one.
class TestServicePhotoMilk : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    // Holds on to `m_service`, so it must be declared after it: members are built in this order
    // and destroyed in reverse.
    ServiceCalls m_calls{m_service};
    std::unique_ptr<FarmFixture> m_farm;
    // The owner's session token, which `upload` and `call` fall back to when no token is given.
    QByteArray m_owner;
    QByteArray m_noHerdWrite; // reads the herd, enters milk
    QByteArray m_noCowMilk;   // reads and writes the herd
    qint64 m_cow = 0;         // in her lactation since 100 days
    qint64 m_heifer = 0;
    qint64 m_bull = 0;
    qint64 m_foreign = 0;     // an animal of another farm
    qint64 m_refused = 0;     // the refusal table's target

    // Posts one photo and returns the reply's envelope, or a JSON null when the body is not JSON.
    // A null token means the owner, while `QByteArray("")` is empty but not null and is sent as it
    // is; the "no token" rows depend on that difference.
    Json upload(qint64 hid, const QByteArray& file, const QByteArray& fileName = "cow.jpg",
                const QByteArray& sid = "4", const QByteArray& token = {}) {
        const ServiceProcess::HttpReply reply =
            m_service.send("POST", QStringLiteral("/app1/addcowimg"), form(sid, hid, file, fileName),
                           token.isNull() ? m_owner : token, "multipart/form-data; boundary=b0undary");
        // The last argument turns exceptions off, so a broken body gives a discarded value instead
        // of ending the test with a throw.
        const Json envelope = Json::parse(reply.body.toStdString(), nullptr, false);
        return envelope.is_discarded() ? Json(nullptr) : envelope;
    }
    // Follows the same token rule as `upload`: null stands for the owner, empty is passed on.
    Json call(const char* endpoint, const Json& body, const QByteArray& token = {}) {
        return m_calls.call(QString::fromLatin1(endpoint), body, token.isNull() ? m_owner : token);
    }
    QString folder(qint64 farm = kFarm) const {
        return m_service.dataDir() + QStringLiteral("/cowimages/") + QString::number(farm);
    }
    // The visible files of the farm's photo folder (a hidden one would be an upload left half-way).
    QStringList files() const {
        // Sorted by name, so a list of names has to be sorted before it is compared with this one.
        // A folder that does not exist gives an empty list.
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Oldest first, each row holding the file name and then the favourite flag. The id settles the
    // order of photos that share a `created_at`, which quick uploads in a row may do.
    QList<QVariantList> photos(qint64 animal) const {
        return m_farm->db().rows(QStringLiteral("SELECT file, fav FROM photos WHERE owner_id = ? AND "
                                                "owner_kind = 'animal' ORDER BY created_at, id"),
                                 {animal});
    }
    // Counts the whole table and not one animal's rows, so an entry written to the wrong animal
    // shows up as well.
    qint64 milkRows() const {
        return m_farm->db().scalar(QStringLiteral("SELECT COUNT(*) FROM cow_milk")).toLongLong();
    }
    // The body for `addcowmilk`. `daysAgo` counts back from today, so 0 is today and -1 is
    // tomorrow.
    Json milk(qint64 hid, double litres, const char* period, int daysAgo) const {
        return {{"sid", kFarm},
                {"milk",
                 {{"hid", hid}, {"milk", litres}, {"birim", "lt"}, {"mdate", m_farm->day(daysAgo).toStdString()},
                  {"period", period}}}};
    }

private slots:
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer1"));
        QVERIFY(!m_owner.isEmpty());
        m_farm = std::make_unique<FarmFixture>(m_calls, m_service.dataDir(), kFarm);
        m_noHerdWrite = m_farm->member(QStringLiteral("milker@example.com"), {QStringLiteral("hr"), QStringLiteral("hmw")});
        m_noCowMilk = m_farm->member(QStringLiteral("herder@example.com"), {QStringLiteral("hr"), QStringLiteral("hw")});
        QVERIFY(!m_noHerdWrite.isEmpty() && !m_noCowMilk.isEmpty());
        m_cow = m_farm->animal(QStringLiteral("P1"), 0, 1500);
        // Places her calving exactly 100 days back. The "before her calving" row of
        // `milkRules_data` uses 101 days, one day too early, so the two numbers belong together.
        m_farm->event(m_cow, "DY", 100, 1);
        m_heifer = m_farm->animal(QStringLiteral("P2"), 0, 500);
        m_bull = m_farm->animal(QStringLiteral("P3"), 1, 500);
        m_refused = m_farm->animal(QStringLiteral("P4"), 0, 1500);
        m_farm->event(m_refused, "DY", 50, 1);
        m_farm->rederive();
        // Taken from the data the farm already has, not created here. With no live animal
        // `min(id)` is null and turns into 0, which the check below catches.
        m_foreign = m_farm->db()
                        .scalar(QStringLiteral("SELECT min(id) FROM animals WHERE farm_id = ? AND status = 'live'"),
                                {kOtherFarm})
                        .toLongLong();
        QVERIFY(m_foreign > 0);
        // Gives the foreign animal a photo record of its own, without a file on disk. The delete
        // and favourite calls in `refusals` can then name a photo that does exist, so "not found"
        // comes from the animal's farm and not from a missing record.
        QVERIFY(m_farm->db().exec(
            QStringLiteral("INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, created_at) "
                           "VALUES (?, 'animal', ?, 'foreign.jpg', ?, 1, ?)"),
            {kOtherFarm, m_foreign, m_farm->day(1), m_farm->day(1)}));
    }

    // One animal's photos from the first to the one too many: refusals leave no row and no file.
    void uploads() {
        // A real JPEG padded with zeros to 10,485,761 bytes, one more than 10 MiB. Its start is
        // still a proper picture, so the size is what gets it refused.
        QByteArray overTen = encoded(picture(40, 30), "JPEG");
        overTen.append(QByteArray(10 * 1024 * 1024 + 1 - overTen.size(), '\0'));
        QCOMPARE(ServiceCalls::error(upload(m_cow, "just some text\n", "notes.jpg")), QStringLiteral("svcerr_image"));
        QCOMPARE(ServiceCalls::error(upload(m_cow, overTen)), QStringLiteral("svcerr_image"));
        QVERIFY(photos(m_cow).isEmpty());
        QVERIFY(files().isEmpty());

        // Written 40×20 with the tag "turn a quarter": stored upright, 20×40.
        const Json first = upload(m_cow, encoded(picture(40, 20), "JPEG", QImageIOHandler::TransformationRotate90));
        QCOMPARE(ServiceCalls::error(first), QString());
        const QString name = QString::fromStdString(first["data"]["img"].get<std::string>());
        // The stored name is 32 hex digits made by the service; nothing of the client's `cow.jpg`
        // is kept but the extension.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}\\.jpg$")).match(name).hasMatch(), qPrintable(name));
        QCOMPARE(first["data"]["hid"], Json(m_cow));
        // An animal's first photo becomes the favourite by itself; the two uploaded after it get
        // 0.
        QCOMPARE(first["data"]["fav"], Json(1));
        QCOMPARE(first["data"]["date"], Json(m_farm->day(0).toStdString()));
        QCOMPARE(first["data"]["exist"], Json(true));
        // Reads the file as a viewer would, with any orientation tag applied. Turned pixels that
        // still carried the tag would be turned twice and come out as 40×20.
        QImageReader stored(folder() + QLatin1Char('/') + name);
        stored.setAutoTransform(true);
        QCOMPARE(stored.read().size(), QSize(20, 40));

        // Fills the animal up to three photos, the most it may have, and shows that PNG is
        // accepted too.
        for (int n = 0; n < 2; ++n) {
            const Json next = upload(m_cow, encoded(picture(30, 30), "PNG"), "cow.png");
            QCOMPARE(ServiceCalls::error(next), QString());
            QCOMPARE(next["data"]["fav"], Json(0));
        }
        QCOMPARE(ServiceCalls::error(upload(m_cow, encoded(picture(30, 30), "PNG"))),
                 QStringLiteral("svcerr_photolimit"));
        // The count is looked at before the file: a fourth that is no picture is refused for the count.
        QCOMPARE(ServiceCalls::error(upload(m_cow, "just some text\n", "notes.jpg")),
                 QStringLiteral("svcerr_photolimit"));
        // Rows and files must match exactly: a row without a file or a file without a row makes
        // the lists differ. The rows come in order of upload and the files by name, hence the
        // sort.
        const QList<QVariantList> rows = photos(m_cow);
        QCOMPARE(rows.size(), 3);
        QStringList names;
        for (const QVariantList& row : rows)
            names << row[0].toString();
        names.sort();
        QCOMPARE(files(), names);
    }

    // A photo whose file is gone reads as missing in the details and the list, and the dam pickers get
    // the favourite photo.
    void photoRecordsFollowTheFiles() {
        // These are the three photos `uploads` left; the first of them is the favourite.
        const QList<QVariantList> rows = photos(m_cow);
        QCOMPARE(rows.size(), 3);
        const QString favourite = rows[0][0].toString();
        // Folds both answers into one string such as `a.jpg=1 b.jpg=1 c.jpg=1 list=1`: the photos
        // in the order the details give them, then the flag of the one image in the list.
        const auto exists = [&] {
            QStringList seen;
            const Json details = call("cowdetails", {{"sid", kFarm}, {"hid", m_cow}});
            for (const Json& image : details["data"]["images"])
                seen << QStringLiteral("%1=%2").arg(QString::fromStdString(image["img"].get<std::string>()),
                                                    image["exist"].get<bool>() ? u"1" : u"0");
            const Json row = call("listcow", {{"sid", kFarm}, {"hid", m_cow}});
            seen << QStringLiteral("list=%1").arg(row["data"]["image"]["exist"].get<bool>() ? u"1" : u"0");
            return seen.join(u' ');
        };
        // Also fixes the order in the details: oldest first, as in `photos`.
        const QString all = rows[0][0].toString() + u"=1 " + rows[1][0].toString() + u"=1 " +
                            rows[2][0].toString() + u"=1 list=1";
        QCOMPARE(exists(), all);
        const QString moved = folder() + QStringLiteral("/moved-away");
        QVERIFY(QFile::rename(folder() + QLatin1Char('/') + favourite, moved));
        // Only the favourite's flag may drop, and the list's flag drops with it because the list
        // shows the favourite. `replace` changes a string in place, so it works on a copy of
        // `all`.
        QCOMPARE(exists(), QString(all)
                               .replace(favourite + QStringLiteral("=1"), favourite + QStringLiteral("=0"))
                               .replace(QStringLiteral("list=1"), QStringLiteral("list=0")));
        // The file has to go back under its own name, or `favouriteMoves` would still find
        // `moved-away` when it expects an empty folder.
        QVERIFY(QFile::rename(moved, folder() + QLatin1Char('/') + favourite));

        const Json dams = call("damlist1", {{"sid", kFarm}, {"email", ""}});
        QStringList images;
        for (const Json& dam : dams["data"])
            images << QStringLiteral("%1:%2")
                          .arg(dam["id"].get<qint64>())
                          .arg(QString::fromStdString(dam["image"].get<std::string>()));
        QVERIFY2(images.contains(QStringLiteral("%1:%2").arg(m_cow).arg(favourite)),
                 qPrintable(images.join(u' ')));
        // The heifer has no photo yet, so her entry ends at the colon. `contains` compares whole
        // entries, so an id followed by a file name would not match.
        QVERIFY2(images.contains(QStringLiteral("%1:").arg(m_heifer)), qPrintable(images.join(u' ')));
    }

    // Deleting the favourite hands it to the oldest photo left; the file goes with the row.
    void favouriteMoves() {
        QList<QVariantList> rows = photos(m_cow);
        QCOMPARE(rows.size(), 3);
        // The names are noted before anything changes, since the later steps delete the rows they
        // come from.
        const QString oldest = rows[0][0].toString(), middle = rows[1][0].toString(), newest = rows[2][0].toString();
        Json answer = call("setfavimg", {{"sid", kFarm}, {"hid", m_cow}, {"image", newest.toStdString()}});
        QCOMPARE(answer["data"], Json(true));
        rows = photos(m_cow);
        // Setting a favourite also clears the old one: the flags go from 1, 0, 0 to 0, 0, 1.
        QCOMPARE((QList<int>{rows[0][1].toInt(), rows[1][1].toInt(), rows[2][1].toInt()}), (QList<int>{0, 0, 1}));

        // The answer to a delete is the favourite that holds afterwards. With the newest gone, the
        // oldest takes over and not the middle one, though the middle one is nearer in time.
        answer = call("delcowimg", {{"sid", kFarm}, {"hid", m_cow}, {"image", newest.toStdString()}, {"fav", 1}});
        QCOMPARE(answer["data"], Json(oldest.toStdString()));
        QVERIFY(!files().contains(newest));
        // Deleting a photo that is not the favourite leaves the favourite alone, and the answer
        // still names it.
        answer = call("delcowimg", {{"sid", kFarm}, {"hid", m_cow}, {"image", middle.toStdString()}, {"fav", 0}});
        QCOMPARE(answer["data"], Json(oldest.toStdString()));
        // Once the last photo is gone there is no favourite to name, so the answer is an empty
        // string.
        answer = call("delcowimg", {{"sid", kFarm}, {"hid", m_cow}, {"image", oldest.toStdString()}, {"fav", 1}});
        QCOMPARE(answer["data"], Json(""));
        QVERIFY(photos(m_cow).isEmpty());
        QVERIFY(files().isEmpty());
    }

    void milkRules_data() {
        QTest::addColumn<int>("who"); // 0 the cow, 1 the heifer, 2 the bull
        QTest::addColumn<double>("litres");
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("error");
        QTest::newRow("in her lactation") << 0 << 12.5 << "m" << 3 << "";
        // The upper limit itself is allowed: 100.0 passes and 100.5 does not. It uses another
        // milking time than the row above, because the same day and time would replace that entry
        // and the count would not grow.
        QTest::newRow("the most") << 0 << 100.0 << "t" << 3 << "";
        QTest::newRow("nothing") << 0 << 0.0 << "m" << 3 << "AddCowMilk_miktarerr";
        QTest::newRow("over 100") << 0 << 100.5 << "m" << 3 << "AddCowMilk_miktarerr";
        QTest::newRow("unknown milking time") << 0 << 10.0 << "x" << 3 << "svcerr_invalid";
        QTest::newRow("tomorrow") << 0 << 10.0 << "m" << -1 << "svcerr_date";
        QTest::newRow("before her calving") << 0 << 10.0 << "m" << 101 << "AddCowMilk_sagmalerr";
        QTest::newRow("a heifer") << 1 << 10.0 << "m" << 3 << "AddCowMilk_sagmalerr";
        // A bull is answered as not found, while a heifer, who could give milk later, gets the
        // lactation error.
        QTest::newRow("a bull") << 2 << 10.0 << "m" << 3 << "svcerr_notfound";
    }
    void milkRules() {
        QFETCH(int, who);
        QFETCH(double, litres);
        QFETCH(QString, period);
        QFETCH(int, daysAgo);
        QFETCH(QString, error);
        // `who` is the index into this array, so its order must stay that of the column's comment.
        const qint64 animal = std::array{m_cow, m_heifer, m_bull}[who];
        const qint64 before = milkRows();
        const Json answer = call("addcowmilk", milk(animal, litres, period.toLatin1().constData(), daysAgo));
        QCOMPARE(ServiceCalls::error(answer), error);
        // An accepted entry adds exactly one row and a refused one adds none.
        QCOMPARE(milkRows(), before + (error.isEmpty() ? 1 : 0));
        if (error.isEmpty())
            QCOMPARE(answer["data"], Json(true));
    }

    // A second entry for the same day and milking time replaces the first.
    void milkOncePerMilking() {
        // No other test enters milk for this day and milking time, so the first call creates the
        // row and the second can only replace it.
        QCOMPARE(ServiceCalls::error(call("addcowmilk", milk(m_cow, 8.0, "e", 5))), QString());
        const qint64 rows = milkRows();
        QCOMPARE(ServiceCalls::error(call("addcowmilk", milk(m_cow, 9.5, "e", 5))), QString());
        QCOMPARE(milkRows(), rows);
        // The table keeps whole hundredths of a litre: 9.5 litres are stored as 950, while the
        // replaced entry would have read 800.
        QCOMPARE(m_farm->db()
                     .scalar(QStringLiteral("SELECT milk FROM cow_milk WHERE animal_id = ? AND mdate = ? AND period = 'e'"),
                             {m_cow, m_farm->day(5)})
                     .toLongLong(),
                 950); // hundredths
    }

    void refusals_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<int>("caller"); // 0 the owner, 1 no token, 2 without hw, 3 without hmw
        QTest::addColumn<qint64>("sid");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<QString>("error");
        // Four refusals for each of the four endpoints, 16 rows in all. Every row breaks one rule
        // only, so the expected error points to a single check.
        for (const char* endpoint : {"addcowimg", "delcowimg", "setfavimg", "addcowmilk"}) {
            const QByteArray name(endpoint);
            const bool photo = name != "addcowmilk";
            QTest::addRow("%s: no token", endpoint) << QString::fromLatin1(endpoint) << 1 << kFarm << false << "svcerr_session";
            QTest::addRow("%s: another farm's sid", endpoint) << QString::fromLatin1(endpoint) << 0 << kOtherFarm << false << "svcerr_farm";
            QTest::addRow("%s: another farm's animal", endpoint) << QString::fromLatin1(endpoint) << 0 << kFarm << true << "svcerr_notfound";
            // Photos need `hw` and milk needs `hmw`. Each caller lacks the right in question but
            // holds the other one, so an endpoint that checked the wrong right would let the write
            // through.
            if (photo)
                QTest::addRow("%s: without hw", endpoint) << QString::fromLatin1(endpoint) << 2 << kFarm << false << "cattle_noedit_yetki";
            else
                QTest::addRow("%s: without hmw", endpoint) << QString::fromLatin1(endpoint) << 3 << kFarm << false << "cattle_nomilk_right";
        }
    }
    void refusals() {
        QFETCH(QString, endpoint);
        QFETCH(int, caller);
        QFETCH(qint64, sid);
        QFETCH(bool, foreign);
        QFETCH(QString, error);
        // The second entry is empty but not null, so `upload` sends it as it is instead of falling
        // back to the owner's token.
        const QByteArray token = std::array{m_owner, QByteArray(""), m_noHerdWrite, m_noCowMilk}[caller];
        const qint64 animal = foreign ? m_foreign : m_refused;
        // The target's own photo, so that only the refusal can stop the write.
        QVERIFY(m_farm->db().exec(QStringLiteral("DELETE FROM photos WHERE owner_id = ?"), {m_refused}));
        // Starts every row from the same single photo. Its flag is 0, so a `setfavimg` that got
        // through would change the state compared below. The row left by the last run serves
        // `photoOfAnotherAnimal`.
        QVERIFY(m_farm->db().exec(
            QStringLiteral("INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, created_at) "
                           "VALUES (?, 'animal', ?, 'kept.jpg', ?, 0, ?)"),
            {kFarm, m_refused, m_farm->day(1), m_farm->day(1)}));
        const std::string image = foreign ? "foreign.jpg" : "kept.jpg";
        // Reads the photos of all farms and animals, so a write that lands on the foreign animal
        // is noticed too.
        const auto photoState = [this] {
            return m_farm->db().rows(QStringLiteral("SELECT farm_id, owner_id, file, fav FROM photos ORDER BY id"));
        };
        const QList<QVariantList> photosBefore = photoState();
        const QStringList filesBefore = files();
        const qint64 milkBefore = milkRows();

        Json answer;
        if (endpoint == QLatin1String("addcowimg"))
            answer = upload(animal, encoded(picture(30, 30), "PNG"), "cow.png", QByteArray::number(sid), token);
        else if (endpoint == QLatin1String("addcowmilk"))
            answer = m_calls.call(endpoint, {{"sid", sid}, {"milk", milk(animal, 10, "m", 3)["milk"]}}, token);
        else
            answer = m_calls.call(endpoint, {{"sid", sid}, {"hid", animal}, {"image", image}, {"fav", 0}}, token);
        // Beyond the error itself, a refusal carries no data, and the photo rows, the farm's files
        // and the milk count must be as they were before the call.
        QCOMPARE(ServiceCalls::error(answer), error);
        QCOMPARE(answer["data"], Json(nullptr));
        QCOMPARE(photoState(), photosBefore);
        QCOMPARE(files(), filesBefore);
        QCOMPARE(milkRows(), milkBefore);
    }

    // Another animal's photo of the same farm is not the animal's own.
    void photoOfAnotherAnimal() {
        // The photo exists in the same farm but belongs to `m_refused`, so a lookup by farm and
        // file name alone would find it and wrongly go ahead.
        for (const char* endpoint : {"delcowimg", "setfavimg"}) {
            const Json answer = call(endpoint, {{"sid", kFarm}, {"hid", m_cow}, {"image", "kept.jpg"}, {"fav", 0}});
            QCOMPARE(ServiceCalls::error(answer), QStringLiteral("svcerr_notfound"));
        }
        QCOMPARE(photos(m_refused).size(), 1);
    }

    // A large picture is decoded off the event loops (the main thread's and the network thread's): the
    // decoding's CPU time goes to another thread, and a ping sent while it runs is answered before the
    // upload. CPU time, not elapsed time, so a busy machine does not change the outcome.
    void decodingOffTheLoop() {
        // 27 million pixels, enough decoding work to show up in the threads' CPU time. The pattern
        // varies from pixel to pixel, unlike the flat colour of `picture`.
        QImage big(6000, 4500, QImage::Format_RGB32);
        for (int y = 0; y < big.height(); ++y) {
            // `Format_RGB32` keeps each pixel in 32 bits, the size of a `QRgb`, so a line can be
            // written directly without the slow `setPixel`.
            auto* line = reinterpret_cast<QRgb*>(big.scanLine(y));
            for (int x = 0; x < big.width(); ++x)
                line[x] = qRgb(x % 256, y % 256, (x * y) % 256);
        }
        const QByteArray file = encoded(big, "JPEG");
        // The file must stay under the upload limit, or it would be refused for its size and never
        // decoded.
        QVERIFY(file.size() < 10 * 1024 * 1024);
        const qint64 pid = m_service.processId();
        const std::map<qint64, ThreadTicks> before = threadTicks(pid);
        // On Linux the main thread's id equals the process id; the other loop is known by its
        // thread name.
        const auto isLoop = [pid](qint64 tid, const ThreadTicks& thread) {
            return tid == pid || thread.name == "network";
        };
        // The most CPU time any thread but the loops has spent since `before`, and the loops' own.
        struct Spent {
            qint64 worker = 0;
            qint64 loops = 0;
        };
        // Compares the ticks now with those in `before`. A thread started since then is missing
        // there and counts from zero. Each side keeps its busiest thread's gain, not a sum, so
        // many idle workers cannot add up to a busy one.
        const auto spent = [&] {
            Spent result;
            for (const auto& [tid, thread] : threadTicks(pid)) {
                const auto earlier = before.find(tid);
                const qint64 gain = thread.ticks - (earlier == before.end() ? 0 : earlier->second.ticks);
                if (isLoop(tid, thread))
                    result.loops = std::max(result.loops, gain);
                else
                    result.worker = std::max(result.worker, gain);
            }
            return result;
        };
        // Two connections, so the ping does not have to wait behind the upload on the same one.
        RawClient uploader(m_service.port());
        RawClient pinger(m_service.port());
        QVERIFY(uploader.connected() && pinger.connected());
        uploader.send(rawRequest("/app1/addcowimg", form("4", m_heifer, file, "big.jpg"), m_owner,
                                 "multipart/form-data; boundary=b0undary"));
        // The decoding is under way on a worker.
        QTRY_VERIFY_WITH_TIMEOUT(spent().worker >= 3 || uploader.poll(), 20000);
        QVERIFY2(!uploader.poll(), "the upload was answered before any worker decoded it");
        pinger.send(rawRequest("/app1/ping", "{}"));
        QCOMPARE(RawClient::envelopeOf(pinger.answer(20000)), Json::parse(R"({"error":"","data":true})"));
        // The ping's answer is in and the upload's must still be open; this order shows that the
        // loops stayed free during the decoding.
        QVERIFY2(!uploader.poll(), "the upload was answered before the ping");
        const Json stored = RawClient::envelopeOf(uploader.answer(60000));
        QCOMPARE(ServiceCalls::error(stored), QString());
        const Spent total = spent();
        // The busiest worker must have used more than twice the time of the busier loop: with 25
        // ticks on a loop, 51 on a worker pass and 50 do not.
        QVERIFY2(total.worker > 2 * total.loops,
                 qPrintable(QStringLiteral("worker %1 ticks, loops %2").arg(total.worker).arg(total.loops)));
        QImageReader reader(folder() + QLatin1Char('/') +
                            QString::fromStdString(stored["data"]["img"].get<std::string>()));
        // The service stores a reduced picture: 6000×4500 becomes 2000×1500, a third each way with
        // the proportions kept.
        QCOMPARE(reader.size(), QSize(2000, 1500));
    }
};

QTEST_GUILESS_MAIN(TestServicePhotoMilk)
#include "tst_service_photo_milk.moc"
