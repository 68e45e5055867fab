// The photo and logo folders and the photo uploads' transport, against the real service.
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHttpMultiPart>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

// The name has 32 hex digits before .jpg. initTestCase writes this file for farm 1 only, so asking
// for the same name under farm 3 must find nothing.
constexpr auto kPhoto = "0123456789abcdef0123456789abcdef.jpg";

// A status of 0 means that no complete header block arrived, so a dead or silent service shows up
// as a failed status comparison.
struct RawReply {
    int status = 0;
    QByteArray headers; // lower-cased header block
    QByteArray body;
};

// GET with the request target exactly as given, so no client normalises "..", "%2F" or "//" on the way.
RawReply rawGet(quint16 port, const QByteArray& target, const QByteArray& method = "GET") {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return {};
    // Content-Length: 0 marks the request as complete without a body, which the POST from
    // foldersAnswerOnlyGet needs as well.
    socket.write(method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n");
    // Read the head, then exactly Content-Length bytes: the server may keep the connection open.
    QByteArray response;
    RawReply reply;
    qsizetype end = -1;
    qsizetype length = -1;
    // Each wait lasts up to five seconds. A timeout or a closed connection ends the loop, and what
    // has arrived so far is still returned.
    while (socket.waitForReadyRead(5000)) {
        response += socket.readAll();
        // The blank line is searched for only until it is found. `end` is the index of its first
        // byte, so the body starts at end + 4.
        if (end < 0 && (end = response.indexOf("\r\n\r\n")) >= 0) {
            const QByteArray head = response.left(end);
            // In "HTTP/1.1 404 ..." the status digits start at index 9, right after the version
            // and one space.
            reply.status = head.mid(9, 3).toInt();
            reply.headers = head.toLower();
            // The search runs on the lower-cased head, so the server's spelling of the header
            // doesn't matter. "content-length:" is 15 characters long, hence the 15 skipped before
            // the value.
            const qsizetype at = reply.headers.indexOf("content-length:");
            // Without the header the length counts as 0, and the loop stops as soon as the head is
            // complete.
            length = at < 0 ? 0
                            : reply.headers.mid(at + 15, reply.headers.indexOf('\r', at) - at - 15)
                                  .trimmed()
                                  .toLongLong();
        }
        // With end = 100 and length = 15, the loop needs 119 bytes: 100 of head, 4 of separator
        // and 15 of body.
        if (end >= 0 && response.size() - end - 4 >= length)
            break;
    }
    if (end >= 0)
        reply.body = response.mid(end + 4, length);
    return reply;
}

// A real, decodable picture, so that uploadNeedsHerdWrite can't be refused for the file's content
// instead of the missing right.
QByteArray pngBytes(const QSize& size = {40, 30}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A multipart body of our own, for the cases the Qt client never sends.
QByteArray formBody(const QList<std::pair<QByteArray, QByteArray>>& fields, const QByteArray& file,
                    const QByteArray& boundary = "b0undary") {
    QByteArray body;
    for (const auto& [name, value] : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" +
                value + "\r\n";
    // A null array leaves the file part out, while an empty but non-null one still adds a part
    // with no content.
    if (!file.isNull())
        body +=
            "--" + boundary +
            "\r\nContent-Disposition: form-data; name=\"img_file\"; filename=\"cow.jpg\"\r\nContent-Type: "
            "image/jpg\r\n\r\n" +
            file + "\r\n";
    // With the default boundary this closing line is 14 bytes long; the "cut short" row relies on
    // that number.
    body += "--" + boundary + "--\r\n";
    return body;
}

} // namespace

// All tests share one service process and the staff token that initTestCase fetches, so a test
// that changes the database has to put it back. Folder tests use rawGet, whose target reaches the
// service unchanged. Upload tests go either through uploadAsTheClient, for the form Qt builds, or
// through formBody and ServiceProcess::send, for forms Qt wouldn't build.
class TestServiceFiles : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    // Members are initialised in declaration order, so m_service has to stay declared above this
    // line.
    ServiceCalls m_calls = ServiceCalls(m_service);
    QByteArray m_staffToken;

    // The path is relative to the service's data folder, and missing parent folders are created.
    // The file closes when the helper returns, so its bytes are written out by then.
    void writeFile(const QString& relative, const QByteArray& bytes) {
        const QString path = m_service.dataDir() + QLatin1Char('/') + relative;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Posts the form the way the app's client does: QHttpMultiPart, text fields first, then the file.
    Json uploadAsTheClient(const QByteArray& token, const QList<std::pair<QByteArray, QByteArray>>& fields,
                           const QByteArray& file) {
        auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto& [name, value] : fields) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QByteArray("form-data; name=\"" + name + "\""));
            part.setBody(value);
            multi->append(part);
        }
        QHttpPart image;
        image.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("image/jpg"));
        image.setHeader(QNetworkRequest::ContentDispositionHeader,
                        QByteArrayLiteral("form-data; name=\"img_file\"; filename=\"cow.jpg\""));
        image.setBody(file);
        multi->append(image);

        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy::NoProxy);
        QUrl url = m_service.baseUrl();
        url.setPath(QStringLiteral("/app1/addcowimg"));
        QNetworkRequest request(url);
        // An empty token sends no Authorization header at all, which is how the "no token" row is
        // made.
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token);
        QNetworkReply* reply = network.post(request, multi);
        // The form has to live as long as the request that reads from it. As a child of the reply
        // it is deleted together with it.
        multi->setParent(reply);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // The wait runs the event loop, without which the request would make no progress. After 15
        // seconds the test goes on with whatever body is there.
        finished.wait(15000);
        const QByteArray body = reply->readAll();
        delete reply;
        // The last argument turns parse exceptions off. An empty or non-JSON answer comes back as
        // a null envelope.
        const Json envelope = Json::parse(body.toStdString(), nullptr, false);
        return envelope.is_discarded() ? Json(nullptr) : envelope;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_service.start({QStringLiteral("--seed-date"), QStringLiteral("2025-03-10")}));
        m_staffToken = m_calls.token(QStringLiteral("staff@example.com"), QStringLiteral("Staff1234"));
        QVERIFY(!m_staffToken.isEmpty());
        // The photo and the sire file hold different text, so the body comparison in folders()
        // also proves which file was served.
        writeFile(QStringLiteral("cowimages/1/") + kPhoto, "cow photo bytes");
        writeFile(QStringLiteral("sireimages/1/sire-photo.jpg"), "sire photo bytes");
        // This file really exists directly in the data folder. A path that climbs out of a served
        // folder would therefore find it, and a 404 can't be explained by a missing file.
        writeFile(QStringLiteral("secret.jpg"), "outside every folder");
        // The first argument is the link's target and the second the link itself. This link lies
        // in a served folder but leads out of it; the next one stays in the same folder.
        QVERIFY(QFile::link(m_service.dataDir() + QStringLiteral("/secret.jpg"),
                            m_service.dataDir() + QStringLiteral("/cowimages/1/escape.jpg")));
        QVERIFY(QFile::link(m_service.dataDir() + QStringLiteral("/cowimages/1/") + kPhoto,
                            m_service.dataDir() + QStringLiteral("/cowimages/1/inside-link.jpg")));
    }

    // An empty body in a 200 row means that only the PNG signature is checked, because the logo's
    // bytes aren't known to this test.
    void folders_data() {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("animal photo") << QByteArray("/cowimages/1/") + kPhoto << 200
                                      << QByteArray("image/jpeg") << QByteArray("cow photo bytes");
        QTest::newRow("sire photo") << QByteArray("/sireimages/1/sire-photo.jpg") << 200
                                    << QByteArray("image/jpeg") << QByteArray("sire photo bytes");
        QTest::newRow("logo by its extension")
            << QByteArray("/logos/demo-farm.png") << 200 << QByteArray("image/png") << QByteArray();
        QTest::newRow("a link that stays inside")
            << QByteArray("/cowimages/1/inside-link.jpg") << 200 << QByteArray("image/jpeg")
            << QByteArray("cow photo bytes");
        // Every row here expects a 404 with an empty body. Several targets would reach an existing
        // file if they were resolved: "/logos/..%2Fsecret.jpg" decodes to "/logos/../secret.jpg",
        // which is the secret.jpg written by initTestCase.
        const QList<std::pair<const char*, QByteArray>> refused = {
            {"missing file", "/cowimages/1/fedcba9876543210fedcba9876543210.jpg"},
            {"another farm's folder", QByteArray("/cowimages/3/") + kPhoto},
            {"parent segment", "/cowimages/1/../../secret.jpg"},
            {"../x", "/logos/../x"},
            {"encoded ../", "/logos/..%2Fsecret.jpg"},
            {"encoded ../ twice", "/cowimages/1/..%2F..%2Fvelbrook.sqlite"},
            {"encoded backslash", "/logos/..%5Csecret.jpg"},
            {"dots inside the name", "/logos/demo..farm.png"},
            {"hidden name", "/logos/.demo-farm.png"},
            {"farm id not digits", "/cowimages/x1/photo.jpg"},
            {"farm id as ..", "/cowimages/../secret.jpg"},
            {"no farm id", "/cowimages/photo.jpg"},
            {"nested too deep", "/cowimages/1/2/photo.jpg"},
            {"empty segment", "/cowimages/1//photo.jpg"},
            {"the folder itself", "/logos/"},
            {"a link that leads outside", "/cowimages/1/escape.jpg"},
            {"name too long", "/logos/" + QByteArray(129, 'a')},
            {"space in the name", "/logos/demo%20farm.png"},
            {"the database", "/velbrook.sqlite"},
        };
        for (const auto& [name, target] : refused)
            QTest::newRow(name) << target << 404 << QByteArray() << QByteArray();
    }
    void folders() {
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);

        const RawReply reply = rawGet(m_service.port(), target);
        QCOMPARE(reply.status, status);
        if (status != 200) {
            QVERIFY(reply.body.isEmpty());
            return;
        }
        // rawGet lower-cases the header block, so the expected texts in these two checks have to
        // be lower case too.
        QVERIFY2(reply.headers.contains(QByteArray("content-type: " + type)), reply.headers.constData());
        // 1209600 seconds are 14 days.
        QVERIFY2(reply.headers.contains("cache-control: public, max-age=1209600"), reply.headers.constData());
        // In the literal below, the hex escape ends at the P, which is no hex digit, so the text
        // is the byte 0x89 followed by "PNG".
        if (!body.isEmpty())
            QCOMPARE(reply.body, body);
        else
            QVERIFY(reply.body.startsWith("\x89PNG"));
    }

    // The target is the photo that a GET serves with 200, so the 405 can only come from the
    // method.
    void foldersAnswerOnlyGet() {
        QCOMPARE(rawGet(m_service.port(), QByteArray("/cowimages/1/") + kPhoto, "POST").status, 405);
    }

    // The upload's transport and the checks every farm call passes; the photo's owner check comes next, and
    // no animal exists yet, so a form that passes everything ends at svcerr_notfound.
    // Animal 7 is a live animal of farm 1: a call that passes every check reaches the file's own check.
    void uploadChecks_data() {
        // The posted file is never a picture. svcerr_image therefore means that the call got past
        // the session, farm and form checks, and any other key names the check that stopped it.
        QTest::addColumn<QString>("sid");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<QString>("error");

        QTest::newRow("passes every call check") << "1"
                                                 << "staff@example.com" << true << "svcerr_image";
        QTest::newRow("e-mail left empty") << "1"
                                           << "" << true << "svcerr_image";
        QTest::newRow("no token") << "1"
                                  << "staff@example.com" << false << "svcerr_session";
        // The token belongs to the staff account, so an address of another account doesn't match
        // it. An empty address, as in the row above, is let through.
        QTest::newRow("another e-mail") << "1"
                                        << "owner@example.com" << true << "svcerr_session";
        QTest::newRow("another farm") << "3"
                                      << "staff@example.com" << true << "svcerr_farm";
        // "1e0" equals 1 when read as a floating-point number, yet it must be refused as malformed
        // and not be taken for farm 1.
        QTest::newRow("farm not decimal") << "1e0"
                                          << "staff@example.com" << true << "svcerr_invalid";
    }
    void uploadChecks() {
        QFETCH(QString, sid);
        QFETCH(QString, email);
        QFETCH(bool, withToken);
        QFETCH(QString, error);
        const Json envelope = uploadAsTheClient(
            withToken ? m_staffToken : QByteArray(),
            {{"sid", sid.toUtf8()}, {"hid", "7"}, {"name", "cow_image.jpg"}, {"email", email.toUtf8()}},
            "not a picture at all");
        QCOMPARE(ServiceCalls::error(envelope), error);
        // A refused upload carries null as its data, next to the error key.
        QCOMPARE(envelope["data"], Json(nullptr));
    }

    void uploadNeedsHerdWrite() {
        const ServiceDb db(m_service.dataDir());
        // The right is taken away directly in the database while the service is running, and the
        // token fetched earlier stays in use. The refusal shows that the right is read at the call
        // and not fixed at login.
        QVERIFY(db.exec(QStringLiteral("UPDATE memberships SET hw = 0 WHERE account_id = 2")));
        const Json envelope = uploadAsTheClient(
            m_staffToken,
            {{"sid", "1"}, {"hid", "7"}, {"name", "cow_image.jpg"}, {"email", "staff@example.com"}},
            pngBytes());
        // The right is restored before the comparison. A failing QCOMPARE leaves the function at
        // once, and uploadForms would then run without the right.
        QVERIFY(db.exec(QStringLiteral("UPDATE memberships SET hw = 1 WHERE account_id = 2")));
        QCOMPARE(ServiceCalls::error(envelope), QStringLiteral("cattle_noedit_yetki"));
    }

    void uploadForms_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");

        const QByteArray type = "multipart/form-data; boundary=b0undary";
        const QList<std::pair<QByteArray, QByteArray>> fields{
            {"sid", "1"}, {"hid", "7"}, {"email", "staff@example.com"}};
        // The null file keeps formBody from adding a second file part. svcerr_image shows that the
        // fields after the file were read as well.
        QTest::newRow("file part first")
            << type
            << QByteArray("--b0undary\r\nContent-Disposition: form-data; name=\"img_file\"; "
                          "filename=\"a.jpg\"\r\n\r\nxx\r\n") +
                   formBody(fields, QByteArray())
            << 200 << "svcerr_image";
        QTest::newRow("JSON instead of a form")
            << QByteArray("application/json") << QByteArray(R"({"sid":1,"hid":7})") << 200
            << "svcerr_invalid";
        QTest::newRow("no boundary") << QByteArray("multipart/form-data") << formBody(fields, "x") << 200
                                     << "svcerr_invalid";
        // Removing 14 bytes takes off exactly "--b0undary--" and its line end, so the parts are
        // whole and only the closing delimiter is absent.
        QTest::newRow("cut short") << type << formBody(fields, "x").chopped(14) << 200 << "svcerr_invalid";
        QTest::newRow("hid not decimal")
            << type << formBody({{"sid", "1"}, {"hid", "seven"}}, "x") << 200 << "svcerr_invalid";
        // Uploads may be larger than JSON bodies, up to 11 MiB.
        QTest::newRow("6 MiB form") << type << formBody(fields, QByteArray(6 * 1024 * 1024, 'x')) << 200
                                    << "svcerr_image";
        // The file alone fills 11 MiB, so the fields and delimiters around it push the whole body
        // over the limit.
        QTest::newRow("over 11 MiB") << type << formBody(fields, QByteArray(11 * 1024 * 1024, 'x')) << 413
                                     << "";
    }
    void uploadForms() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        const ServiceProcess::HttpReply reply =
            m_service.send("POST", QStringLiteral("/app1/addcowimg"), body, m_staffToken, contentType);
        QCOMPARE(reply.status, status);
        // Only a 200 reply is read as a JSON envelope; for the 413 row the status is all that is
        // checked.
        if (status == 200)
            QCOMPARE(ServiceCalls::error(Json::parse(reply.body.toStdString())), error);
    }
};

// Runs with a QCoreApplication, so no display is needed; QImage works without one.
QTEST_GUILESS_MAIN(TestServiceFiles)
#include "tst_service_files.moc"
