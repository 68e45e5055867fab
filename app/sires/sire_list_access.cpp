#include "sire_list_access.h"

#include "farm_session.h"
#include "registry.h"

SireListAccess::SireListAccess(QObject* parent) : QObject(parent) {
    Registry& registry = Registry::instance();
    if (registry.isRegistered<SireListController>()) {
        controller_ = registry.find<SireListController>();
    } else if (FarmSession* session = registry.find<FarmSession>()) {
        controller_ = registry.put(new SireListController(*session));
        owned_ = true;
    }
}

SireListAccess::~SireListAccess() {
    if (owned_ && controller_ && Registry::instance().find<SireListController>() == controller_)
        Registry::instance().remove<SireListController>();
}
