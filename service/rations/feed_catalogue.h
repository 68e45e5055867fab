#pragma once

#include <span>

namespace velbrook::service {

// One feed of the global catalogue: names in both languages, its group code and its nutrient and dosing
// figures (see the README for the units).
struct CatalogueFeed {
    int id;
    const char* nameTr;
    const char* nameEn;
    const char* grup;
    double km, me, hp, ndf, ca, p, na, k, cl, s, min, max, step;
};

std::span<const CatalogueFeed> catalogueFeeds();

} // namespace velbrook::service
