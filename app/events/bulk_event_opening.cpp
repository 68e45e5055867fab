#include "bulk_event_opening.h"

#include "farm_session.h"
#include "registry.h"

BulkEventOpening::BulkEventOpening(QObject* parent) : QObject(parent) {
    Registry& registry = Registry::instance();
    // Every opening starts afresh.
    registry.remove<BulkEventController>();
    if (FarmSession* session = registry.find<FarmSession>())
        controller_ = registry.put(new BulkEventController(*session));
}

BulkEventOpening::~BulkEventOpening() {
    if (controller_ && Registry::instance().find<BulkEventController>() == controller_)
        Registry::instance().remove<BulkEventController>();
}
