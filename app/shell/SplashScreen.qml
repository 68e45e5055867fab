import QtQuick
import Velbrook.Core
import Velbrook.Controls

// Shown while the start-up sign-in decision runs: the meadow picture with the name and the description,
// each on its own light box. The decision starts right after the screen is built and switches away from it.
Item {
    id: splash
    objectName: "splashScreen"

    Image {
        objectName: "splashBackground"
        anchors.fill: parent
        source: "qrc:/images/velbrook_grass.png"
        fillMode: Image.PreserveAspectCrop
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
        asynchronous: false
    }

    component TextBox: Rectangle {
        property alias text: label.text
        property bool isTitle: false
        property real maxWidth: 400
        readonly property font style: isTitle ? AppTheme.type.titleLarge : AppTheme.type.bodyMedium
        implicitWidth: label.implicitWidth + 40
        implicitHeight: label.implicitHeight + 20
        radius: 12
        color: Qt.rgba(1, 1, 1, 0.7)
        Text {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.maxWidth - 40)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: "black"
            font.family: parent.style.family
            font.pixelSize: parent.style.pixelSize
            font.letterSpacing: parent.style.letterSpacing
            font.weight: parent.isTitle ? Font.Bold : parent.style.weight
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 12

        TextBox {
            objectName: "splashTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            isTitle: true
            maxWidth: splash.width - 40
            text: qsTr("AppBrand_name")
        }
        TextBox {
            objectName: "splashAbout"
            anchors.horizontalCenter: parent.horizontalCenter
            maxWidth: splash.width - 40
            text: qsTr("Splash_aboutapp")
        }
    }

    Component.onCompleted: Qt.callLater(AppController.startupSignIn)
}
