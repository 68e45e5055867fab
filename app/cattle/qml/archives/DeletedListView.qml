import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Protocol
import Velbrook.Cattle

// The deleted animals that can still be restored: a title bar with a close button, the hint, and one row
// per animal with its restore button (offered only with the herd write right).
Item {
    id: view
    objectName: "deletedListView"

    required property DeletedController controller
    signal closeRequested()

    implicitWidth: 488
    implicitHeight: Math.min(column.implicitHeight, 560)

    Column {
        id: column
        width: parent.width
        spacing: 6

        DialogAppBar {
            width: parent.width
            title: qsTr("Deleted_title")
            leading: SmallIconButton {
                objectName: "closeButton"
                iconName: "close"
                iconColor: AppTheme.red
                pressAction: () => view.closeRequested()
            }
        }

        BusyIndicator {
            objectName: "busy"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.controller.busy
            running: visible
        }

        AppCard {
            objectName: "hintCard"
            visible: !view.controller.busy
            width: parent.width
            Text {
                width: view.width - 28
                padding: 8
                text: qsTr("Deleted_listinfo")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: AppTheme.red
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
            }
        }

        ListView {
            id: list
            objectName: "deletedList"
            visible: !view.controller.busy
            width: parent.width
            height: Math.min(contentHeight, 420)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: view.controller.deletedCows
            // A row that moved under a still pointer takes no press until the pointer moves.
            Component.onCompleted: ClickGuard.watch(list)
            delegate: Item {
                id: row
                objectName: "deletedRow"
                required property var modelData
                required property int index
                // Its restore is on its way: shown faded, its button does nothing.
                readonly property bool restoring: view.controller.restoring.indexOf(modelData.hid) >= 0
                width: list.width
                height: 56

                Column {
                    opacity: row.restoring ? 0.4 : 1
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.right: restoreButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        objectName: "kupe"
                        width: parent.width
                        text: row.modelData.kupe
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                        color: AppTheme.textColor
                    }
                    Text {
                        objectName: "name"
                        width: parent.width
                        text: row.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 13
                        color: AppTheme.grey600
                    }
                }
                SmallButton {
                    id: restoreButton
                    objectName: "restoreButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    visible: view.controller.canRestore
                    text: "Geri Al"
                    color: "#FF9800"
                    leading: AppIcon { name: "refresh"; size: 14; color: AppTheme.primary }
                    pressAction: row.restoring ? null : () => view.controller.restore(row.modelData.hid)
                }
                Rectangle {
                    visible: row.index < list.count - 1
                    x: 8
                    width: parent.width - 12
                    anchors.bottom: parent.bottom
                    height: 0.4
                    color: AppTheme.grey400
                }
            }
        }
    }
}
