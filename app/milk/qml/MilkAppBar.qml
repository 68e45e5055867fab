import QtQuick
import Velbrook.Controls
import Velbrook.Milk

// The left pane's title, the view shown, with the period menu of that view at its right end.
Item {
    id: bar
    objectName: "milkAppBar"

    required property MilkController controller
    readonly property bool dairy: controller.milkPage === 0

    implicitHeight: 48

    Text {
        objectName: "milkTitle"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: menu.left
        anchors.verticalCenter: parent.verticalCenter
        text: bar.dairy ? qsTr("MilkView_dairytitle") : qsTr("MilkView_cowtitle")
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppTheme.fontFamily
        font.pixelSize: 20
        color: "#FF4A5561"
    }
    MilkTimeMenu {
        id: menu
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        controller: bar.controller
    }
}
