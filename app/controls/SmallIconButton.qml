import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velbrook.Controls

// A compact icon button in a rounded box. The icon's name, size and colour are the caller's; without
// pressAction the button is disabled and its icon turns to the box colour at 40 % (grey without a box).
T.AbstractButton {
    id: control

    property var pressAction: null
    property string iconName: ""
    property real iconSize: 24
    property color iconColor: AppTheme.iconColor
    property string tooltip: ""
    // Fill of the box behind the icon; transparent when none.
    property color color: "transparent"

    readonly property color disabledIconColor: color.a > 0 ? Qt.rgba(color.r, color.g, color.b, 0.4)
                                                           : AppTheme.grey

    enabled: typeof pressAction === "function"
    onClicked: if (typeof pressAction === "function") pressAction()
    // Space presses a focused button (the toolkit's own); Enter does too, rather than the dialog's default.
    Keys.onReturnPressed: (event) => { event.accepted = enabled; if (enabled) clicked() }
    Keys.onEnterPressed: (event) => { event.accepted = enabled; if (enabled) clicked() }

    hoverEnabled: true
    // One pixel of the box, then the icon button's own 4 × 2.
    leftPadding: 5
    rightPadding: 5
    topPadding: 3
    bottomPadding: 3
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    ToolTip.visible: tooltip !== "" && hovered
    ToolTip.text: tooltip

    contentItem: AppIcon {
        objectName: "icon"
        name: control.iconName
        size: control.iconSize
        color: control.enabled ? control.iconColor : control.disabledIconColor
    }

    // Beside the background, whose elevation layer would cut a ring drawn inside it.
    FocusMark { target: control; shown: control.visualFocus; gap: 1 }

    background: Rectangle {
        objectName: "iconButtonBox"
        radius: 8
        color: control.color

        Ripple {
            x: 1
            y: 1
            width: parent.width - 2
            height: parent.height - 2
            clipRadius: 8
            pressed: control.pressed
            anchor: control
            active: control.enabled && (control.down || control.visualFocus || control.hovered)
            color: control.Material.rippleColor
        }
    }
}
