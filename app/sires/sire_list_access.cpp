/*
 * Finds the sire controller in the registry or makes one there from the farm session, and on
 * destruction removes it only if it was made here without `keep`.
 */
#include "sire_list_access.h"

#include "farm_session.h"
#include "registry.h"

SireListAccess::SireListAccess(QObject* parent) : QObject(parent) {}

void SireListAccess::acquire() {
    // Runs once: after a first active attempt, even one that found no session, later calls do
    // nothing.
    if (acquired_ || !active_)
        return;
    acquired_ = true;
    Registry& registry = Registry::instance();
    if (registry.isRegistered<SireListController>()) {
        controller_ = registry.find<SireListController>();
    } else if (FarmSession* session = registry.find<FarmSession>()) {
        controller_ = registry.put(new SireListController(*session));
        owned_ = !keep_;
    }
    // Removed at sign-out or a farm change: the views show nothing rather than a deleted controller.
    if (controller_)
        connect(controller_, &QObject::destroyed, this, &SireListAccess::controllerChanged);
    Q_EMIT controllerChanged();
}

SireListAccess::~SireListAccess() {
    // The registry may hold a different controller by now, and that one must stay.
    if (owned_ && controller_ && Registry::instance().find<SireListController>() == controller_)
        Registry::instance().remove<SireListController>();
}
