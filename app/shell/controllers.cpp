/*
 * Ties the type of each registered controller to the change signal of the property that exposes
 * it, so that views learn when a registration changes.
 */
#include "controllers.h"

Controllers::Controllers(QObject* parent) : RegistryView(parent) {
    // The type given here must be the one the property's getter looks up: account() looks up
    // AppControllerNetworkOps, so that type raises accountChanged. Without its line, a property's
    // bindings would not be told of a change.
    notifyOn<AppController>(&Controllers::appChanged);
    notifyOn<AppControllerNetworkOps>(&Controllers::accountChanged);
    notifyOn<LoginController>(&Controllers::loginChanged);
    notifyOn<CattleVM>(&Controllers::cattleVMChanged);
    notifyOn<CowListController>(&Controllers::cowListChanged);
    notifyOn<MilkController>(&Controllers::milkChanged);
    notifyOn<FinController>(&Controllers::financeChanged);
    notifyOn<RasyonCtrl>(&Controllers::rasyonChanged);
    notifyOn<CowDetayCtrl>(&Controllers::cowDetailChanged);
    notifyOn<HerdListController>(&Controllers::herdListChanged);
    notifyOn<DisposedController>(&Controllers::disposedChanged);
    notifyOn<EventsController>(&Controllers::eventsChanged);
    notifyOn<NotifController>(&Controllers::notifChanged);
    notifyOn<SireListController>(&Controllers::siresChanged);
}
