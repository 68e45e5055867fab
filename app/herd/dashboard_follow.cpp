/*
 * Gives each call its own single-shot timer; when it fires, CattleVM is reloaded if the registry
 * finds it.
 */
#include "dashboard_follow.h"

#include "cattle_vm.h"
#include "registry.h"

#include <QTimer>

namespace DashboardFollow {

void reloadLater(std::chrono::milliseconds delay) {
    QTimer::singleShot(delay, [] {
        if (CattleVM* vm = Registry::instance().find<CattleVM>())
            vm->getCattleSummary();
    });
}

} // namespace DashboardFollow
