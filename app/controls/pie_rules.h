#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The category pie's geometry: one section per group in the groups' order, clockwise from the top, each
// sized by its count; which section lies under a point; a section's colour from a palette that repeats.
class PieRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {start, sweep} in degrees per count; a count below 0 counts as 0.
    Q_INVOKABLE static QVariantList sliceSpans(const QVariantList& counts);
    // The section under the point (dx, dy) from the centre within the ring inner … outer, else −1.
    Q_INVOKABLE static int sliceAt(const QVariantList& counts, double dx, double dy, double inner,
                                   double outer);
    // Colour `index` of the palette, wrapping after its last; transparent for an empty palette.
    Q_INVOKABLE static QColor paletteColor(const QVariantList& palette, int index);
};
