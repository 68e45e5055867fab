// The service's own multipart parser and the shared photo pipeline (size and content check, re-encoding,
// generated names, commit after the row), which every photo upload goes through.
#include "multipart_form.h"
#include "refusal.h"
#include "scripted_server.h"
#include "upload_image.h"

#include <QBuffer>
#include <QDir>
#include <QHttpMultiPart>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using velbrook::service::MultipartForm;
using velbrook::service::Refusal;
namespace uploads = velbrook::service::uploads;

namespace {

// For JPEG, the transformation is written as an EXIF orientation tag while the pixels stay as they
// are. That gives the "orientation tag" row a picture stored on its side.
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

// The red corner covers a quarter of each side, rounded down: in a 40 by 30 picture it is 10 by 7
// pixels. With alpha the rest is fully transparent blue, so a dropped alpha channel would show as
// blue.
QImage picture(int width, int height, bool alpha = false) {
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(alpha ? QColor(0, 0, 255, 0) : QColor(Qt::darkGreen));
    // A marked corner shows which way up the picture came out.
    for (int y = 0; y < height / 4; ++y)
        for (int x = 0; x < width / 4; ++x)
            image.setPixelColor(x, y, Qt::red);
    return image;
}

// Adds one part without the closing delimiter, so callers can join several and must append
// "--xyz--" themselves, or leave it out on purpose.
QByteArray part(const QByteArray& boundary, const QByteArray& disposition, const QByteArray& content) {
    return "--" + boundary + "\r\nContent-Disposition: " + disposition + "\r\n\r\n" + content + "\r\n";
}

// The parse result is dereferenced unchecked, so `file` must not contain a line starting with
// "--xyz", which would end the part early.
MultipartForm formWithFile(const QByteArray& file, const QByteArray& fileName = "cow.jpg") {
    const QByteArray body =
        part("xyz", "form-data; name=\"img_file\"; filename=\"" + fileName + "\"", file) + "--xyz--\r\n";
    return *MultipartForm::parse("multipart/form-data; boundary=xyz", body);
}

// An empty result means that nothing was refused, which is why accepted rows carry "" as their
// error. Exceptions of other types pass through and fail the test.
QString refusalOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Refusal& refusal) {
        return QString::fromStdString(refusal.key);
    }
    return QString();
}

} // namespace

