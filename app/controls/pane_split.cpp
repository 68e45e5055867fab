/*
 * Computes how a width is divided between two panes and keeps the left pane's share in the app's
 * storage. draggedShare() and readShare() hold the share to the same range; leftWidth() turns it
 * into pixels under bounds of its own.
 */
#include "pane_split.h"

#include "app_storage.h"

#include <algorithm>
#include <cmath>

bool PaneSplit::showsRight(double width, bool narrowRule) {
    // A width that is no number shows one pane: nothing can be divided.
    return !narrowRule ? !std::isnan(width) : width > kNarrowWidth;
}

double PaneSplit::leftWidth(double width, double share, bool narrowRule, double minLeft, double maxLeft) {
    if (!showsRight(width, narrowRule))
        return width;
    // std::clamp needs its lower bound not to exceed the upper, so minLeft wins when the two
    // cross. Width 1000 with share 0.5 and bounds 320 and 450 gives 450.
    return std::clamp(width * share, minLeft, std::max(minLeft, maxLeft));
}

double PaneSplit::draggedShare(double share, double dx, double width) {
    // Written as a negation so that a NaN width also leaves the share as it was.
    if (!(width > 0) || !std::isfinite(dx))
        return share;
    return std::clamp(share + dx / width, kMinShare, kMaxShare);
}

double PaneSplit::readShare(const QString& key, double fallback) {
    if (key.isEmpty())
        return fallback;
    const double share = AppStorage::readDouble(key).value_or(fallback);
    return std::isfinite(share) ? std::clamp(share, kMinShare, kMaxShare) : fallback;
}

void PaneSplit::storeShare(const QString& key, double share) {
    if (!key.isEmpty())
        AppStorage::write(key, share);
}
