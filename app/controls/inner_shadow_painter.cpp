/*
 * Paints a blurred ring that falls inside a rounded rectangle. The setters store a value, signal
 * the change and schedule a repaint; paint() then hands the item's size and the stored values to
 * the static render(), which depends on its arguments alone. render() draws the ring on an image
 * larger than the area, blurs that image in place and copies it back through a rounded clip.
 */
#include "inner_shadow_painter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

namespace {

// How far outside the area the ring reaches.
constexpr qreal kSpread = 8;

// One pass of a box blur of half-width r along rows (or columns) of a premultiplied image.
void boxPass(QImage& image, int r, bool horizontal) {
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    // The pass writes into the image it reads, so each line is copied first: the window still has
    // to subtract a pixel's old value after that pixel was overwritten.
    std::vector<quint32> line(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto pixel = [&](int i) -> QRgb& {
            const int x = horizontal ? i : l;
            const int y = horizontal ? l : i;
            return reinterpret_cast<QRgb*>(image.scanLine(y))[x];
        };
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = pixel(i);
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= length)
                return;
            const QRgb p = line[size_t(i)];
            sum[0] += sign * qAlpha(p);
            sum[1] += sign * qRed(p);
            sum[2] += sign * qGreen(p);
            sum[3] += sign * qBlue(p);
        };
        // Fills the window for pixel 0 except for its last member: with r = 2 this adds pixels -2
        // to 1, and the loop below adds pixel 2 before its first write. Positions beyond the ends
        // add nothing while the divisor stays 2r + 1, so they count as transparent.
        for (int i = -r; i < r; ++i)
            add(i, 1);
        const int window = 2 * r + 1;
        for (int i = 0; i < length; ++i) {
            add(i + r, 1);
            // All four channels share one divisor and round down, so no colour ends up above its
            // alpha, as the premultiplied format requires.
            pixel(i) = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
            add(i - r, -1);
        }
    }
}

// Three box blurs come close to a normal blur of `sigma`.
void blurImage(QImage& image, qreal sigma) {
    if (sigma <= 0)
        return;
    // Three boxes of width w have a combined variance of (w² - 1) / 4; setting that to sigma²
    // gives w = sqrt(4 sigma² + 1) and r = (w - 1) / 2. A sigma of 4 gives 3.53, rounded to r = 4,
    // a window of 9 pixels.
    const int r = std::max(1, int(std::lround(std::sqrt(4 * sigma * sigma + 1) / 2 - 0.5)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(image, r, true);
        boxPass(image, r, false);
    }
}

} // namespace

InnerShadowPainter::InnerShadowPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void InnerShadowPainter::setColor(const QColor& color) {
    if (color_ == color)
        return;
    color_ = color;
    Q_EMIT colorChanged();
    update();
}

void InnerShadowPainter::setOffset(const QPointF& offset) {
    if (offset_ == offset)
        return;
    offset_ = offset;
    Q_EMIT offsetChanged();
    update();
}

void InnerShadowPainter::setBlur(qreal blur) {
    if (qFuzzyCompare(blur_, blur))
        return;
    blur_ = blur;
    Q_EMIT blurChanged();
    update();
}

void InnerShadowPainter::setRadius(qreal radius) {
    if (qFuzzyCompare(radius_, radius))
        return;
    radius_ = radius;
    Q_EMIT radiusChanged();
    update();
}

QImage InnerShadowPainter::render(QSizeF size, const QColor& color, QPointF offset, qreal blur,
                                  qreal radius) {
    const QSize pixels = size.toSize();
    QImage out(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    // An empty size still yields a transparent image of at least 1×1, never a null one.
    if (pixels.isEmpty())
        return out;
    // The ring is drawn with room around the area, so that the blur sees all of it.
    const qreal margin = kSpread + std::max(std::abs(offset.x()), std::abs(offset.y())) + 3 * blur;
    // With offset (-1, -3) and blur 4 the margin is 8 + 3 + 12 = 23, so an area 100 wide gets a
    // ring image 146 wide.
    const QRectF area(QPointF(margin, margin), size);
    QImage ring((size + QSizeF(2 * margin, 2 * margin)).toSize(), QImage::Format_ARGB32_Premultiplied);
    ring.fill(Qt::transparent);
    {
        QPainterPath inner;
        inner.addRoundedRect(area, radius, radius);
        QPainterPath outer;
        // Only the outer edge moves with the offset. At (-1, -3) the ring is 11 pixels thick above
        // the area and 5 below, which makes the top shadow the stronger one.
        outer.addRoundedRect(area.adjusted(-kSpread, -kSpread, kSpread, kSpread).translated(offset), radius,
                             radius);
        // This painter ends with the block, before the blur writes to the ring's pixels directly.
        QPainter p(&ring);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(outer.subtracted(inner), color);
    }
    blurImage(ring, blur);

    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    p.setClipPath(clip);
    // Shifting by the margin puts the area's corner back at (0, 0) of the result.
    p.drawImage(QPointF(-margin, -margin), ring);
    return out;
}

void InnerShadowPainter::paint(QPainter* painter) {
    painter->drawImage(QPointF(0, 0), render(size(), color_, offset_, blur_, radius_));
}
