/*
 * Turns member records into what a list line shows, using functions that keep no state. The e-mail
 * field alone tells a waiting code from an account: anyPending and isShown both ask isPending, and
 * shownMembers filters through isShown, so a change to that test moves them all.
 */
#include "sync_user_look.h"

#include <QVariantMap>

namespace {

const QString kGreen = QStringLiteral("#43A047");
const QString kGrey = QStringLiteral("#9E9E9E");

// Callers fill either the picture or the icon and leave the other empty; the map holds both keys
// in either case.
QVariantMap area(const char* name, const QString& picture, const QString& icon, bool change) {
    return {{QStringLiteral("area"), QString::fromLatin1(name)},
            {QStringLiteral("picture"), picture},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("color"), change ? kGreen : kGrey}};
}

} // namespace

bool SyncUserLook::isPending(const QString& email) {
    // "AB12?U" is pending, while "a@b?U" and "AB12?u" are not, as the ending is matched by case.
    return !email.contains(u'@') && email.endsWith(u"?U");
}

bool SyncUserLook::anyPending(const QList<SyncUser>& users) {
    return std::any_of(users.cbegin(), users.cend(), [](const SyncUser& u) { return isPending(u.email); });
}

bool SyncUserLook::isShown(const QString& email, bool manager) {
    return manager || !isPending(email);
}

QList<SyncUser> SyncUserLook::shownMembers(const QList<SyncUser>& users, bool manager) {
    QList<SyncUser> shown;
    for (const SyncUser& user : users) {
        if (isShown(user.email, manager))
            shown.append(user);
    }
    return shown;
}

QVariantList SyncUserLook::areaIcons(const SyncUser& user) {
    QVariantList icons;
    if (user.hr)
        icons.append(area("cattle", QStringLiteral("assets/icons/ic_inek.png"), QString(), user.hw));
    if (user.ras)
        icons.append(area("rations", QString(), QStringLiteral("silverware"), true));
    if (user.mr)
        icons.append(area("milk", QStringLiteral("assets/icons/ic_gugum.png"), QString(), user.mw));
    if (user.fr)
        icons.append(area("finance", QString(), QStringLiteral("cash"), user.fw));
    return icons;
}
