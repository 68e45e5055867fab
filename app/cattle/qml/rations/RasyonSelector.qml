import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Sires

// The animal's ration: its type icon and name, or "Select Ration"; when enabled a tap opens the ration
// pick list, which writes the choice itself and then reports it.
Rectangle {
    id: box
    objectName: "rasyonSelector"

    required property CowDetayCtrl controller
    property RasyonCtrl rasyonController: null
    property bool selectable: false
    readonly property bool hasRation: controller.hasRasyon && controller.cowRasyon.id >= 1
    readonly property string typeIcon: !hasRation ? ""
        : controller.cowRasyon.type === "sagmal" ? "assets/icons/drm_sagmal_inek.png"
        : controller.cowRasyon.type === "kuru" ? "assets/icons/drm_kuru_inek.png"
        : controller.cowRasyon.type === "duve" ? "assets/icons/ic_duve.png"
        : controller.cowRasyon.type === "besi" ? "assets/icons/drm_besi.png" : ""
    signal picked(var rasyon)

    implicitHeight: column.implicitHeight + 12
    radius: 6
    color: Qt.rgba(1, 1, 1, 0.6)
    border.width: 1
    border.color: Qt.rgba(0.376, 0.490, 0.545, 0.2)

    // The pick list while it is open.
    property var pickDialog: null

    function rasyonSelectDialog() {
        pickDialog = pickList.createObject(box.Overlay.overlay ? box.Overlay.overlay : box)
        pickDialog.open()
    }

    Component {
        id: pickList
        CowDetayRasList {
            id: pick
            controller: box.rasyonController
            animalId: box.controller.cowDetay.hid
            animalWeight: CowDetailLook.rationWeight(box.controller)
            animalRasType: CowDetailLook.rationType(box.controller)
            presentId: box.hasRation ? box.controller.cowRasyon.id : 0
            onSelected: rasyon => box.picked(rasyon)
            onClosed: {
                if (box.pickDialog === pick)
                    box.pickDialog = null
                destroy()
            }
        }
    }

    Column {
        id: column
        x: 8
        y: 6
        width: parent.width - 16 - (arrow.visible ? arrow.width : 0)
        spacing: 4
        Row {
            spacing: 4
            AppIcon { name: "silverware"; size: 16; color: "#795548" }
            Label {
                text: "Ration Name"
                font.pixelSize: 12
                font.weight: Font.Medium
            }
        }
        Label {
            objectName: "noRation"
            visible: !box.hasRation
            text: "Select Ration"
            color: AppTheme.grey600
            font.pixelSize: 13
        }
        Row {
            visible: box.hasRation
            width: parent.width
            spacing: 6
            AssetIcon {
                visible: box.typeIcon !== ""
                path: box.typeIcon
                size: 18
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                objectName: "rationName"
                width: parent.width - 24
                text: box.hasRation ? box.controller.cowRasyon.name : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
    }
    AppIcon {
        id: arrow
        objectName: "rasyonArrow"
        visible: box.selectable && box.rasyonController !== null
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron-right"
        size: 16
        color: AppTheme.grey600
    }
    MouseArea {
        objectName: "rasyonTap"
        anchors.fill: parent
        enabled: box.selectable && box.rasyonController !== null
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: box.rasyonSelectDialog()
    }
}
