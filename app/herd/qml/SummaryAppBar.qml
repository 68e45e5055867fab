import QtQuick
import QtQuick.Layouts
import Velbrook.Core
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Herd

// The dashboard's app bar: the counters of all animals, sires and herd groups; today's reminders; the
// account button and, with remembered accounts, the account switch.
Rectangle {
    id: bar

    required property CattleVM vm
    required property QuickAccounts accounts
    property bool narrow: false
    signal allAnimals()
    signal switchAccount()

    implicitHeight: 48
    color: "white"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 2
        spacing: 6

        BarButton {
            objectName: "allCounter"
            image: "assets/icons/icn_cattle.png"
            caption: qsTr("Sum_counts_all")
            showCaption: !bar.narrow
            number: bar.vm.classCounts.total
            onTapped: bar.allAnimals()
        }
        BarButton {
            objectName: "sireCounter"
            image: "assets/icons/icn_sirecatalog.png"
            number: bar.vm.sireCount
            onTapped: AppController.changeScreen(ContentScreen.SireList)
        }
        BarButton {
            objectName: "herdCounter"
            iconName: "view-dashboard"
            number: bar.vm.herds.length
            onTapped: AppController.changeScreen(ContentScreen.HerdList)
        }
        Item {
            Layout.fillWidth: true
        }
        BarButton {
            objectName: "bellCounter"
            iconName: "bell"
            iconColor: "#E47373"
            number: bar.vm.notifCounts.day
            onTapped: SummaryRules.openTodayNotifs()
        }
        ProfileButton {
            objectName: "profileButton"
            logoAddress: SummaryRules.logoAddress(AppController.user.logo)
            email: AppController.user.email
            showEmail: !bar.narrow
            onTapped: AppController.changeScreen(ContentScreen.Profile)
        }
        SmallIconButton {
            objectName: "switchAccount"
            visible: bar.accounts.remembered
            iconName: "swap-horizontal"
            iconSize: 22
            iconColor: "#565F6E"
            tooltip: "Hesap Değiştir"
            pressAction: () => bar.switchAccount()
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.grey300
    }
}
