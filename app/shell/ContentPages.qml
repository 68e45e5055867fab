import QtQuick
import Velbrook.Core
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Herd
import Velbrook.Cattle
import Velbrook.Events
import Velbrook.Sires
import Velbrook.Finance
import Velbrook.Account
import Velbrook.Shell

// The content area: one page for each value of AppController.page. Each page is one Component line
// below; a feature's page takes the place of its placeholder and gets its controller from Controllers.
Loader {
    id: pages
    objectName: "contentPages"

    sourceComponent: {
        switch (AppController.page) {
        case ContentScreen.Summary: return summary
        case ContentScreen.CattleList: return cattleList
        case ContentScreen.Milk: return milk
        case ContentScreen.Finance: return finance
        case ContentScreen.Ration: return ration
        case ContentScreen.Events: return events
        case ContentScreen.Notifs: return notifs
        case ContentScreen.Disposed: return disposed
        case ContentScreen.Settings: return settings
        case ContentScreen.Profile: return profile
        case ContentScreen.SireList: return sireList
        case ContentScreen.HerdList: return herdList
        case ContentScreen.Tarla: return tarla
        case ContentScreen.Araclar: return araclar
        case ContentScreen.Notlar: return notlar
        case ContentScreen.Raporlar: return raporlar
        }
        return summary
    }

    Component {
        id: summary
        SummaryView {
            vm: Controllers.cattleVM
            onListRequested: (selection) => Controllers.cowList.openListNamed(selection)
            onDeletedRequested: deletedDialog.open()

            DeletedDialog { id: deletedDialog }
        }
    }
    Component {
        id: cattleList
        CattleListMain {
            controller: Controllers.cowList
            detailPane: Component {
                CowDetailsView {
                    controller: Controllers.cowDetail
                    rasyonController: Controllers.rasyon
                    cattleVM: Controllers.cattleVM
                }
            }
            onAddCowRequested: batchGrid.open()

            CowDataGrid {
                id: batchGrid
                onAnimalsAdded: Controllers.cowList.reloadList()
            }
        }
    }
    Component { id: milk; PlaceholderPage { title: qsTr("navrail_milk") } }
    Component { id: finance; FinPageMain { controller: Controllers.finance } }
    Component { id: ration; PlaceholderPage { title: "Rasyon & Stok Modülü" } }
    Component { id: events; EventsPageMain { controller: Controllers.events } }
    Component { id: notifs; NotifMainView { controller: Controllers.notif } }
    Component { id: disposed; DisposedListMain { controller: Controllers.disposed } }
    Component { id: settings; ProfileView { startPage: ProfilePage.Settings; account: Controllers.account } }
    Component { id: profile; ProfileView { startPage: ProfilePage.Profile; account: Controllers.account } }
    Component { id: sireList; SireCatalogMain {} }
    Component { id: herdList; HerdListMain { cattleVM: Controllers.cattleVM; controller: Controllers.herdList } }
    Component { id: tarla; PlaceholderPage { title: "Tarla Yönetim Modülü" } }
    Component { id: araclar; PlaceholderPage { title: "Araçlar ve Tarım Makineleri Modülü" } }
    Component { id: notlar; PlaceholderPage { title: "Kullanıcı Notları" } }
    Component { id: raporlar; PlaceholderPage { title: "Raporlar Modülü" } }
}
