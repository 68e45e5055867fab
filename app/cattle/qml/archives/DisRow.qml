import QtQuick
import Velbrook.Controls

// One legend row of the reason chart: the section's dot, the group's name and size; tapping selects it.
Item {
    id: row
    objectName: "disRow"

    required property color dotColor
    required property string groupName
    required property int count
    required property bool selected
    property real dotSize: 16
    property color textColor: "#FF616161"
    signal tapped()

    implicitHeight: line.implicitHeight + 8

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: row.selected ? "#FFE0F2F1" : "transparent"
    }
    Row {
        id: line
        y: 4
        x: 2
        width: parent.width - 4
        spacing: 4
        Rectangle {
            objectName: "dot"
            anchors.verticalCenter: parent.verticalCenter
            width: row.dotSize
            height: row.dotSize
            radius: width / 2
            color: row.dotColor
        }
        Text {
            objectName: "groupName"
            width: parent.width - row.dotSize - countText.width - 8
            anchors.verticalCenter: parent.verticalCenter
            text: row.groupName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: AppTheme.fontFamily
            font.pixelSize: 15
            font.weight: 500
            color: row.textColor
        }
        Text {
            id: countText
            objectName: "groupCount"
            anchors.verticalCenter: parent.verticalCenter
            text: Num.whole(row.count, Loc.localeName)
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            font.bold: true
            color: row.textColor
        }
    }
    Rectangle {
        x: row.dotSize
        width: parent.width - row.dotSize
        anchors.bottom: parent.bottom
        height: 0.6
        color: AppTheme.grey400
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.tapped()
    }
}
