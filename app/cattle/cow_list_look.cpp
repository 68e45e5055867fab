/*
 * Turns the plain codes and names of a cattle row into colours, icon paths and menu entries that
 * QML can show. The functions are static and keep no state, so a binding may call them in whatever
 * order it likes. Herd colours come from a table here, while class and state pictures are looked
 * up through CalfLook and ListCow. An unknown code yields an empty or default value instead of an
 * error.
 */
#include "cow_list_look.h"

#include "app_storage.h"
#include "calf_look.h"
#include "enum_text.h"
#include "localization.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <iterator>

// Key 1 reads palette[0] and key 24 palette[23]; 0 or 25 gives an invalid QColor, which
// hasHerdColor and herdColorOr test for.
QColor CowListLook::herdColor(int key) {
    static const quint32 palette[] = {
        0xFF2F4F4F, 0xFF808080, 0xFF6A5ACD, 0xFFFF00FF, 0xFF4169E1, 0xFF87CEFA, 0xFF008B8B, 0xFF40E0D0,
        0xFF00FFFF, 0xFF008000, 0xFF2E8B57, 0xFFFF9800, 0xFF66CDAA, 0xFF00FF00, 0xFF800000, 0xFFA52A2A,
        0xFF8B4513, 0xFFFFD700, 0xFFF0E68C, 0xFFFFA500, 0xFFFF6347, 0xFFDC143C, 0xFFC71585, 0xFFFF69B4,
    };
    if (key < 1 || key > int(std::size(palette)))
        return {};
    return QColor::fromRgba(palette[key - 1]);
}

QColor CowListLook::herdColorOr(int key, const QColor& fallback) {
    const QColor color = herdColor(key);
    return color.isValid() ? color : fallback;
}

QString CowListLook::herdInitial(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral(" ");
    // A letter with a combining mark, or an emoji, can span several UTF-16 units, so taking one
    // unit could cut it in half.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    const QString first = name.left(end > 0 ? end : name.size());
    return Localization::instance().currentLocale().toUpper(first);
}

QString CowListLook::classIcon(int snf) {
    return CalfLook::classIcon(snf);
}

QString CowListLook::classPlaceholder(int snf) {
    return QStringLiteral("assets/icons/plc_") + CalfLook::className(snf) + QStringLiteral(".png");
}

QColor CowListLook::uyariColor(int level) {
    switch (level) {
    case 1:
        return QColor::fromRgba(0xFFAA1411);
    case 2:
        return QColor::fromRgba(0xFFA34D0C);
    default:
        return QColor::fromRgba(0xFF059472);
    }
}

// Walks the enum by number, so the values from kupe to uyari must stay contiguous, and their
// numeric order is the menu's order.
QVariantList CowListLook::sortItems(int selection) {
    const auto list = ListSelect::Value(selection);
    QVariantList items;
    for (int i = CowOrder::kupe; i <= CowOrder::uyari; ++i) {
        const auto order = CowOrder::Value(i);
        // Young stock has no expected calving.
        if (ListSelect::isYoungStock(list) && enumText(order).contains(u"calving"))
            continue;
        items.append(int(order));
    }
    return items;
}

QString CowListLook::stateIcon(int code) {
    const std::optional<ResIcon> icon = ListCow::getIcon(code);
    return icon ? icon->icon : QString();
}

QColor CowListLook::stateIconColor(int code) {
    const std::optional<ResIcon> icon = ListCow::getIcon(code);
    // QML reads an invalid colour as opaque black: none is transparent.
    return icon && icon->color ? QColor::fromRgba(*icon->color) : QColor(Qt::transparent);
}
