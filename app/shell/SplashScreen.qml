import QtQuick
import QtQuick.Controls
import Velbrook.Core

// Shown while the start-up sign-in decision runs; the decision starts as soon as the screen exists.
Rectangle {
    objectName: "splashScreen"
    color: "#2E7D32"

    Column {
        anchors.centerIn: parent
        spacing: 24

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Velbrook"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 44
            font.weight: Font.Bold
        }

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: true
            Material.accent: "white"
        }
    }

    Component.onCompleted: AppController.startupSignIn()
}
