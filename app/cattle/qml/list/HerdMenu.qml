import QtQuick
import QtQuick.Controls
import QtQml.Models
import Velbrook.Controls
import Velbrook.Cattle

// The herd filter: an avatar in the chosen group's colour with its initial (grey and blank without a
// filter); its menu lists the groups of the loaded rows by name, then "all".
Item {
    id: root
    objectName: "herdMenu"

    required property CowListController controller
    readonly property bool filtered: controller.hasSelectedHerd

    implicitWidth: 40
    implicitHeight: 40

    Rectangle {
        id: avatar
        objectName: "herdAvatar"
        anchors.centerIn: parent
        width: 34
        height: 34
        radius: 17
        color: root.filtered ? CowListLook.herdColorOr(root.controller.selectedHerd.color, "#FF616161") : "#FF616161"
        Label {
            anchors.centerIn: parent
            text: root.filtered ? CowListLook.herdInitial(root.controller.selectedHerd.name) : ""
            textFormat: Text.PlainText
            color: "white"
            font.weight: Font.Medium
        }
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.bottom
            anchors.topMargin: -10
            name: "menu-down"
            size: 16
            color: AppTheme.black87
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: menu.open()
    }

    AppMenu {
        id: menu
        objectName: "herdMenuPopup"
        y: root.height

        // A Repeater's items would be appended after "all" when the groups arrive after the menu was built;
        // the instantiated items are put in front of the divider instead. They are made while the menu is
        // shown only: a page that brings a new group would build every item again while the list scrolls.
        Instantiator {
            active: menu.visible
            model: root.controller.herdMenu
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
            delegate: MenuItem {
                required property var modelData
                text: modelData.name
                leftPadding: 44
                // A group's name is the user's text: shown as written, never as markup.
                contentItem: Label {
                    objectName: "herdName"
                    text: parent.text
                    textFormat: Text.PlainText
                    font: parent.font
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
                onTriggered: root.controller.chooseHerd(modelData)
                Rectangle {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 22
                    radius: 11
                    color: CowListLook.herdColorOr(modelData.color, AppTheme.grey400)
                    Label {
                        anchors.centerIn: parent
                        text: CowListLook.herdInitial(modelData.name)
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 11
                    }
                }
            }
        }
        MenuSeparator {}
        MenuItem {
            objectName: "herdAll"
            text: qsTr("CowList_herdall")
            onTriggered: root.controller.chooseHerd(root.controller.allHerds)
        }
    }
}
