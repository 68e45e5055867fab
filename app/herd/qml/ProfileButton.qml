import QtQuick
import Velbrook.Controls

// The account button of the dashboard's app bar: the farm logo, the e-mail when asked, and a chevron.
Rectangle {
    id: button

    property string logoAddress: ""
    property bool showEmail: true
    property string email: ""
    signal tapped()

    implicitWidth: row.implicitWidth + 10
    implicitHeight: 36
    radius: 10
    color: Qt.rgba(0x56 / 255, 0x5F / 255, 0x6E / 255, 0.1)
    border.width: 1
    border.color: AppTheme.grey300

    Row {
        id: row
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        LogoCircle {
            objectName: "profileLogo"
            anchors.verticalCenter: parent.verticalCenter
            address: button.logoAddress
        }
        Text {
            objectName: "email"
            visible: button.showEmail
            anchors.verticalCenter: parent.verticalCenter
            text: button.email
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pointSize: 12
            color: "#60ADF7"
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron-down"
            size: 20
            color: AppTheme.grey600
        }
    }
    TapHandler {
        onTapped: button.tapped()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
