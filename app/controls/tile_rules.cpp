/*
 * Turns counts into a ratio and a ratio into a bar's fill and tooltip, with stateless functions
 * that leave number formatting and picture lookup to helpers.
 */
#include "tile_rules.h"

#include "number_texts.h"
#include "picture_roles.h"

#include <algorithm>

double TileRules::shareRatio(qint64 count, qint64 total) {
    // Both counts become doubles before the division, so 1 of 4 gives 0.25, not 0.
    return total == 0 ? 0.0 : double(count) / double(total);
}

double TileRules::barFill(double ratio) {
    // Not a number fails every comparison: no fill.
    if (!(ratio > 0))
        return 0.0;
    return std::min(ratio, 1.0);
}

QString TileRules::ratioTooltip(double ratio, const QString& localeName) {
    return NumberTexts::decimal(ratio * 100.0, 1, QLocale(localeName)) + QLatin1Char('%');
}

bool TileRules::hasAsset(const QString& path) {
    return !PictureRoles::nameOf(path).isEmpty();
}
