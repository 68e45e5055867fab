/*
 * Reduces a role to a bare picture name and turns such a name into a resource path, checking both
 * against one fixed table. A role with a folder or extension has to go through nameOf first, since
 * fileOf strips nothing itself.
 */
#include "picture_roles.h"

#include <algorithm>
#include <iterator>

namespace {

// Sorted, so that a look-up is a binary search.
constexpr QStringView kNames[] = {
    u"app_icon",         u"calving_hard",    u"calving_normal",  u"calving_stillbirth",
    u"drm_asi",          u"drm_besi",        u"drm_deworm",      u"drm_diger",
    u"drm_dogum",        u"drm_dusuk",       u"drm_gebe",        u"drm_gebe_false",
    u"drm_gebe_kontrol", u"drm_gebe_soru",   u"drm_gebe_true",   u"drm_hasta",
    u"drm_kilo_tarti",   u"drm_kizginlik",   u"drm_kuru_inek",   u"drm_open",
    u"drm_postpartum",   u"drm_repeatbreed", u"drm_sagmal_inek", u"drm_sut_kes",
    u"drm_tohumlama",    u"ic_afterBirth",   u"ic_afterDY",      u"ic_afterKG",
    u"ic_afterTY",       u"ic_beforeDY",     u"ic_biberon",      u"ic_buzagi",
    u"ic_dairy",         u"ic_dana",         u"ic_duve",         u"ic_gugum",
    u"ic_inek",          u"ic_kupe_no",      u"ic_task",         u"ic_tosun",
    u"ic_traktor",       u"icn_cattle",      u"icn_expenses",    u"icn_incomes",
    u"icn_nouse",        u"icn_sirecatalog", u"plc_buzagi",      u"plc_dana",
    u"plc_duve",         u"plc_inek",        u"plc_tosun",       u"tarla_icon",
};

// The table must stay in code unit order, capitals before the underscore and that before small
// letters, or present names may go unfound.
bool known(QStringView name) {
    return std::binary_search(std::begin(kNames), std::end(kNames), name);
}

} // namespace

namespace PictureRoles {

QString nameOf(QStringView role) {
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps the whole role.
    QStringView name = role.mid(role.lastIndexOf(u'/') + 1);
    // The first dot ends the name: "ic_inek.2x.png" also reads as "ic_inek".
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name = name.left(dot);
    return known(name) ? name.toString() : QString();
}

QString fileOf(QStringView name) {
    return known(name) ? QStringLiteral(":/pictures/") + name + QStringLiteral(".svg") : QString();
}

QStringList names() {
    QStringList list;
    for (QStringView name : kNames)
        list.append(name.toString());
    return list;
}

} // namespace PictureRoles
