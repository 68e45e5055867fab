#include "initial_binding.h"

#include "app_controller.h"
#include "cattle_vm.h"
#include "cowlist_controller.h"
#include "fin_controller.h"
#include "milk_controller.h"
#include "registry.h"

void InitialBinding::dependencies() {
    Registry& registry = Registry::instance();
    registry.put(new AppController(nullptr), /*permanent=*/true);
    registry.put(new CattleVM);
    registry.lazyPut<CowListController>([] { return new CowListController; });
    registry.lazyPut<MilkController>([] { return new MilkController; });
    registry.lazyPut<FinController>([] { return new FinController; });
}
