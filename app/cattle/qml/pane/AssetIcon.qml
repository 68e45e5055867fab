import QtQuick
import Velbrook.Controls
import Velbrook.Cattle

// A small picture from the app's assets; until the asset is there, an icon of the icon font or a dot in
// the picture's colour stands in for it.
Item {
    id: root
    property string path: ""
    property string fallback: ""
    property color dotColor: "transparent"
    property real size: 18
    width: size
    height: size

    Image {
        id: picture
        anchors.fill: parent
        source: TileRules.hasAsset(root.path) ? "qrc:/" + root.path : ""
        sourceSize.width: Math.round(root.size * 2)
        fillMode: Image.PreserveAspectFit
        visible: status === Image.Ready
    }
    AppIcon {
        anchors.centerIn: parent
        visible: picture.status !== Image.Ready && root.fallback !== ""
        name: root.fallback
        size: root.size
        color: AppTheme.grey600
    }
    Rectangle {
        anchors.centerIn: parent
        visible: picture.status !== Image.Ready && root.fallback === ""
        width: root.size * 0.7
        height: width
        radius: width / 2
        color: root.dotColor.a > 0 ? root.dotColor : AppTheme.grey400
    }
}
