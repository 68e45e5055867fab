#pragma once

#include "farm_session.h"
#include "registry.h"

#include <QPointer>

// A dialog that owns its controller: each opening registers a fresh one (one left from elsewhere gives
// way), and closing removes it, unless another opening has taken the registry's place meanwhile.
namespace DialogOpening {

template <class Controller> QPointer<Controller> open() {
    Registry& registry = Registry::instance();
    registry.remove<Controller>();
    FarmSession* session = registry.find<FarmSession>();
    return session ? QPointer<Controller>(registry.put(new Controller(*session))) : QPointer<Controller>();
}

template <class Controller> void close(const QPointer<Controller>& controller) {
    if (controller && Registry::instance().find<Controller>() == controller)
        Registry::instance().remove<Controller>();
}

} // namespace DialogOpening
