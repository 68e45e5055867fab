import QtQuick
import Velbrook.Controls

// A counter of the dashboard's app bar: the icon or image, the caption when asked, and the number in a
// small pill, in a white bordered box that is one tap target.
Rectangle {
    id: button

    property var number: 0
    property bool showCaption: false
    property string caption: ""
    property string iconName: ""
    property color iconColor: "#607D8B"
    property string image: ""
    signal tapped()

    implicitWidth: row.implicitWidth + 12
    implicitHeight: 32
    radius: 8
    color: "white"
    border.width: 1
    border.color: AppTheme.grey300

    Row {
        id: row
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5
        AppIcon {
            visible: button.iconName !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: button.iconName
            size: 18
            color: button.iconColor
        }
        AssetImage {
            visible: button.iconName === ""
            anchors.verticalCenter: parent.verticalCenter
            source: button.image
            size: 20
            fallbackIcon: "cow"
            fallbackColor: "#607D8B"
        }
        Text {
            objectName: "caption"
            visible: button.showCaption && button.caption !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: button.caption
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pointSize: 13
            font.weight: Font.Medium
            color: "#4A5561"
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: count.implicitWidth + 12
            height: count.implicitHeight + 2
            radius: height / 2
            color: Qt.rgba(0x60 / 255, 0x7D / 255, 0x8B / 255, 0.15)
            Text {
                id: count
                objectName: "number"
                anchors.centerIn: parent
                text: Num.whole(button.number, Loc.localeName)
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pointSize: 12
                font.bold: true
                color: "#455A64"
            }
        }
    }
    TapHandler {
        onTapped: button.tapped()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
