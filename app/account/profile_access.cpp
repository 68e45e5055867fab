#include "profile_access.h"

#include "farm_session.h"
#include "registry.h"

ProfileAccess::ProfileAccess(QObject* parent) : QObject(parent) {
    Registry& registry = Registry::instance();
    if (registry.isRegistered<ProfileController>())
        controller_ = registry.find<ProfileController>();
    else if (FarmSession* session = registry.find<FarmSession>())
        controller_ = registry.put(new ProfileController(*session));
    // Removed at sign-out or a farm change: the page shows nothing rather than a deleted controller.
    if (controller_)
        connect(controller_, &QObject::destroyed, this, &ProfileAccess::controllerChanged);
}
