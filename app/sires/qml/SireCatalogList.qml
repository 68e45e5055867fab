import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Sires

// The sire list. In picker mode (`sum` false) a switch between the catalogue and the herd's bulls heads it,
// and each row has a select button that hands the sire to `select`; it closes nothing itself. In list mode
// (`sum` true) the page hands it its controller and a tap on a row selects the sire.
Item {
    id: root

    property bool sum: false
    property SireListController pageController: null
    signal select(var sire)

    readonly property SireListController controller: sum ? pageController : access.controller

    implicitWidth: 460
    implicitHeight: 420

    SireListAccess {
        id: access
        active: !root.sum
    }

    AppPicker {
        id: sourcePicker
        objectName: "sourcePicker"
        visible: !root.sum
        anchors.horizontalCenter: parent.horizontalCenter
        y: 4
        items: [0, 1]
        selectedItem: root.controller ? root.controller.sireSource : 0
        labelOf: source => source === 1 ? qsTr("Sire_pick_herd") : qsTr("Sire_pick_catalog")
        selectedColor: "#2196F3"
        itemWidth: 144
        onSelected: item => root.controller.setSireSource(item)
    }

    ListView {
        id: list
        objectName: "sireList"
        anchors.fill: parent
        anchors.topMargin: sourcePicker.visible ? sourcePicker.height + 8 : 0
        clip: true
        model: root.controller ? root.controller.shownSires : null
        // A sire that moved under a still pointer takes no press until the pointer moves.
        Component.onCompleted: ClickGuard.watch(list)
        delegate: Item {
            id: entry
            required property var record
            required property int index
            objectName: "sire_" + index
            width: list.width
            height: 60

            MouseArea {
                anchors.fill: parent
                enabled: root.sum
                onClicked: root.controller.setSelectSire(entry.record)
            }
            Rectangle {
                anchors.fill: parent
                visible: root.sum && root.controller.hasSelectedSire
                         && root.controller.selectedSire.id === entry.record.id
                         && root.controller.selectedSire.source === entry.record.source
                color: AppTheme.grey200
            }

            CachedCowImage {
                id: photo
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 54
                height: 42
                baseUrl: ""
                path: root.controller ? root.controller.photoUrl(entry.record) : ""
                placeholder: "assets/icons/plc_tosun.png"
            }
            Column {
                anchors.left: photo.right
                anchors.leftMargin: 10
                anchors.right: pick.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Row {
                    spacing: 4
                    width: parent.width
                    AssetImage {
                        objectName: "earTagIcon"
                        source: "assets/icons/ic_kupe_no.png"
                        size: 16
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        text: entry.record.eartag + ","
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.weight: Font.Medium
                        color: AppTheme.textColor
                    }
                    Text {
                        text: entry.record.name
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: AppTheme.textColor
                        elide: Text.ElideRight
                    }
                }
                Text {
                    width: parent.width
                    text: entry.record.breed + "  " + root.controller.birthText(entry.record.birth)
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: AppTheme.grey600
                    elide: Text.ElideRight
                }
            }
            AppTextButton {
                id: pick
                objectName: "select"
                visible: !root.sum
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Sire_pick_select")
                pressAction: () => root.select(entry.record)
            }
            Rectangle {
                x: 72
                width: parent.width - 80
                anchors.bottom: parent.bottom
                height: 1
                color: AppTheme.dividerColor
            }
        }
    }

    Text {
        objectName: "emptyText"
        visible: list.count === 0
        anchors.centerIn: list
        text: qsTr("Sire_pick_empty")
        color: AppTheme.red
        font.pixelSize: 15
    }
}