// The tests follow an upload through its stages: MultipartForm::parse splits the body,
// uploads::preparedPhoto turns the file part into a JPEG or throws a Refusal, and
// uploads::PendingPhoto puts the bytes into the farm's folder on commit. No state is shared
// between the tests, so they can run alone or in any order.
class TestUploadHandling : public QObject {
    Q_OBJECT

private slots:
    // What the app's client (QHttpMultiPart) really puts on the wire parses into the fields it sent.
    void readsTheQtClientsForm() {
        // The scripted server only has to capture the request, so that the parser gets the exact
        // bytes Qt sends.
        ScriptedServer server;
        auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        const QList<std::pair<QByteArray, QByteArray>> fields{
            {"sid", "12"}, {"hid", "345"}, {"name", "cow_image.jpg"}, {"email", "ayşe@example.com"}};
        for (const auto& [name, value] : fields) {
            QHttpPart text;
            text.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QByteArray("form-data; name=\"" + name + "\""));
            text.setBody(value);
            multi->append(text);
        }
        // The length of 26 is given because the text holds a zero byte, where a plain literal
        // would stop. The content has line breaks, a line that looks like a delimiter and bytes
        // that aren't UTF-8, and all of it must come back unchanged.
        const QByteArray file = QByteArray("\r\n--boundary-like\r\n\0binary", 26) + QByteArray(5000, '\xff');
        QHttpPart image;
        image.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("image/jpg"));
        image.setHeader(QNetworkRequest::ContentDispositionHeader,
                        QByteArrayLiteral("form-data; name=\"img_file\"; filename=\"IMG 0001.jpg\""));
        image.setBody(file);
        multi->append(image);

        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy::NoProxy);
        QNetworkReply* reply = network.post(QNetworkRequest(server.baseUrl()), multi);
        // Qt reads the form while sending, so it must outlive the request; as a child of the reply
        // it goes when the reply is deleted.
        multi->setParent(reply);
        // Waits for the request, not for the reply, since the test never uses an answer. That is
        // why the reply can be deleted unfinished below.
        QVERIFY(server.waitForRequests(1));
        const ScriptedServer::Request& sent = server.requests().first();
        delete reply;

        const std::optional<MultipartForm> form =
            MultipartForm::parse(sent.header("content-type"), sent.body);
        QVERIFY(form);
        // Four text fields and one file.
        QCOMPARE(form->parts().size(), 5);
        for (const auto& [name, value] : fields)
            QCOMPARE(form->text(name), std::optional<QString>(QString::fromUtf8(value)));
        const MultipartForm::Part* img = form->part("img_file");
        QVERIFY(img);
        QCOMPARE(img->data, file);
        QCOMPARE(img->fileName, std::optional<QByteArray>("IMG 0001.jpg"));
        // A part sent without a filename has no value here, which is different from an empty name.
        QVERIFY(!form->part("sid")->fileName);
    }

    // The list {"-"} stands for a refused form, because an empty list already means a valid form
    // without parts, as in the "empty form" row.
    void parse_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArrayList>("names"); // {"-"}: refused

        const QByteArray type = "multipart/form-data; boundary=xyz";
        const QByteArray sid = part("xyz", "form-data; name=\"sid\"", "1");
        const QByteArray file = part("xyz", "form-data; name=\"img_file\"; filename=\"a.jpg\"", "data");
        const QByteArray end = "--xyz--\r\n";

        // The names are expected in the order of the body, not in a fixed or sorted one.
        QTest::newRow("parts in any order") << type << file + sid + end << QByteArrayList{"img_file", "sid"};
        QTest::newRow("header in another case, boundary quoted")
            << QByteArray("Multipart/Form-Data; charset=utf-8; BOUNDARY=\"xyz\"") << sid + end
            << QByteArrayList{"sid"};
        QTest::newRow("preamble and epilogue")
            << type << "ignored preamble\r\n" + sid + end + "epilogue" << QByteArrayList{"sid"};
        QTest::newRow("unknown parts are kept, not refused")
            << type << sid + part("xyz", "form-data; name=\"extra\"", "x") + end
            << QByteArrayList{"sid", "extra"};
        QTest::newRow("empty form") << type << end << QByteArrayList{};
        // Most of these rows change one thing in an otherwise valid form. The 71-character
        // boundary is one over the 70 that the MIME standard allows.
        const QList<std::pair<const char*, std::pair<QByteArray, QByteArray>>> refused = {
            {"not multipart", {"application/json", sid + end}},
            {"no boundary", {"multipart/form-data", sid + end}},
            {"boundary too long", {"multipart/form-data; boundary=" + QByteArray(71, 'b'), sid + end}},
            {"another boundary", {"multipart/form-data; boundary=abc", sid + end}},
            {"no closing delimiter", {type, sid}},
            {"empty body", {type, QByteArray()}},
            {"part without a name", {type, part("xyz", "form-data; filename=\"a.jpg\"", "x") + end}},
            {"not form-data", {type, part("xyz", "attachment; name=\"sid\"", "1") + end}},
            {"two parts of one name", {type, sid + sid + end}},
            {"header without colon", {type, "--xyz\r\nbroken header\r\n\r\nx\r\n" + end}},
        };
        for (const auto& [name, input] : refused)
            QTest::newRow(name) << input.first << input.second << QByteArrayList{"-"};
    }
    void parse() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QByteArrayList, names);

        // A refusal is an empty optional and not an exception, unlike in preparedPhoto.
        const std::optional<MultipartForm> form = MultipartForm::parse(contentType, body);
        if (names == QByteArrayList{"-"}) {
            QVERIFY(!form);
            return;
        }
        QVERIFY(form);
        QByteArrayList got;
        for (const MultipartForm::Part& p : form->parts())
            got.append(p.name);
        QCOMPARE(got, names);
        // Catches a parser that finds the right names but leaves line ends or delimiter bytes in
        // the content.
        if (form->part("sid"))
            QCOMPARE(form->text("sid"), std::optional<QString>(QStringLiteral("1")));
    }

    void textFieldsMustBeCleanText() {
        // The first value is the four bytes "1", zero, space and "2", so its length has to be
        // given. The second can't be UTF-8, where the bytes 0xFF and 0xFE never occur.
        const QByteArray body = part("xyz", "form-data; name=\"a\"", QByteArray("1\0 2", 4)) +
                                part("xyz", "form-data; name=\"b\"", "\xff\xfe") + "--xyz--\r\n";
        const std::optional<MultipartForm> form =
            MultipartForm::parse("multipart/form-data; boundary=xyz", body);
        // The form itself is accepted, since file parts may hold such bytes. Only reading a part
        // as text fails, with the same empty result as for a missing part.
        QVERIFY(form);
        QVERIFY(!form->text("a"));
        QVERIFY(!form->text("b"));
        QVERIFY(!form->text("missing"));
    }

    // `size` is read only for accepted rows; refused ones leave it invalid.
    void imageCheck_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("fileName");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QSize>("size"); // of the stored JPEG

        const QByteArray png = encoded(picture(40, 30), "PNG");
        QTest::newRow("JPEG") << encoded(picture(40, 30), "JPEG") << QByteArray("a.jpg") << ""
                              << QSize(40, 30);
        QTest::newRow("PNG named .jpg") << png << QByteArray("a.jpg") << "" << QSize(40, 30);
        QTest::newRow("PNG named .txt") << png << QByteArray("notes.txt") << "" << QSize(40, 30);
        QTest::newRow("WebP") << encoded(picture(40, 30), "WEBP") << QByteArray("a.webp") << ""
                              << QSize(40, 30);
        QTest::newRow("transparent PNG")
            << encoded(picture(20, 20, true), "PNG") << QByteArray("a.png") << "" << QSize(20, 20);
        // The longer side is brought down to 2000 and the ratio kept: 3000 by 1500 becomes 2000 by
        // 1000, and the 500 by 4000 picture below becomes 250 by 2000.
        QTest::newRow("larger than 2000 pixels")
            << encoded(picture(3000, 1500), "PNG") << QByteArray("big.png") << "" << QSize(2000, 1000);
        QTest::newRow("tall") << encoded(picture(500, 4000), "PNG") << QByteArray("tall.png") << ""
                              << QSize(250, 2000);
        // The orientation tag is applied: a picture stored on its side comes out upright.
        QTest::newRow("orientation tag")
            << encoded(picture(60, 20), "JPEG", QImageIOHandler::TransformationRotate90)
            << QByteArray("r.jpg") << "" << QSize(20, 60);
        // Zero bytes after the PNG's end bring the file to exactly kMaxImageBytes, and the picture
        // still decodes. One more byte in the next row must be refused, so the limit itself is
        // allowed.
        QTest::newRow("exactly 10 MiB") << png + QByteArray(uploads::kMaxImageBytes - png.size(), '\0')
                                        << QByteArray("a.png") << "" << QSize(40, 30);
        QTest::newRow("one byte over 10 MiB")
            << png + QByteArray(uploads::kMaxImageBytes - png.size() + 1, '\0') << QByteArray("a.png")
            << "svcerr_image" << QSize();
        QTest::newRow("text named .jpg")
            << QByteArray("just some text") << QByteArray("photo.jpg") << "svcerr_image" << QSize();
        QTest::newRow("empty file") << QByteArray("") << QByteArray("photo.jpg") << "svcerr_image" << QSize();
        // The picture is valid and named .jpg, so the refusal depends on the detected format and
        // not on the name.
        QTest::newRow("BMP is not accepted")
            << encoded(picture(10, 10), "BMP") << QByteArray("a.jpg") << "svcerr_image" << QSize();
        // Sixteen bytes hold the 8-byte signature and the length and type of the first chunk, but
        // no dimensions or pixels. Recognising the format is therefore not enough to be accepted.
        QTest::newRow("PNG signature only")
            << png.left(16) << QByteArray("a.png") << "svcerr_image" << QSize();
    }
    void imageCheck() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, fileName);
        QFETCH(QString, error);
        QFETCH(QSize, size);

        QByteArray jpeg;
        // The lambda fills `jpeg` by reference. For a refused row it stays empty, and the test
        // ends after the error key has matched.
        QCOMPARE(refusalOf([&] { jpeg = uploads::preparedPhoto(formWithFile(file, fileName)); }), error);
        if (!error.isEmpty())
            return;
        QBuffer buffer(&jpeg);
        QImageReader reader(&buffer);
        // With automatic rotation off, the size shows the pixels as they are stored. A picture
        // that only carried a tag would come out as 60 by 20 and fail.
        reader.setAutoTransform(false);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage stored = reader.read();
        QCOMPARE(stored.size(), size);
        // Nothing of the upload's metadata travels on: no EXIF block, so no orientation to apply twice.
        QVERIFY(!jpeg.contains("Exif"));
        if (QTest::currentDataTag() == QByteArray("orientation tag")) {
            // Turned clockwise, the 15 by 5 red corner of the 60 by 20 picture fills x 15 to 19
            // and y 0 to 14, so the pixel at (18, 1) lies inside it. The loose bounds allow for
            // JPEG loss.
            const QColor corner = stored.pixelColor(stored.width() - 2, 1); // red corner turned to the right
            QVERIFY2(corner.red() > 200 && corner.green() < 80, qPrintable(corner.name()));
        }
        // The pixel lies outside the 5 by 5 red corner. White has a lightness of 255, while black
        // would give 0 and the hidden blue about 127.
        if (QTest::currentDataTag() == QByteArray("transparent PNG"))
            QVERIFY(stored.pixelColor(15, 15).lightness() > 240); // transparent became white, not black
    }

    // A form without the file part is a malformed call and gets svcerr_invalid; svcerr_image is
    // kept for a file that is there but not acceptable.
    void imageCheckNeedsTheFilePart() {
        const std::optional<MultipartForm> form = MultipartForm::parse(
            "multipart/form-data; boundary=xyz", part("xyz", "form-data; name=\"sid\"", "1") + "--xyz--\r\n");
        QVERIFY(form);
        QCOMPARE(refusalOf([&] { uploads::preparedPhoto(*form); }), QStringLiteral("svcerr_invalid"));
    }

    void pendingPhoto() {
        QTemporaryDir dir;
        // The test never creates this folder, so the file found after the commit also proves that
        // PendingPhoto makes it.
        const QString folder = dir.path() + QStringLiteral("/cowimages/7");
        const QRegularExpression generated(QStringLiteral("^[0-9a-f]{32}\\.jpg$"));

        // Declared outside the block, because the name is still needed once its PendingPhoto has
        // been destroyed.
        QString dropped;
        {
            // The row was never committed: no file stays behind.
            uploads::PendingPhoto photo(folder, "jpeg bytes");
            dropped = photo.name();
            QVERIFY(!QFile::exists(folder + QLatin1Char('/') + dropped));
        }
        // Hidden entries are listed as well, so a leftover temporary file with a leading dot would
        // be counted.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 0);

        uploads::PendingPhoto photo(folder, "jpeg bytes");
        QVERIFY2(generated.match(photo.name()).hasMatch(), qPrintable(photo.name()));
        // The same folder and the same bytes must still give a new name, so the name can't be
        // derived from either.
        QVERIFY(photo.name() != dropped);
        // Until the commit the file is not where the folder serves it from.
        QVERIFY(!QFile::exists(folder + QLatin1Char('/') + photo.name()));
        QVERIFY(photo.commit());
        QFile stored(folder + QLatin1Char('/') + photo.name());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), QByteArray("jpeg bytes"));
        // The committed photo is the only entry, so nothing temporary remains beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{photo.name()});
    }
};

// No GUI application is started, so the image tests run without a display.
QTEST_GUILESS_MAIN(TestUploadHandling)
#include "tst_upload_handling.moc"
