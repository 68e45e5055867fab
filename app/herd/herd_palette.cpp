/*
 * Maps palette keys to fixed colours and animal classes to picture paths. Both lookups accept any
 * number: an unknown key gives the caller's fallback, an unknown class the cow picture.
 */
#include "herd_palette.h"

#include <array>

namespace {

// Ordered by key, so moving an entry would recolour the groups that use its key.
constexpr std::array<QRgb, HerdPalette::kColors> kArgb{
    0xFF2F4F4F, 0xFF808080, 0xFF6A5ACD, 0xFFFF00FF, 0xFF4169E1, 0xFF87CEFA, 0xFF008B8B, 0xFF40E0D0,
    0xFF00FFFF, 0xFF008000, 0xFF2E8B57, 0xFFFF9800, 0xFF66CDAA, 0xFF00FF00, 0xFF800000, 0xFFA52A2A,
    0xFF8B4513, 0xFFFFD700, 0xFFF0E68C, 0xFFFFA500, 0xFFFF6347, 0xFFDC143C, 0xFFC71585, 0xFFFF69B4};

// The class's file name part: calf, young stock, young bull, heifer, cow.
QString classStem(int snf) {
    switch (snf) {
    case 1:
        return QStringLiteral("buzagi");
    case 2:
        return QStringLiteral("dana");
    case 3:
        return QStringLiteral("tosun");
    case 4:
        return QStringLiteral("duve");
    default:
        return QStringLiteral("inek");
    }
}

} // namespace

// Keys start at 1 and the array at 0: key 24 reads index 23, while key 0 never reaches the array.
QColor HerdPalette::color(int key, const QColor& fallback) {
    return hasColor(key) ? QColor::fromRgba(kArgb[std::size_t(key - 1)]) : fallback;
}

QList<int> HerdPalette::keys() {
    QList<int> all;
    for (int key = 1; key <= kColors; ++key)
        all.append(key);
    return all;
}

QString HerdPalette::placeholder(int snf) {
    return QStringLiteral("assets/icons/plc_") + classStem(snf) + QStringLiteral(".png");
}
