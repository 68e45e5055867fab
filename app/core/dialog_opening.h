#pragma once

#include "farm_session.h"
#include "registry.h"

#include <QPointer>
#include <type_traits>

// A dialog that owns its controller: each opening registers a fresh one (one left from elsewhere gives
// way), and closing removes it, unless another opening has taken the registry's place meanwhile.
namespace DialogOpening {

template <class Controller> QPointer<Controller> open() {
    Registry& registry = Registry::instance();
    registry.remove<Controller>();
    if constexpr (std::is_constructible_v<Controller, FarmSession&>) {
        FarmSession* session = registry.find<FarmSession>();
        return session ? QPointer<Controller>(registry.put(new Controller(*session)))
                       : QPointer<Controller>();
    } else {
        return QPointer<Controller>(registry.put(new Controller));
    }
}

// A lazy registration that was never looked up is not ours, and looking it up would only build it.
template <class Controller> void close(const QPointer<Controller>& controller) {
    Registry& registry = Registry::instance();
    if (controller && registry.isCreated<Controller>() && registry.find<Controller>() == controller)
        registry.remove<Controller>();
}

} // namespace DialogOpening
