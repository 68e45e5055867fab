import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Sires

// The selected sire's calves and inseminations under a two-choice selector; switching cross-fades the lists.
AppCard {
    id: card

    required property SireListController controller
    // 0 calves, 1 inseminations; calves whenever the card is made.
    property int tab: 0

    color: "white"

    // A tab chosen shows its list as the service has it now.
    onTabChanged: if (controller) controller.refreshList(tab)

    component TabList: Item {
        id: tabList
        property bool shown
        property alias model: view.model
        property alias delegate: view.delegate
        property string emptyText
        anchors.fill: parent
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        ListView {
            id: view
            anchors.fill: parent
            clip: true
        }
        UyarText {
            objectName: "emptyText"
            visible: view.count === 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            text: tabList.emptyText
            color: Qt.rgba(0, 0, 0, 0.54)
        }
    }

    Item {
        anchors.fill: parent

        AppPicker {
            id: picker
            objectName: "tabPicker"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            items: [0, 1]
            selectedItem: card.tab
            labelOf: tab => tab === 1 ? "Tohumlamalar" : "Buzağılar"
            selectedColor: "#E91E63"
            fontSize: 14
            spacing: 8
            itemWidth: 150
            onSelected: item => card.tab = item
        }
        Rectangle {
            id: divider
            anchors.top: picker.bottom
            anchors.topMargin: 6
            width: parent.width
            height: 1
            color: AppTheme.dividerColor
        }
        Item {
            anchors.top: divider.bottom
            anchors.bottom: parent.bottom
            width: parent.width

            TabList {
                objectName: "calfList"
                shown: card.tab === 0
                model: card.controller ? card.controller.sireCalves : []
                emptyText: "Buzağı kaydı bulunamadı!"
                delegate: CalfCell {
                    required property var modelData
                    width: ListView.view.width
                    calf: modelData
                }
            }
            TabList {
                objectName: "tohumList"
                shown: card.tab === 1
                model: card.controller ? card.controller.tohumEvents : []
                emptyText: "Tohumlama kaydı bulunamadı!"
                delegate: TohumEventRow {
                    required property var modelData
                    width: ListView.view.width
                    event: modelData
                    photoUrl: card.controller.inseminatedPhotoUrl(modelData)
                }
            }
        }
    }
}
