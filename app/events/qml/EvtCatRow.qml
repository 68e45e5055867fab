import QtQuick
import Velbrook.Controls

// One legend row: the category's icon in a white circle, its title and its count; tapping filters the
// list by it (or clears the filter when it is the one in force).
Item {
    id: row
    objectName: "evtCatRow"

    required property string code
    required property string title
    required property string icon
    required property int count
    required property bool selected
    property bool touched: false
    signal tapped()

    readonly property real circle: touched ? 23 : 21
    readonly property color textColor: touched ? "black" : "#FF616161"

    implicitHeight: 36

    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: 1
        radius: 6
        color: row.selected ? "#FFE0F2F1" : "transparent"
    }
    Rectangle {
        id: badge
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: row.circle
        height: row.circle
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.7)
        AssetImage {
            anchors.centerIn: parent
            source: row.icon
            size: 20
            fallbackIcon: "calendar-text"
        }
    }
    Text {
        objectName: "catTitle"
        anchors.left: badge.right
        anchors.leftMargin: 4
        anchors.right: countText.left
        anchors.verticalCenter: parent.verticalCenter
        text: row.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: AppTheme.fontFamily
        font.pixelSize: 15
        font.weight: 500
        color: row.textColor
    }
    Text {
        id: countText
        objectName: "catCount"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: Num.whole(row.count, Loc.localeName)
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 16
        font.weight: 700
        color: row.textColor
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: 4 + 21
        width: parent.width - x
        height: 0.6
        color: AppTheme.dividerColor
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.tapped()
    }
}
