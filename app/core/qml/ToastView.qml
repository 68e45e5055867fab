import QtQuick
import QtQuick.Controls.Material
import Velbrook.Core

// The global toast overlay: the controller's toast text while it is not empty, at the top or bottom.
Item {
    id: overlay
    objectName: "toastView"

    Rectangle {
        id: toast
        objectName: "toastBox"
        visible: AppController.toastMessage !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        y: AppController.toastOnTop ? 24 : overlay.height - height - 24
        width: Math.min(toastText.implicitWidth + 32, overlay.width - 48)
        height: toastText.implicitHeight + 20
        radius: 8
        color: AppController.toastColor

        Text {
            id: toastText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, overlay.width - 80)
            wrapMode: Text.WordWrap
            text: AppController.toastMessage
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 14
        }
    }
}
