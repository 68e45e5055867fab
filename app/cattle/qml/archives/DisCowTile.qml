import QtQuick
import Velbrook.Controls
import Velbrook.Protocol
import Velbrook.Cattle

// One archived animal in the list: class icon, tag and name, the reason in red, the disposal date.
Rectangle {
    id: tile
    objectName: "disCowTile"

    required property var cow
    required property bool selected
    signal tapped()

    implicitHeight: 46
    color: selected ? "#FFE0E0E0" : "transparent"

    Row {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 6
        spacing: 10
        AssetImage {
            anchors.verticalCenter: parent.verticalCenter
            source: tile.cow.getSnfIcon()
            size: 30
            fallbackIcon: "cow"
        }
        Row {
            objectName: "tagAndName"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 40 - trailing.width - 10
            clip: true
            Text {
                objectName: "kupe"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width)
                text: tile.cow.kupe
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                color: AppTheme.textColor
            }
            Text {
                objectName: "name"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, parent.width - parent.children[0].width)
                visible: tile.cow.name !== ""
                text: ", " + tile.cow.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                color: AppTheme.textColor
            }
        }
        Row {
            id: trailing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Text {
                objectName: "reason"
                text: qsTr(tile.cow.sebep)
                textFormat: Text.PlainText
                color: AppTheme.red
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
            }
            Text {
                objectName: "disposalDate"
                text: DisposedLook.shownDate(tile.cow.ddate)
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                color: AppTheme.textColor
            }
            AppIcon { name: "exit-to-app"; size: 14; color: "#FFEF9A9A"; anchors.verticalCenter: parent.verticalCenter }
        }
    }
    Rectangle {
        x: 36
        width: parent.width - 36
        anchors.bottom: parent.bottom
        height: 0.6
        color: AppTheme.grey400
    }
    MouseArea {
        anchors.fill: parent
        onClicked: tile.tapped()
    }

}
