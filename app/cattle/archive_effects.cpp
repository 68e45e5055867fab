/*
 * Supplies the archives with the signed-in account and translated messages. After a restore it
 * drops the cattle list's loaded state at once and reloads the summary after a delay, finding the
 * controllers through the registry.
 */
#include "archive_effects.h"

#include "app_controller.h"
#include "localization.h"
#include "cattle_vm.h"
#include "cowlist_controller.h"
#include "registry.h"

#include <QTimer>

namespace ArchiveEffects {

VelbrookUser signedInUser() {
    const AppController* app = Registry::instance().find<AppController>();
    return app ? app->user() : VelbrookUser::empty();
}

QString refusalText(const QString& key) {
    return Localization::instance().translate(key);
}

void archiveChanged(int summaryDelayMs) {
    QTimer::singleShot(summaryDelayMs, [] {
        // The dashboard outlives the archives' controllers; it is looked up when the timer fires.
        if (CattleVM* vm = Registry::instance().find<CattleVM>())
            vm->getCattleSummary();
    });
}

void animalRestored(int summaryDelayMs) {
    Registry& registry = Registry::instance();
    // A list controller that has not been created holds no loaded list to forget, so it is left
    // alone.
    if (registry.isCreated<CowListController>())
        registry.find<CowListController>()->forgetLoadedList();
    archiveChanged(summaryDelayMs);
}

} // namespace ArchiveEffects
