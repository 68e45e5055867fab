import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Herd
import Velbrook.Cattle

// The animal's herd group: its badge and name, or "Select Herd" without one. When selectable a tap opens
// the herd pick dialog, which closes once the controller stored the move and otherwise shows the error.
Rectangle {
    id: box
    objectName: "herdSelector"

    property var herd: null
    readonly property bool hasHerd: herd !== null && herd !== undefined && herd.id >= 1
    property bool selectable: false
    property CowDetayCtrl controller: null
    property CattleVM cattleVM: null
    readonly property bool canOpen: selectable && controller !== null && cattleVM !== null

    // The open pick dialog, while one is open. It belongs to the window's overlay: the grid may build the
    // card again while the dialog is open.
    property var pickDialog: null

    function herdSelectDialog() {
        pickDialog = pickComponent.createObject(box.Overlay.overlay)
        pickDialog.open()
    }

    Component {
        id: pickComponent
        AppDialog {
            id: dialog
            objectName: "herdPickDialog"
            property int ticket: 0
            property string errorText: ""
            color: "white"
            maxHeight: 740
            draggable: false
            onClosed: destroy()

            // A group, or null to leave the present one.
            function move(group) {
                if (ticket !== 0)
                    return
                errorText = ""
                const started = box.controller.moveToHerd(group)
                if (started > 0)
                    ticket = started
            }
            Connections {
                target: box.controller
                function onWriteDone(done, ok, error) {
                    if (done !== dialog.ticket)
                        return
                    dialog.ticket = 0
                    if (ok)
                        dialog.close()
                    else
                        dialog.errorText = error
                }
            }
            content: HerdSelectList {
                enabled: dialog.ticket === 0
                cattleVM: box.cattleVM
                currentHerdId: box.hasHerd ? box.herd.id : 0
                onChosen: group => dialog.move(group)
                onLeave: dialog.move(null)
                onCloseRequested: dialog.close()

                ToastText {
                    objectName: "herdPickError"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 12
                    width: Math.min(parent.width - 24, Math.max(220, implicitWidth))
                    text: dialog.errorText
                    color: Qt.rgba(0.957, 0.263, 0.212, 0.9)
                    textColor: "white"
                    onTimeout: dialog.errorText = ""
                }
            }
        }
    }

    implicitHeight: column.implicitHeight + 12
    radius: 6
    color: Qt.rgba(1, 1, 1, 0.6)
    border.width: 1
    border.color: Qt.rgba(0.62, 0.62, 0.62, 0.5)

    Column {
        id: column
        x: 8
        y: 6
        width: parent.width - 16 - (arrow.visible ? arrow.width : 0)
        spacing: 4
        Row {
            spacing: 4
            AppIcon { name: "account-multiple"; size: 16; color: "#FF9800" }
            Label {
                text: "Herd Group"
                font.pixelSize: 12
                font.weight: Font.Medium
            }
        }
        Label {
            objectName: "noHerd"
            visible: !box.hasHerd
            text: "Select Herd"
            color: AppTheme.grey600
            font.pixelSize: 13
        }
        Row {
            visible: box.hasHerd
            width: parent.width
            spacing: 6
            Rectangle {
                objectName: "herdBadge"
                width: 22
                height: 22
                radius: 11
                color: box.hasHerd ? CowListLook.herdColorOr(box.herd.color, AppTheme.primaryLight)
                                   : AppTheme.primaryLight
                Label {
                    anchors.centerIn: parent
                    text: box.hasHerd ? CowListLook.herdInitial(box.herd.name) : " "
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 12
                    font.bold: true
                }
            }
            Label {
                objectName: "herdName"
                width: parent.width - 28
                anchors.verticalCenter: parent.verticalCenter
                text: box.hasHerd ? box.herd.name : ""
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
        objectName: "herdArrow"
        visible: box.canOpen
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron-right"
        size: 16
        color: AppTheme.grey600
    }
    MouseArea {
        objectName: "herdTap"
        anchors.fill: parent
        enabled: box.canOpen
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: box.herdSelectDialog()
    }
}
