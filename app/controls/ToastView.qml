import QtQuick
import Velbrook.Core
import Velbrook.Controls

// The global toast over the shell: the controller's toast text, 75 pixels from the top or the bottom edge,
// while the text has two characters or more.
Item {
    id: overlay
    objectName: "toastView"

    readonly property string message: AppController.toastMessage

    Rectangle {
        id: toast
        objectName: "toastBox"
        visible: overlay.message.length >= 2
        anchors.horizontalCenter: parent.horizontalCenter
        y: AppController.toastOnTop ? 75 : overlay.height - 75 - height
        width: Math.min(toastText.implicitWidth, overlay.width - 32)
        height: toastText.implicitHeight
        radius: 10
        color: Qt.rgba(AppController.toastColor.r, AppController.toastColor.g, AppController.toastColor.b, 0.9)

        Text {
            id: toastText
            objectName: "toastText"
            width: parent.width
            leftPadding: 10
            rightPadding: 10
            topPadding: 6
            bottomPadding: 6
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: overlay.message
            textFormat: Text.PlainText
            color: "#FDFDFE"
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
        }
    }
}
