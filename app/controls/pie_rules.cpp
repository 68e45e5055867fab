/*
 * Divides a full turn among a list of counts and finds the section under a point. sliceAt() builds
 * its spans with sliceSpans(), so both agree on every border. Palette colours are picked by index,
 * apart from the geometry.
 */
#include "pie_rules.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>

QVariantList PieRules::sliceSpans(const QVariantList& counts) {
    double sum = 0;
    for (const QVariant& count : counts)
        sum += std::max(0.0, count.toDouble());
    QVariantList spans;
    double start = -90.0;
    for (const QVariant& count : counts) {
        // Counts 1 and 3 give sweeps of 90 and 270 degrees, starting at -90 and 0. A zero count
        // keeps its entry with sweep 0, so span indexes match count indexes.
        const double sweep = sum > 0 ? 360.0 * std::max(0.0, count.toDouble()) / sum : 0.0;
        spans.append(QVariantMap{{QStringLiteral("start"), start}, {QStringLiteral("sweep"), sweep}});
        start += sweep;
    }
    return spans;
}

int PieRules::sliceAt(const QVariantList& counts, double dx, double dy, double inner, double outer) {
    const double distance = std::hypot(dx, dy);
    if (distance < inner || distance > outer)
        return -1;
    // Screen y grows downwards, so atan2 turns clockwise like the sections.
    double angle = std::atan2(dy, dx) * 180.0 / M_PI;
    // atan2 gives -180 to 180, but the spans run from -90 to 270. The point (-1, -1) has angle
    // -135, which becomes 225.
    if (angle < -90.0)
        angle += 360.0;
    const QVariantList spans = sliceSpans(counts);
    for (int i = 0; i < spans.size(); ++i) {
        const QVariantMap span = spans[i].toMap();
        const double start = span.value(QStringLiteral("start")).toDouble();
        const double sweep = span.value(QStringLiteral("sweep")).toDouble();
        // The start belongs to a section and the end to the next one, so a border never matches
        // two.
        if (sweep > 0 && angle >= start && angle < start + sweep)
            return i;
    }
    return -1;
}

QColor PieRules::paletteColor(const QVariantList& palette, int index) {
    if (palette.isEmpty())
        return QColor(Qt::transparent);
    const qsizetype n = palette.size();
    // The remainder of a negative index is negative in C++, hence the second step: index -1 of 3
    // colours becomes 2, the last.
    const QVariant& entry = palette[((index % n) + n) % n];
    // QML hands colours over as colours or as their names.
    return entry.metaType() == QMetaType::fromType<QString>() ? QColor::fromString(entry.toString())
                                                              : entry.value<QColor>();
}
