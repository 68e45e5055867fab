import QtQuick
import Velbrook.Controls

// A picture of the app's assets ("assets/icons/…") in a size × size box; the icon of the icon font
// stands in while the asset is not there.
Item {
    id: root

    property string source: ""
    property real size: 24
    property string fallbackIcon: "image"
    property color fallbackColor: AppTheme.grey600

    implicitWidth: size
    implicitHeight: size

    Image {
        id: picture
        anchors.fill: parent
        source: TileRules.hasAsset(root.source) ? "qrc:/" + root.source : ""
        sourceSize.width: root.size * 2
        sourceSize.height: root.size * 2
        fillMode: Image.PreserveAspectFit
        visible: status === Image.Ready
    }
    AppIcon {
        anchors.centerIn: parent
        visible: picture.status !== Image.Ready
        name: root.fallbackIcon
        size: root.size * 0.9
        color: root.fallbackColor
    }
}
