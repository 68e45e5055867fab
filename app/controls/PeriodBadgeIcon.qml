import QtQuick
import Velbrook.Controls

// A calendar icon with a small red circle at its lower right that holds a period's badge text.
Item {
    id: icon
    property string badge
    property real size: 24

    implicitWidth: size + badgeBox.width / 3
    implicitHeight: size + badgeBox.height / 3

    AppIcon {
        name: "calendar"
        size: icon.size
        color: AppTheme.iconColor
    }
    Rectangle {
        id: badgeBox
        objectName: "badge"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.round(icon.size * 0.6)
        width: Math.max(height, badgeText.implicitWidth + 4)
        radius: height / 2
        color: AppTheme.scheme.error

        Text {
            id: badgeText
            objectName: "badgeText"
            anchors.centerIn: parent
            text: icon.badge
            textFormat: Text.PlainText
            color: "white"
            font.family: AppTheme.fontFamily
            font.pixelSize: Math.round(badgeBox.height * 0.7)
            font.weight: Font.Bold
        }
    }
}
