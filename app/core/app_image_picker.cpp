/*
 * Turns a picked picture file into one fit for upload. prepareUpload changes a QML address into a
 * path and hands it to prepare, which decodes the file and either gives the same path back or
 * passes new JPEG bytes to writeToTempFile. A failure on the way becomes an empty optional, which
 * QML sees as an empty string.
 */
#include "app_image_picker.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QPainter>
#include <QSaveFile>
#include <cmath>

Q_LOGGING_CATEGORY(lcPicker, "velbrook.picker")

std::optional<QString> AppImagePicker::prepare(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCInfo(lcPicker).noquote().nospace() << "Error picking image: " << file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The content decides, so a JPEG named photo.png still decodes.
    reader.setDecideFormatFromContent(true);
    // The width limit holds for the upright picture, so a turned photo is never enlarged.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // At exactly 1000 wide the original path goes back, with the file's own format and turn mark
    // untouched.
    if (image.width() <= maxWidth)
        return path;
    qCInfo(lcPicker).nospace() << "img-width: " << image.width();
    // 4000 x 3000 gives 3000 * 1000 / 4000 = 750. A very flat 5000 x 2 gives 0.4, rounded to 0,
    // and the lower bound of 1 below keeps scaled() from returning a null image.
    const int height = int(std::lround(double(image.height()) * maxWidth / image.width()));
    image = image.scaled(maxWidth, std::max(1, height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.hasAlphaChannel()) {
        // JPEG has no transparency: transparent parts become white, not black.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(jpegQuality);
    if (!writer.write(image)) {
        qCInfo(lcPicker).noquote().nospace() << "Error picking image: " << writer.errorString();
        return std::nullopt;
    }
    return writeToTempFile(jpeg, path);
}

std::optional<QString> AppImagePicker::writeToTempFile(const QByteArray& jpeg, const QString& pickedPath) {
    const QString name =
        QStringLiteral("resized_") + QFileInfo(pickedPath).completeBaseName() + QStringLiteral(".jpg");
    const QString target = QDir(QDir::tempPath()).filePath(name);
    qCInfo(lcPicker).noquote().nospace() << "resized-path: " << target;
    // The target name is taken over at commit, so a failed write leaves an earlier file of that
    // name as it was.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.commit()) {
        qCInfo(lcPicker).noquote().nospace() << "Error picking image: " << file.errorString();
        return std::nullopt;
    }
    return target;
}

QString AppImagePicker::prepareUpload(const QUrl& picked) const {
    const QString path = picked.isLocalFile() ? picked.toLocalFile() : picked.toString();
    return prepare(path).value_or(QString());
}
