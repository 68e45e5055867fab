#include "initial_binding.h"

#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "cattle_vm.h"
#include "cow_detail_controller.h"
#include "cowlist_controller.h"
#include "disposed_controller.h"
#include "events_controller.h"
#include "farm_session.h"
#include "fin_controller.h"
#include "herd_list_controller.h"
#include "login_controller.h"
#include "milk_controller.h"
#include "notif_controller.h"
#include "profile_controller.h"
#include "rasyon_controller.h"
#include "registry.h"
#include "sire_list_controller.h"

namespace {

void registerHerdList(FarmSession& session) {
    Registry::instance().lazyPut<HerdListController>(
        [&session] { return new HerdListController(session, *Registry::instance().find<CattleVM>()); });
}

// Found by the event log page; its first lookup runs the first load.
void registerEventLog(FarmSession& session) {
    Registry::instance().lazyPut<EventsController>([&session] { return new EventsController(session); });
}

// Found by the reminder page; its first lookup loads the current month.
void registerReminders(FarmSession& session) {
    Registry::instance().lazyPut<NotifController>([&session] { return new NotifController(session); });
}

// The new farm's controller starts from the person's choices on the previous one, none of its figures.
void registerFinance(FarmSession& session, const FinChoices& choices) {
    Registry::instance().lazyPut<FinController>(
        [&session, choices] { return new FinController(session, choices); });
}

// The milk and finance pages' choices outlive the farm: a new controller takes over those of the one it
// replaces.
void registerFarmControllers(FarmSession& session, const FinChoices& finChoices = {},
                             const MilkChoices& milk = {}) {
    Registry& registry = Registry::instance();
    registry.lazyPut<CowListController>([&session] {
        auto* list = new CowListController(session);
        // The highlighted row is the detail pane's animal.
        QObject::connect(list, &CowListController::detailCowChanged, list,
                         [](const std::optional<ListCow>& row) {
                             if (CowDetayCtrl* detail = Registry::instance().find<CowDetayCtrl>())
                                 detail->setListCow(row);
                         });
        return list;
    });
    registry.lazyPut<MilkController>([&session, milk] { return new MilkController(session, milk); });
    registerFinance(session, finChoices);
    registry.lazyPut<RasyonCtrl>([&session] { return new RasyonCtrl(session); });
    registry.lazyPut<CowDetayCtrl>([&session] { return new CowDetayCtrl(session); });
    registerHerdList(session);
    DisposedController::registerIn(registry, session);
    registerEventLog(session);
    registerReminders(session);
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
    // Farm calls take their `sid` from the session: it follows the signed-in account.
    QObject::connect(app, &AppController::userChanged, session,
                     [app, session] { session->setAccount(app->user()); });
    AppControllerNetworkOps::Hooks hooks{[] {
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
    FinChoices finChoices;
    // Only an instance that exists holds choices; looking up a lazy one would build it.
    if (registry.isCreated<FinController>())
        finChoices = registry.find<FinController>()->choices();
    registry.remove<CowListController>();
    MilkChoices milk;
    if (registry.isCreated<MilkController>())
        milk = registry.find<MilkController>()->choices();
    registry.remove<MilkController>();
    registry.remove<FinController>();
    registry.remove<RasyonCtrl>();
    registry.remove<CowDetayCtrl>();
    registry.remove<HerdListController>();
    registry.remove<SireListController>();
    registry.remove<ProfileController>();
    registry.remove<DisposedController>();
    registry.remove<EventsController>();
    registry.remove<NotifController>();
    registerFarmControllers(*session, finChoices, milk);
}

void InitialBinding::removeAccountControllers() {
    // The pages of the profile, the sire catalogue, the reminders, the herd groups and the event log
    // register their controllers as they arrive; each is removed here, in that order.
    Registry& registry = Registry::instance();
    FarmSession* session = registry.find<FarmSession>();
    // The ration controller holds the account's farm data too; the next lookup builds it afresh.
    registry.remove<RasyonCtrl>();
    if (session)
        registry.lazyPut<RasyonCtrl>([session] { return new RasyonCtrl(*session); });
    // Registered again, empty, for the next visit.
    if (registry.remove<HerdListController>() && session)
        registerHerdList(*session);
    registry.remove<ProfileController>();
    registry.remove<SireListController>();
    // No account sees the archive the previous one loaded.
    registry.remove<DisposedController>();
    if (session)
        DisposedController::registerIn(registry, *session);
    // Nor the event log.
    registry.remove<EventsController>();
    if (session)
        registerEventLog(*session);
    // Nor its reminders.
    registry.remove<NotifController>();
    if (session)
        registerReminders(*session);
}
