import QtQuick
import Velbrook.Controls

// The top of the rail: the program's mark, its name and the running version. It shows nothing of the
// signed-in account.
Rectangle {
    id: header
    objectName: "appHeader"

    // Empty until the platform gives the running program's version.
    property string version: ""

    width: 84
    height: 114
    gradient: Gradient {
        GradientStop { position: 0.0; color: "#00BEA6" }
        GradientStop { position: 1.0; color: "#006A60" }
    }

    Component.onCompleted: version = Qt.application.version

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 4
        spacing: 0

        Rectangle {
            objectName: "appIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 76
            height: 76
            radius: 18
            color: Qt.rgba(1, 1, 1, 0.16)
            AssetImage {
                anchors.centerIn: parent
                source: "assets/images/app_icon.png"
                size: 60
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Velbrook"
            textFormat: Text.PlainText
            color: "white"
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "versionLine"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "v" + header.version + "+test"
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.85)
            font.family: AppTheme.fontFamily
            font.pixelSize: 11
        }
    }
}
