import QtQuick
import Velbrook.Controls
import Velbrook.Finance

// The left pane's title: the book's plural, as it stands in both languages, with the period menu.
Item {
    id: bar
    objectName: "finAppBar"

    required property FinController controller

    implicitHeight: 52

    Text {
        objectName: "finTitle"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: menu.left
        anchors.verticalCenter: parent.verticalCenter
        text: bar.controller.finType === 1 ? "Giderler" : "Gelirler"
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppTheme.fontFamily
        font.pixelSize: 20
        color: "#FF4A5561"
    }
    FinTimeMenu {
        id: menu
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        controller: bar.controller
    }
}
