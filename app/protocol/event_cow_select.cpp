/*
 * Gives the animal groups of bulk entry their labels: labelKey picks a translation key and label
 * translates it at each call, so no text is kept from an earlier language.
 */
#include "event_cow_select.h"

#include "localization.h"

namespace EventCowSelect {

QString labelKey(Value value) {
    switch (value) {
    case all:
        return QStringLiteral("evt_bulk_tumu");
    case male:
        return QStringLiteral("evt_bulk_male");
    case female:
        return QStringLiteral("evt_bulk_female");
    case cows:
        return QStringLiteral("evt_bulk_cows");
    case heifers:
        return QStringLiteral("evt_bulk_heifers");
    case calves:
        return QStringLiteral("evt_bulk_calf");
    case pregnant:
        return QStringLiteral("evt_bulk_preg");
    case milking:
        return QStringLiteral("evt_bulk_milk");
    case dry:
        return QStringLiteral("evt_bulk_dry");
    case fresh:
        return QStringLiteral("evt_bulk_fresh");
    case open:
        return QStringLiteral("evt_bulk_open");
    case besi:
        return QStringLiteral("evt_bulk_besi");
    }
    // The switch has no default, so compilers can warn about an enumerator without a case; such a
    // value would get an empty key.
    return {};
}

QString label(Value value) {
    return Localization::instance().translate(labelKey(value));
}

} // namespace EventCowSelect
