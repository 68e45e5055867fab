import QtQuick
import QtQuick.Window
import Velbrook.Controls

// One of the app's own pictures by its role ("assets/icons/ic_inek.png", "calving_normal"), covering its
// box (size × size unless given a width and height). It is rendered for the screen's pixel ratio, when it
// is first shown; `color` tints the picture's main colour, `radius` rounds its corners.
Item {
    id: root

    property string source: ""
    property real size: 24
    property color color: "transparent"
    property real radius: 0
    // Drawn only for a role that has no picture.
    property string fallbackIcon: ""
    property color fallbackColor: AppTheme.grey600

    readonly property string picture: ThemeSupport.picture(source)
    readonly property alias status: image.status
    readonly property real dpr: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1

    implicitWidth: size
    implicitHeight: size

    Image {
        id: image
        objectName: "picture"
        anchors.fill: parent
        visible: root.picture !== ""
        readonly property string options: (root.color.a > 0 ? "tint=" + root.color.toString().slice(-6) : "")
                                          + (root.radius > 0 ? (root.color.a > 0 ? "&" : "") + "r="
                                                               + Math.round(root.radius * root.dpr) : "")
        // Not before it is shown, and never at a zero size.
        source: visible && width > 0 && height > 0
                ? "image://pictures/" + root.picture + (options !== "" ? "?" + options : "") : ""
        // In logical pixels: Qt asks the provider for this size times the screen's pixel ratio.
        sourceSize.width: Math.round(width)
        sourceSize.height: Math.round(height)
        asynchronous: true
    }
    // Made only for a role without a picture.
    Loader {
        anchors.centerIn: parent
        active: root.picture === "" && root.fallbackIcon !== ""
        sourceComponent: AppIcon {
            name: root.fallbackIcon
            size: Math.min(root.width, root.height) * 0.9
            color: root.fallbackColor
        }
    }
}
