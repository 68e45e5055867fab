import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// A page's plain title bar: the theme's app bar with the title at the start.
ToolBar {
    id: bar
    objectName: "simpleAppBar"

    property string title: ""

    implicitHeight: 48

    Label {
        objectName: "simpleAppBarTitle"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: bar.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: AppTheme.appBar.foreground
    }
}
