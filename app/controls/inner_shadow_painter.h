#pragma once

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A shadow just inside the edge of a rounded rectangle, as if the area were pressed in: a ring around the
// area, moved by `offset`, blurred and clipped to the area. Lay it over the content it shades.
class InnerShadowPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QPointF offset READ offset WRITE setOffset NOTIFY offsetChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY blurChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit InnerShadowPainter(QQuickItem* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QPointF offset() const { return offset_; }
    void setOffset(const QPointF& offset);
    qreal blur() const { return blur_; }
    void setBlur(qreal blur);
    qreal radius() const { return radius_; }
    void setRadius(qreal radius);

    void paint(QPainter* painter) override;
    // The shadow of an area of `size`, for the item and for tests.
    static QImage render(QSizeF size, const QColor& color, QPointF offset, qreal blur, qreal radius);

Q_SIGNALS:
    void colorChanged();
    void offsetChanged();
    void blurChanged();
    void radiusChanged();

private:
    QColor color_ = QColor(0, 0, 0, 64);
    QPointF offset_{-1, -3};
    qreal blur_ = 4;
    qreal radius_ = 4;
};
