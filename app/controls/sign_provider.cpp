/*
 * Draws the percent-decoded id as centred text on a transparent image sized by the request. An
 * empty or overlong text gives a null image.
 */
#include "sign_provider.h"

#include <QFont>
#include <QPainter>
#include <QUrl>
#include <algorithm>

SignProvider::SignProvider()
    : QQuickImageProvider(QQuickImageProvider::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading) {}

QImage SignProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    // The length checked below counts UTF-16 units, so many an emoji takes two of the eight.
    const QString sign = QUrl::fromPercentEncoding(id.toUtf8());
    // A sign is a glyph or two; anything longer is not drawn.
    if (sign.isEmpty() || sign.size() > 8)
        return {};
    // The height sets the glyph size, or the width when no height is given. A request of 0×30
    // gives a 30×30 box with a 25-pixel font, as 25.5 is cut down.
    const int side =
        std::clamp(requestedSize.height() > 0 ? requestedSize.height() : requestedSize.width(), 1, 256);
    const QSize box(requestedSize.width() > 0 ? std::min(requestedSize.width(), 1024) : side, side);
    QImage image(box, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font;
    font.setPixelSize(std::max(1, int(side * 0.85)));
    painter.setFont(font);
    painter.drawText(QRect(QPoint(0, 0), box), Qt::AlignCenter, sign);
    painter.end();
    if (size)
        *size = box;
    return image;
}
