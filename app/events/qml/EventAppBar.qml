import QtQuick
import Velbrook.Controls
import Velbrook.Events

// The left pane's title bar with the period menu at its right.
Item {
    id: bar
    objectName: "eventAppBar"

    required property EventsController controller

    implicitHeight: 52

    Text {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: menu.left
        anchors.verticalCenter: parent.verticalCenter
        text: "Durum Kayıtları"
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppTheme.fontFamily
        font.pixelSize: 20
        color: "#FF4A5561"
    }
    EvtTimeMenu {
        id: menu
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        controller: bar.controller
    }
}
