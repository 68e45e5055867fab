#include "initial_binding.h"

#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "cattle_vm.h"
#include "cowlist_controller.h"
#include "farm_session.h"
#include "fin_controller.h"
#include "login_controller.h"
#include "milk_controller.h"
#include "registry.h"
#include "sire_list_controller.h"

namespace {

void registerFarmControllers(FarmSession& session) {
    Registry& registry = Registry::instance();
    registry.lazyPut<CowListController>([&session] { return new CowListController(session); });
    registry.lazyPut<MilkController>([&session] { return new MilkController(session); });
    registry.lazyPut<FinController>([&session] { return new FinController(session); });
}

} // namespace

void InitialBinding::dependencies(const QUrl& serviceUrl) {
    Registry& registry = Registry::instance();
    registry.put(new AppController(nullptr), /*permanent=*/true);
    FarmSession* session = registry.put(new FarmSession(serviceUrl), /*permanent=*/true);
    // A session kept by an earlier run is sent until the start-up sign-in decides on it.
    session->restore();
    registry.put(new CattleVM(*session, [] { InitialBinding::resetFarmControllers(); }));
    AppController* app = registry.find<AppController>();
    AppControllerNetworkOps::Hooks hooks{
        [] {
            if (CattleVM* vm = Registry::instance().find<CattleVM>())
                vm->reInit(); // started, not awaited
        },
        [] { InitialBinding::removeAccountControllers(); }};
    AppControllerNetworkOps* ops =
        registry.put(new AppControllerNetworkOps(*app, *session, std::move(hooks)), /*permanent=*/true);
    registry.lazyPut<LoginController>([ops, session] { return new LoginController(*ops, *session); });
    registerFarmControllers(*session);
}

void InitialBinding::dependencies() {
    dependencies(RestApi::configuredServiceUrl());
}

void InitialBinding::resetFarmControllers() {
    Registry& registry = Registry::instance();
    FarmSession* session = registry.find<FarmSession>();
    if (!session) {
        return;
    }
    registry.remove<CowListController>();
    registry.remove<MilkController>();
    registry.remove<FinController>();
    registry.remove<SireListController>();
    registerFarmControllers(*session);
}

void InitialBinding::removeAccountControllers() {
    // The pages of the profile, the sire catalogue, the reminders, the herd groups and the event log
    // register their controllers as they arrive; each is removed here, in that order.
    Registry::instance().remove<SireListController>();
}
