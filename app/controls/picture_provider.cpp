/*
 * Turns an image id into a rendered picture: the part before "?" is resolved to a file through
 * PictureRoles, and the rest is read as options. A tint is applied to the SVG text before it is
 * parsed; the result is then drawn into an image of the asked size. A file that is missing or does
 * not parse is logged and gives a null image.
 */
#include "picture_provider.h"

#include "picture_roles.h"

#include <QColor>
#include <QFile>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcPictures, "velbrook.pictures")

namespace {

// The main colour of a picture is the `color` of its root element, which its shapes use as currentColor.
QByteArray tinted(QByteArray svg, const QColor& tint) {
    // Only the first match in the text is replaced, so the root's six-digit colour has to come
    // before any other. Without a match the bytes come back unchanged.
    static const QRegularExpression rootColour(QStringLiteral(R"(color="#[0-9A-Fa-f]{6}")"));
    const QString text = QString::fromUtf8(svg);
    const QRegularExpressionMatch match = rootColour.match(text);
    if (!match.hasMatch())
        return svg;
    QString replaced = text;
    replaced.replace(match.capturedStart(), match.capturedLength(),
                     QStringLiteral("color=\"%1\"").arg(tint.name(QColor::HexRgb)));
    return replaced.toUtf8();
}

} // namespace

PictureProvider::PictureProvider()
    : QQuickImageProvider(QQuickImageProvider::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading) {}

QImage PictureProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const qsizetype mark = id.indexOf(u'?');
    // Without a "?" the mark is -1, which left() takes as the whole string.
    const QString file = PictureRoles::fileOf(QStringView(id).left(mark));
    const QUrlQuery options(mark >= 0 ? id.mid(mark + 1) : QString());
    QFile source(file);
    if (file.isEmpty() || !source.open(QIODevice::ReadOnly)) {
        qCWarning(lcPictures) << "No picture for" << id;
        return {};
    }
    QByteArray svg = source.readAll();
    const QString tint = options.queryItemValue(QStringLiteral("tint"));
    if (!tint.isEmpty()) {
        const QColor colour(u'#' + tint);
        // A tint that is no valid colour is ignored, and the picture keeps its own.
        if (colour.isValid())
            svg = tinted(std::move(svg), colour);
    }
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        qCWarning(lcPictures) << "Unreadable picture" << file;
        return {};
    }

    // Cover the asked box: scale by the larger ratio and cut the overhang on both sides.
    const QSizeF natural = renderer.viewBoxF().size();
    // A side that was not asked for follows from the picture's proportions: a 24×12 picture asked
    // for at width 48 gets height 24. With neither side given, the natural size is used.
    QSize box = requestedSize;
    if (box.width() <= 0 && box.height() <= 0)
        box = natural.toSize();
    else if (box.width() <= 0)
        box.setWidth(int(std::lround(natural.width() * box.height() / natural.height())));
    else if (box.height() <= 0)
        box.setHeight(int(std::lround(natural.height() * box.width() / natural.width())));
    // The upper limit keeps the image to 64 MiB at most; the lower one catches a side that was
    // rounded to 0.
    box = box.boundedTo(QSize(4096, 4096)).expandedTo(QSize(1, 1));
    // A 24×12 picture in a 48×48 box has ratios 2 and 4. The larger one draws it at 96×48 starting
    // at x = -24, so 24 pixels are cut on either side.
    const double scale = std::max(box.width() / natural.width(), box.height() / natural.height());
    const QSizeF drawn = natural * scale;
    const QRectF target((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2, drawn.width(),
                        drawn.height());

    QImage image(box, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A missing or non-numeric "r" reads as 0, which leaves the corners square.
    const double radius = options.queryItemValue(QStringLiteral("r")).toDouble();
    if (radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(box)), radius, radius);
        painter.setClipPath(clip);
    }
    renderer.render(&painter, target);
    painter.end();
    if (size)
        *size = box;
    return image;
}
