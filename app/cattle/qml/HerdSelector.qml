import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle

// The animal's herd group: its badge and name, or "Select Herd" without one.
Rectangle {
    id: box
    objectName: "herdSelector"

    property var herd: null
    readonly property bool hasHerd: herd !== null && herd !== undefined && herd.id >= 1

    implicitHeight: column.implicitHeight + 12
    radius: 6
    color: Qt.rgba(1, 1, 1, 0.6)
    border.width: 1
    border.color: Qt.rgba(0.62, 0.62, 0.62, 0.5)

    Column {
        id: column
        x: 8
        y: 6
        width: parent.width - 16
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
}
