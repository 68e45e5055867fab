import QtQuick
import Velbrook.Core
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Shell

// The shell while someone is signed in: the header and the navigation rail in a column on the left, the
// current content page on the right. It keeps no state: the rail follows the account's rights and the
// highlighted entry the current page.
Item {
    id: scaffold
    objectName: "appScaffold"

    readonly property int page: AppController.page
    readonly property var rights: AppController.user.yetki
    // Looked up as the shell is built, so the cattle entry finds its controller.
    readonly property CowListController cowList: Controllers.cowList

    function allows(target) {
        return AppController.pageAllowed(target, scaffold.rights)
    }
    function open(target) {
        AppController.changeScreen(target)
    }
    // The cattle page opens on the whole herd.
    function openCattleList() {
        Controllers.cowList.openListNamed("all")
        open(ContentScreen.CattleList)
    }

    Rectangle {
        id: railColumn
        objectName: "railColumn"
        width: 84
        height: parent.height
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#D3E6E2" }
            GradientStop { position: 1.0; color: "#C3D6D3" }
        }

        AppHeader {
            id: header
        }

        CustomNavigationRail {
            anchors.top: header.bottom
            anchors.bottom: parent.bottom

            RailEntry {
                objectName: "railDashboard"
                label: qsTr("navrail_dashboard")
                appIcon: "assets/icons/ic_dairy.png"
                selected: scaffold.page === ContentScreen.Summary
                pressAction: () => scaffold.open(ContentScreen.Summary)
            }
            RailEntry {
                objectName: "railCattle"
                visible: scaffold.allows(ContentScreen.CattleList)
                label: qsTr("navrail_cattle")
                appIcon: "assets/icons/icn_cattle.png"
                selected: scaffold.page === ContentScreen.CattleList
                pressAction: scaffold.openCattleList
            }
            RailDivider {
                visible: scaffold.allows(ContentScreen.CattleList)
                light: false
            }
            Row {
                objectName: "railHerdTiles"
                visible: scaffold.allows(ContentScreen.Events)
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 3
                RailTile {
                    objectName: "railEvents"
                    size: 30
                    label: "Durum Kayıtları"
                    iconName: "calendar"
                    selected: scaffold.page === ContentScreen.Events
                    pressAction: () => scaffold.open(ContentScreen.Events)
                }
                RailTile {
                    objectName: "railNotifs"
                    size: 30
                    label: "Bildirimler"
                    iconName: "alarm"
                    selected: scaffold.page === ContentScreen.Notifs
                    pressAction: () => scaffold.open(ContentScreen.Notifs)
                }
            }
            RailDivider {
                visible: scaffold.allows(ContentScreen.Events)
            }
            RailEntry {
                objectName: "railMilk"
                visible: scaffold.allows(ContentScreen.Milk)
                label: qsTr("navrail_milk")
                appIcon: "assets/icons/ic_gugum.png"
                selected: scaffold.page === ContentScreen.Milk
                pressAction: () => scaffold.open(ContentScreen.Milk)
            }
            RailEntry {
                objectName: "railFinance"
                visible: scaffold.allows(ContentScreen.Finance)
                label: qsTr("navrail_finance")
                iconName: "cash-multiple"
                selected: scaffold.page === ContentScreen.Finance
                pressAction: () => scaffold.open(ContentScreen.Finance)
            }
            RailEntry {
                objectName: "railRation"
                label: qsTr("navrail_ration")
                iconName: "silverware-variant"
                selected: scaffold.page === ContentScreen.Ration
                pressAction: () => scaffold.open(ContentScreen.Ration)
            }

            extraItems: [
                RailTile {
                    objectName: "railNotlar"
                    label: "Notlarım"
                    iconName: "note-text"
                    selected: scaffold.page === ContentScreen.Notlar
                    pressAction: () => scaffold.open(ContentScreen.Notlar)
                },
                RailTile {
                    objectName: "railRaporlar"
                    label: "Raporlar"
                    iconName: "calendar-text"
                    selected: scaffold.page === ContentScreen.Raporlar
                    pressAction: () => scaffold.open(ContentScreen.Raporlar)
                },
                RailTile {
                    objectName: "railTarla"
                    label: "Tarla Yönetimi"
                    appIcon: "assets/images/tarla_icon.png"
                    selected: scaffold.page === ContentScreen.Tarla
                    pressAction: () => scaffold.open(ContentScreen.Tarla)
                },
                RailTile {
                    objectName: "railAraclar"
                    label: "Araçlar"
                    appIcon: "assets/icons/ic_traktor.png"
                    selected: scaffold.page === ContentScreen.Araclar
                    pressAction: () => scaffold.open(ContentScreen.Araclar)
                }
            ]

            bottomItems: [
                RailEntry {
                    objectName: "railSettings"
                    label: qsTr("navrail_settings")
                    iconName: "settings"
                    selected: scaffold.page === ContentScreen.Settings
                    pressAction: () => scaffold.open(ContentScreen.Settings)
                },
                RailEntry {
                    objectName: "railExit"
                    label: qsTr("navrail_exit")
                    iconName: "logout"
                    iconColor: "#D32F2F"
                    pressAction: () => { if (Controllers.account) Controllers.account.signOut() }
                }
            ]
        }
    }

    ContentPages {
        anchors.left: railColumn.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }
}
