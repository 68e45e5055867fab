import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velbrook.Controls

// A box drawn like a closed drop-down (the caller's picture and an arrow) that opens the caller's chooser.
T.AbstractButton {
    id: control

    required property string tooltip
    // Opens the caller's chooser.
    required property var tapAction
    // The picture in the box.
    required property Item image
    required property color color

    // The chooser opens over the button and takes the pointer: the button stays "hovered" until the
    // pointer next moves over the window, so its tooltip would be left over the chooser.
    property bool tipDismissed: false
    onHoveredChanged: tipDismissed = false
    onClicked: {
        tipDismissed = true
        if (typeof tapAction === "function")
            tapAction()
    }

    hoverEnabled: true
    padding: 4
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    ToolTip.visible: tooltip !== "" && hovered && !tipDismissed
    ToolTip.delay: 500
    ToolTip.text: tooltip

    contentItem: Row {
        spacing: 8

        ItemSlot {
            objectName: "imageSlot"
            anchors.verticalCenter: parent.verticalCenter
            item: control.image
        }
        AppIcon {
            objectName: "arrow"
            anchors.verticalCenter: parent.verticalCenter
            name: "menu-down"
            size: 22
            color: AppTheme.black54
        }
    }

    background: Rectangle {
        objectName: "dropdownBox"
        radius: 8
        color: control.color
        border.width: 1
        border.color: AppTheme.grey400

        Ripple {
            width: parent.width
            height: parent.height
            clipRadius: 8
            pressed: control.pressed
            anchor: control
            active: control.enabled && (control.down || control.visualFocus || control.hovered)
            color: control.Material.rippleColor
        }
    }
}
