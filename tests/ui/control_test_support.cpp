#include "control_test_support.h"

#include "localization.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QUuid>

namespace {

// A 320 × 240 picture: a sky over a meadow with a sun, so that a crop is easy to see.
QByteArray meadow() {
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 320, 150, QColor("#7EC8E3"));
    painter.fillRect(0, 150, 320, 90, QColor("#5DA130"));
    painter.setBrush(QColor("#FFD54F"));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(240, 60), 30, 30);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Every run gets its own folder, so that the first view of a photo is a download.
QString runFolder() {
    static const QString folder = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return folder;
}

} // namespace

UiTestSupport::UiTestSupport(QObject* parent) : QObject(parent) {
    ScriptedServer::Reply picture = ScriptedServer::Reply::respond(200, meadow());
    picture.contentType = "image/png";
    photos_.setFallback(picture);
    missing_.setFallback(ScriptedServer::Reply::respond(404, "not found"));
}

QString UiTestSupport::photoFolder() const {
    return photos_.baseUrl().toString() + QStringLiteral("/cowphotos/") + runFolder() + QLatin1Char('/');
}

QString UiTestSupport::missingFolder() const {
    return missing_.baseUrl().toString() + QStringLiteral("/cowphotos/") + runFolder() + QLatin1Char('/');
}

QString UiTestSupport::screenshotDir() const {
    const QString dir = QStringLiteral(SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}

void UiTestSupport::setLocale(const QString& name) {
    Localization::instance().setCurrentLocale(QLocale(name));
}
