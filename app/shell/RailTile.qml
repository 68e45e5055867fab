import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Velbrook.Controls

// A small square rail entry; its label shows only as a tooltip. Give either `appIcon` (a picture's role)
// or `iconName`.
T.AbstractButton {
    id: tile

    property string label
    property bool selected: false
    property string appIcon: ""
    property string iconName: ""
    property int size: 32
    property var pressAction: null

    onClicked: if (typeof pressAction === "function") pressAction()

    implicitWidth: size
    implicitHeight: size
    hoverEnabled: true
    Accessible.name: label

    ToolTip.visible: hovered
    ToolTip.delay: 400
    ToolTip.text: label

    background: Rectangle {
        radius: 6
        color: tile.selected ? "white" : Qt.rgba(1, 1, 1, tile.hovered ? 0.6 : 0.4)
    }

    contentItem: Item {
        AssetImage {
            objectName: "railPicture"
            anchors.centerIn: parent
            size: tile.size - 10
            visible: tile.iconName === ""
            source: tile.appIcon
            color: tile.selected ? "#4A5561" : "#565F6E"
        }
        AppIcon {
            objectName: "railIcon"
            anchors.centerIn: parent
            visible: tile.iconName !== ""
            name: tile.iconName
            size: tile.size - 12
            color: tile.selected ? "#4A5561" : "#565F6E"
        }
    }
}
