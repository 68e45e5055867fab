/*
 * Feeds AppImagePicker::prepare pictures drawn at run time and checks when it returns the picked
 * path, when a reduced JPEG and when nothing. The helpers draw two-coloured images, encode them
 * into a temporary directory and splice in an orientation tag where a turn is wanted. The tests
 * then decode the result and compare its size and a few pixels. Reduced copies land in the
 * system's temporary directory under a name derived from the picked file, outside dir_, so the
 * tests delete them themselves.
 */
#include "app_image_picker.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Left half red, right half blue, so that a turn shows where the halves went.
QImage halves(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixelColor(x, y, Qt::red);
    return image;
}

// The EXIF segment with one orientation entry (6: turned 90° clockwise, 8: 270°), put after the start marker.
QByteArray withOrientation(const QByteArray& jpeg, quint16 orientation) {
    // The lengths are spelled out because the literals contain null bytes, where a plain C string
    // would end. "MM" makes the block big-endian, so the value below goes in high byte first.
    QByteArray exif("Exif\0\0MM\0\x2a\0\0\0\x08", 14);
    exif += QByteArray("\0\x01\x01\x12\0\x03\0\0\0\x01", 10);
    exif += char(orientation >> 8);
    exif += char(orientation & 0xff);
    exif += QByteArray("\0\0\0\0\0\0", 6);
    QByteArray segment("\xFF\xE1", 2);
    // The length field counts its own two bytes but not the marker: 14 + 10 + 2 + 6 = 32, so 34 is
    // written, as 0x00 0x22.
    const int length = int(exif.size()) + 2;
    segment += char(length >> 8);
    segment += char(length & 0xff);
    segment += exif;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

bool isNear(QColor a, QColor b) {
    // JPEG is lossy, so colours are compared with a margin; red and blue differ by 255 in two
    // channels and cannot be confused.
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

} // namespace

class TestImagePicker : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // The turn is written only as a tag, the pixels stay as drawn. Transformations other than the
    // two handled below leave the file untagged.
    QString write(const QString& name, const QImage& image, const char* format,
                  QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone) {
        const QString path = dir_.filePath(name);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, format))
            qWarning() << "cannot write" << name;
        if (turn == QImageIOHandler::TransformationRotate90)
            bytes = withOrientation(bytes, 6);
        else if (turn == QImageIOHandler::TransformationRotate270)
            bytes = withOrientation(bytes, 8);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qWarning() << "cannot write" << path;
        return path;
    }

private slots:
    void aTurnedJpegComesOutUpright() {
        // Stored 4000 × 3000 with the tag "rotate 90": upright it is 3000 wide, 4000 high.
        const QString path =
            write("turned.jpg", halves(4000, 3000), "jpeg", QImageIOHandler::TransformationRotate90);
        QImageReader tagged(path);
        // Checks the test's own file first: if Qt did not see the tag, the rest would prove
        // nothing about turning.
        QCOMPARE(tagged.transformation(), QImageIOHandler::TransformationRotate90);
        const auto result = AppImagePicker::prepare(path);
        QVERIFY(result);
        QCOMPARE(*result, QDir(QDir::tempPath()).filePath("resized_turned.jpg"));
        QImageReader reader(*result);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        // Reads the pixels as stored, so a tag left in the result could not stand in for a real
        // turn.
        reader.setAutoTransform(false);
        const QImage out = reader.read();
        // 4000 × 1000 / 3000 = 1333.3.
        QCOMPARE(out.size(), QSize(1000, 1333));
        // Turned clockwise: the stored left half is now on top.
        QVERIFY(isNear(out.pixelColor(500, 100), Qt::red));
        QVERIFY(isNear(out.pixelColor(500, 1200), Qt::blue));
        QFile::remove(*result);
    }

    void sizes_data() {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<int>("turn");
        QTest::addColumn<QSize>("uploaded"); // empty: the file itself
        QTest::newRow("1000 wide stays") << QSize(1000, 800) << 0 << QSize();
        QTest::newRow("1001 wide shrinks") << QSize(1001, 800) << 0 << QSize(1000, 799);
        QTest::newRow("4000 x 3000") << QSize(4000, 3000) << 0 << QSize(1000, 750);
        // 1001 × 1000 / 3000 = 333.7 gives 334: the height is rounded, not cut off.
        QTest::newRow("3000 x 1001") << QSize(3000, 1001) << 0 << QSize(1000, 334);
        // 1200 × 900 stored, turned: upright 900 wide, so it is not enlarged or touched.
        QTest::newRow("turned narrow upright")
            << QSize(1200, 900) << int(QImageIOHandler::TransformationRotate270) << QSize();
    }
    void sizes() {
        QFETCH(QSize, stored);
        QFETCH(int, turn);
        QFETCH(QSize, uploaded);
        const QString path = write("size.jpg", halves(stored.width(), stored.height()), "jpeg",
                                   QImageIOHandler::Transformations(turn));
        const auto result = AppImagePicker::prepare(path);
        QVERIFY(result);
        // A default QSize is -1 × -1 and therefore invalid.
        if (!uploaded.isValid()) {
            QCOMPARE(*result, path);
            return;
        }
        QCOMPARE(QImage(*result).size(), uploaded);
        QFile::remove(*result);
    }

    void aWidePngBecomesAJpegAndReplacesTheLastOne() {
        QImage image = halves(1600, 400, QImage::Format_ARGB32);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                image.setPixelColor(x, y, QColor(0, 0, 0, 0));
        const QString path = write("photo.png", image, "png");
        const QString target = QDir(QDir::tempPath()).filePath("resized_photo.jpg");
        // A copy left by an earlier run would let the checks below pass without a new file.
        QFile::remove(target);
        QCOMPARE(AppImagePicker::prepare(path), target);
        const QByteArray first = [&] {
            QFile f(target);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QVERIFY(first.startsWith("\xFF\xD8"));
        QImageReader reader(target);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage out = reader.read();
        QCOMPARE(out.size(), QSize(1000, 250));
        // A transparent corner turns white, not black.
        QVERIFY(isNear(out.pixelColor(20, 20), Qt::white));
        // Scaled by 1000 / 1600, this is (320, 320) in the source: in the left half and below the
        // transparent corner, which ends near 62 here.
        QVERIFY(isNear(out.pixelColor(200, 200), Qt::red));
        // Picked again, the same file is written over.
        QImage blue(2000, 500, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(path, "png"));
        QCOMPARE(AppImagePicker::prepare(path), target);
        // This pixel was white after the first call, so blue proves that the content was replaced.
        QVERIFY(isNear(QImage(target).pixelColor(10, 10), Qt::blue));
        QFile::remove(target);
    }

    void whatIsNotAPictureGivesNone() {
        const QString fake = dir_.filePath("fake.jpg");
        QFile f(fake);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is not a picture");
        f.close();
        QCOMPARE(AppImagePicker::prepare(fake), std::nullopt);
        QCOMPARE(AppImagePicker::prepare(dir_.filePath("missing.png")), std::nullopt);
        AppImagePicker picker;
        // prepareUpload reports failure as an empty string rather than an empty optional.
        QCOMPARE(picker.prepareUpload(QUrl::fromLocalFile(fake)), QString());
        const QString small = write("small.png", halves(20, 10), "png");
        QCOMPARE(picker.prepareUpload(QUrl::fromLocalFile(small)), small);
    }
};

QTEST_GUILESS_MAIN(TestImagePicker)
#include "tst_image_picker.moc"
