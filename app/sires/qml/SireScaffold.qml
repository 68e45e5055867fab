import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Sires

// The list pane of the sire page: the title bar, the catalogue and the button that adds a sire.
Item {
    id: pane

    required property SireListController controller

    ToolBar {
        id: bar
        objectName: "sireListBar"
        width: parent.width
        Label {
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            text: "Boğa Kataloğu"
            textFormat: Text.PlainText
            font: AppTheme.type.titleLarge
        }
    }
    SireCatalogList {
        objectName: "sireCatalogList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        sum: true
        pageController: pane.controller
    }
    RoundButton {
        objectName: "addSireButton"
        visible: pane.controller !== null
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        ToolTip.visible: hovered
        ToolTip.text: "Yeni boğa ekle"
        contentItem: AppIcon { name: "plus"; size: 28; color: "white" }
        onClicked: addDialog.openNew()
    }
    AddSireDialog {
        id: addDialog
        objectName: "newSireDialog"
        controller: pane.controller
    }
}
