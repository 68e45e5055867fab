#pragma once

#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "cattle_vm.h"
#include "cow_detail_controller.h"
#include "cowlist_controller.h"
#include "disposed_controller.h"
#include "events_controller.h"
#include "fin_controller.h"
#include "herd_list_controller.h"
#include "login_controller.h"
#include "milk_controller.h"
#include "notif_controller.h"
#include "rasyon_controller.h"
#include "registry_view.h"
#include "sire_list_controller.h"

#include <QtQml/qqmlregistration.h>

// The one way views reach the registered controllers. Each property is looked up in the registry at every
// read (creating a lazily registered controller) and notifies when its registration is removed or made
// again, so bindings move to the new controller and never keep one the registry deleted. The shell hands
// a feature screen its controller from here.
class Controllers : public RegistryView {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AppController* app READ app NOTIFY appChanged)
    Q_PROPERTY(AppControllerNetworkOps* account READ account NOTIFY accountChanged)
    Q_PROPERTY(LoginController* login READ login NOTIFY loginChanged)
    Q_PROPERTY(CattleVM* cattleVM READ cattleVM NOTIFY cattleVMChanged)
    Q_PROPERTY(CowListController* cowList READ cowList NOTIFY cowListChanged)
    Q_PROPERTY(MilkController* milk READ milk NOTIFY milkChanged)
    Q_PROPERTY(FinController* finance READ finance NOTIFY financeChanged)
    Q_PROPERTY(RasyonCtrl* rasyon READ rasyon NOTIFY rasyonChanged)
    Q_PROPERTY(CowDetayCtrl* cowDetail READ cowDetail NOTIFY cowDetailChanged)
    Q_PROPERTY(HerdListController* herdList READ herdList NOTIFY herdListChanged)
    Q_PROPERTY(DisposedController* disposed READ disposed NOTIFY disposedChanged)
    Q_PROPERTY(EventsController* events READ events NOTIFY eventsChanged)
    Q_PROPERTY(NotifController* notif READ notif NOTIFY notifChanged)
    // Registered by the sire page (or a picker) while it is needed; null otherwise.
    Q_PROPERTY(SireListController* sires READ sires NOTIFY siresChanged)

public:
    explicit Controllers(QObject* parent = nullptr);

    AppController* app() const { return lookUp<AppController>(); }
    AppControllerNetworkOps* account() const { return lookUp<AppControllerNetworkOps>(); }
    LoginController* login() const { return lookUp<LoginController>(); }
    CattleVM* cattleVM() const { return lookUp<CattleVM>(); }
    CowListController* cowList() const { return lookUp<CowListController>(); }
    MilkController* milk() const { return lookUp<MilkController>(); }
    FinController* finance() const { return lookUp<FinController>(); }
    RasyonCtrl* rasyon() const { return lookUp<RasyonCtrl>(); }
    CowDetayCtrl* cowDetail() const { return lookUp<CowDetayCtrl>(); }
    HerdListController* herdList() const { return lookUp<HerdListController>(); }
    DisposedController* disposed() const { return lookUp<DisposedController>(); }
    EventsController* events() const { return lookUp<EventsController>(); }
    NotifController* notif() const { return lookUp<NotifController>(); }
    SireListController* sires() const { return lookUp<SireListController>(); }

Q_SIGNALS:
    void appChanged();
    void accountChanged();
    void loginChanged();
    void cattleVMChanged();
    void cowListChanged();
    void milkChanged();
    void financeChanged();
    void rasyonChanged();
    void cowDetailChanged();
    void herdListChanged();
    void disposedChanged();
    void eventsChanged();
    void notifChanged();
    void siresChanged();
};
