#include "add_cattle_opening.h"

#include "farm_session.h"
#include "registry.h"

AddCattleOpening::AddCattleOpening(QObject* parent) : QObject(parent) {
    Registry& registry = Registry::instance();
    // A grid left open elsewhere gives way: every opening starts afresh.
    registry.remove<AddCattleController>();
    if (FarmSession* session = registry.find<FarmSession>())
        controller_ = registry.put(new AddCattleController(*session));
}

AddCattleOpening::~AddCattleOpening() {
    if (controller_ && Registry::instance().find<AddCattleController>() == controller_)
        Registry::instance().remove<AddCattleController>();
}
