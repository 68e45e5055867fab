import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Herd

// The list pane of the herd-group page: the title bar, the groups and the button that adds a group.
Item {
    id: pane

    required property CattleVM cattleVM
    required property HerdListController controller

    ToolBar {
        id: bar
        objectName: "herdListBar"
        width: parent.width
        Label {
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            text: "Padok ve Gruplar"
            textFormat: Text.PlainText
            font: AppTheme.type.titleLarge
        }
    }
    HerdListView {
        objectName: "herdListView"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        cattleVM: pane.cattleVM
        onGroupTapped: (group) => { if (pane.controller) pane.controller.selectHerd(group) }
    }
    RoundButton {
        objectName: "addHerdButton"
        visible: pane.controller !== null && pane.controller.canWrite
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        ToolTip.visible: hovered
        ToolTip.text: "Yeni Grup ekle"
        contentItem: AppIcon { name: "plus"; size: 26; color: "white" }
        onClicked: addDialog.openNew()
    }
    HerdAddEdit {
        id: addDialog
        objectName: "newHerdDialog"
        cattleVM: pane.cattleVM
    }
}
