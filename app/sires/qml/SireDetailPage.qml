import QtQuick
import Velbrook.Controls
import Velbrook.Sires

// The selected sire: its data card above the tab card of its calves and inseminations.
Item {
    id: pane

    required property SireListController controller
    readonly property bool hasSire: controller !== null && controller.hasSelectedSire

    Text {
        objectName: "noSireText"
        visible: !pane.hasSire
        anchors.centerIn: parent
        text: "Boğa seçiniz"
        textFormat: Text.PlainText
        font.pixelSize: 24
        color: AppTheme.textColor
    }
    SireBullDetailsCard {
        id: card
        objectName: "sireDetailsCard"
        visible: pane.hasSire
        width: parent.width
        height: Math.min(implicitHeight, parent.height * 0.55)
        controller: pane.controller
        sire: pane.hasSire ? pane.controller.selectedSire : null
        onEditRequested: editDialog.openFor(pane.controller.selectedSire)
    }
    Loader {
        objectName: "sireTabs"
        // Made afresh, at its calf tab, whenever a sire comes to be shown after none.
        active: pane.hasSire
        anchors.top: card.bottom
        anchors.topMargin: 4
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: SireCalsEvents {
            controller: pane.controller
        }
    }
    AddSireDialog {
        id: editDialog
        objectName: "editSireDialog"
        controller: pane.controller
    }
}
